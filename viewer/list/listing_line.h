#pragma once
// One row of an archive list: a line of the listing text with its six
// columns (name, size, compressed size, ratio, date, time). A column missing
// from the line is empty; fields after the sixth are ignored.
//
// A row is a whole line of the listing: member names in archives of source
// trees run far beyond a hundred bytes, and cutting such a line would cut
// the name and make its tail a row of its own, which then opens the wrong
// member. Only a line longer than kMaxRowBytes - far more than any file
// name the system can store - is cut, and its rest continues as the next
// row, so that a hostile listing cannot make one row arbitrarily large.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/list_view.h"

class TDocTemplate;

class TTolvaneLine : public TListRow {
public:
    static constexpr std::size_t kColumns = 6;
    // Twice the longest path a Linux file system takes (4096 bytes), so a
    // row holds any member name together with its five other columns.
    static constexpr std::size_t kMaxRowBytes = 8192;

    // `text` is the line without its line feed, at most kMaxRowBytes long
    // (a longer text is cut there).
    explicit TTolvaneLine(std::string text);

    // The line as it came.
    const std::string& RowText() const { return text_; }
    // Column `index` (0 name ... 5 time); empty past the last column present.
    std::string_view Column(std::size_t index) const;
    // The member name: the text before the first tab.
    std::string_view Name() const { return Column(0); }

    // The routing result for the name, remembered once it is known: rows are
    // routed when they are first shown, not while a large listing loads.
    const std::optional<const TDocTemplate*>& KnownTemplate() const { return template_; }
    void RememberTemplate(const TDocTemplate* tpl) const { template_ = tpl; }

private:
    struct Span {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    std::string text_;
    std::array<Span, kColumns> columns_{};
    mutable std::optional<const TDocTemplate*> template_;
};

// Byte-wise, case-sensitive order of the name columns (capitals before small
// letters): negative, 0 or positive.
int CompareLineNames(const TTolvaneLine& a, const TTolvaneLine& b);
