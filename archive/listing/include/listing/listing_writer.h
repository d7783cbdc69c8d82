#pragma once
// Bounded writer of archive listing rows.
//
// A listing is a zero-terminated text of rows; every field of a row is
// followed by a TAB and the row ends with an LF. The writer appends whole rows
// only: a row that does not fit, together with the terminating zero, is not
// written, and neither is anything after it, so the rows written are always
// the listing's first ones, in order. The text is zero-terminated after every
// row, so the buffer always holds a valid listing. Rows that are refused are
// still measured: needed() tells the size the whole listing would take.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace corax {

class ListingWriter {
public:
    // Writes into `out`, using at most `capacity` bytes including the
    // terminating zero.
    ListingWriter(char* out, std::size_t capacity) : out_(out), capacity_(capacity) {
        if (capacity_ > 0) out_[0] = '\0';
    }

    // Appends one row. Returns false (and refuses every later row) when the
    // row does not fit. A TAB, LF, CR or zero byte inside a field, which the
    // listing cannot carry, is written as '?'.
    bool add_row(std::initializer_list<std::string_view> fields) {
        std::size_t row_size = 1;  // the LF
        for (std::string_view field : fields) row_size += field.size() + 1;
        needed_ += row_size;
        if (full_) return false;
        if (capacity_ == 0 || row_size > capacity_ - 1 - length_) {
            full_ = true;
            return false;
        }
        for (std::string_view field : fields) {
            append_carried(field);
            out_[length_++] = '\t';
        }
        out_[length_++] = '\n';
        out_[length_] = '\0';
        return true;
    }

    // Bytes written, without the terminating zero.
    std::size_t length() const { return length_; }
    // Bytes the whole listing needs, every row offered so far and the
    // terminating zero.
    std::size_t needed() const { return needed_; }
    // True once a row has been refused.
    bool full() const { return full_; }

private:
    static char carried(char c) {
        return (c == '\t' || c == '\n' || c == '\r' || c == '\0') ? '?' : c;
    }

    // Copies a field whole, then mends the bytes that the listing cannot
    // carry in the copy: rows of long names are written at memcpy speed.
    void append_carried(std::string_view field) {
        if (field.empty()) return;
        char* const copy = out_ + length_;
        std::memcpy(copy, field.data(), field.size());
        length_ += field.size();
        mend_uncarried(copy, field.size());
    }

    // Writes '?' for every byte that the listing cannot carry. All of them
    // lie below 14, so text is tested eight bytes at a time for a byte below
    // 14 and only a block that holds one is looked at byte by byte.
    static void mend_uncarried(char* text, std::size_t size) {
        constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
        constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
        constexpr std::uint64_t kBelow = 14 * kEveryByte;
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t block;
            std::memcpy(&block, text + i, sizeof block);
            // Non-zero exactly when some byte of the block is below 14.
            if (((block - kBelow) & ~block & kTopBits) == 0) continue;
            for (std::size_t j = i; j < i + 8; ++j) text[j] = carried(text[j]);
        }
        for (; i < size; ++i) text[i] = carried(text[i]);
    }

    char* out_;
    std::size_t capacity_;
    std::size_t length_ = 0;
    std::size_t needed_ = 1;  // the terminating zero
    bool full_ = false;
};

}  // namespace corax
