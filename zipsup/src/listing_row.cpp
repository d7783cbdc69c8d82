/*
 * Formats one listing row from a member description. Each numeric field is built in a small
 * FieldText on the stack, the ratio comes from ratio_percent, and the modification time is split
 * into local calendar fields. The six views are then handed to the listing writer.
 */
#include "listing_row.h"

#include <charconv>
#include <cmath>

namespace zipsup {
namespace {

// A short field made of numbers and punctuation, without allocating.
class FieldText {
public:
    // Pads with leading zeros up to `width`, so 7 with width 2 becomes "07".
    FieldText& number(long long value, int width = 0) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        for (auto count = end - digits; count < width; ++count) put('0');
        for (const char* c = digits; c < end; ++c) put(*c);
        return *this;
    }
    FieldText& unsigned_number(std::uint64_t value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        for (const char* c = digits; c < end; ++c) put(*c);
        return *this;
    }
    FieldText& put(char c) {
        // Characters beyond the 32-byte buffer are silently dropped.
        if (length_ < sizeof text_) text_[length_++] = c;
        return *this;
    }
    std::string_view view() const { return {text_, length_}; }

private:
    char text_[32];
    std::size_t length_ = 0;
};

}  // namespace

long long ratio_percent(std::uint64_t compressed, std::uint64_t size) {
    if (size == 0) return 0;
    // For example, 42 compressed out of 100 gives 100 - 42 = 58. A member that grew from 100 to
    // 120 gives -20.
    const long double saved =
        100.0L - 100.0L * static_cast<long double>(compressed) / static_cast<long double>(size);
    return std::llrint(saved);  // the default rounding: nearest, ties to even
}

bool add_listing_row(corax::ListingWriter& listing, const MemberInfo& member) {
    FieldText size, compressed, ratio, date, time;
    size.unsigned_number(member.size);
    compressed.unsigned_number(member.compressed_size);
    ratio.number(ratio_percent(member.compressed_size, member.size)).put('%');
    std::tm local{};
    const std::time_t stamp = member.mtime;
    localtime_r(&stamp, &local);
    // tm_mon counts from zero, so 1 is added to get the month.
    date.number(local.tm_mon + 1, 2).put('-').number(local.tm_mday, 2).put('-');
    // tm_year counts from 1900, and % 100 keeps its last two digits.
    date.number(local.tm_year % 100, 2);
    time.number(local.tm_hour, 2).put(':').number(local.tm_min, 2);
    // The row fits or not as a whole, and the result is add_row's.
    return listing.add_row(
        {member.name, size.view(), compressed.view(), ratio.view(), date.view(), time.view()});
}

}  // namespace zipsup
