#include "listing_row.h"

#include <algorithm>
#include <charconv>

#include "arc/method.h"

namespace arcsup {
namespace {

// A field of a few numbers, made without allocating: a listing of 100,000
// members makes half a million of them.
class FieldText {
public:
    // `value` in decimal, padded on the left with `pad` to `width`.
    FieldText& number(long long value, std::size_t width = 0, char pad = '0') {
        char digits[24];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
        const auto count = static_cast<std::size_t>(end.ptr - digits);
        const std::size_t padding = count < width ? width - count : 0;
        if (length_ + padding + count > sizeof text_) return *this;  // never with these fields
        std::fill_n(text_ + length_, padding, pad);
        std::copy(digits, end.ptr, text_ + length_ + padding);
        length_ += padding + count;
        return *this;
    }
    FieldText& put(char c) {
        if (length_ < sizeof text_) text_[length_++] = c;
        return *this;
    }
    std::string_view view() const { return {text_, length_}; }

private:
    char text_[64];
    std::size_t length_ = 0;
};

}  // namespace

bool add_listing_row(corax::ListingWriter& listing, const MemberHeader& header) {
    FieldText size, compressed, ratio, date, time;
    size.number(header.size);
    compressed.number(header.compressed_size);
    ratio.number(arc::ratio_percent(header.compressed_size, header.size), 2, ' ').put('%');
    date.number(header.date & 0x1Fu, 2).put('.');
    date.number((header.date >> 5) & 0x0Fu, 2).put('.');
    date.number((header.date >> 9) + 80u, 2);
    time.number(header.time >> 11u, 2).put(':').number((header.time >> 5) & 0x3Fu, 2);
    return listing.add_row({header.name_text(), size.view(), compressed.view(), ratio.view(),
                            date.view(), time.view(), ""});
}

}  // namespace arcsup
