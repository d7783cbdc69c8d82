/*
 * Builds an LZH member's listing row. The timestamp comes from the Unix time when the header has
 * one, otherwise from the DOS fields. The row adds the sizes and the packed-to-unpacked ratio,
 * formatted as two-digit date and time fields.
 */
#include "listing_row.h"

#include <cstdio>
#include <ctime>

namespace lhasup {
namespace {

struct Stamp {
    int year, month, day, hour, minute, second;
};

// Levels 0 and 1 keep the DOS fields as written; a Unix time is shown in
// local time.
Stamp stamp_of(const lha::MemberHeader& header) {
    if (header.unix_time) {
        std::tm local{};
        const std::time_t t = static_cast<std::time_t>(*header.unix_time);
        localtime_r(&t, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
    }
    // DOS layout: years since 1980 in the top 7 bits, then month (4 bits), day (5), hour (5),
    // minute (6), and seconds in 2-second units in the low 5 bits.
    const std::uint32_t dos = header.dos_datetime;
    return {static_cast<int>(1980 + (dos >> 25)), static_cast<int>((dos >> 21) & 0x0F),
            static_cast<int>((dos >> 16) & 0x1F), static_cast<int>((dos >> 11) & 0x1F),
            static_cast<int>((dos >> 5) & 0x3F),  static_cast<int>((dos & 0x1F) * 2)};
}

}  // namespace

std::string ratio_text(std::uint64_t packed, std::uint64_t original) {
    if (original == 0) return "100.0%";
    // The ratio in tenths of a percent, rounded half up. For example, 1 packed of 3 gives 333.33 +
    // 0.5, which truncates to 333 and prints "33.3%"; a packed size above the original gives over
    // 100.
    const long double tenths =
        static_cast<long double>(packed) * 1000.0L / static_cast<long double>(original) + 0.5L;
    const auto whole = static_cast<unsigned long long>(tenths);
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%llu%%", whole / 10, whole % 10);
    return text;
}

bool add_listing_row(corax::ListingWriter& listing, const lha::MemberHeader& header) {
    const Stamp s = stamp_of(header);
    char date[16], time[16];
    // Taking % 100 keeps each field to two digits, so the year shows only its last two.
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", s.year % 100, s.month % 100, s.day % 100);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", s.hour % 100, s.minute % 100,
                  s.second % 100);
    const std::string size = std::to_string(header.original_size);
    const std::string packed = std::to_string(header.packed_size);
    const std::string ratio = ratio_text(header.packed_size, header.original_size);
    const std::string path = header.path();
    // Column order: path, unpacked size, packed size, ratio, date, time.
    return listing.add_row({path, size, packed, ratio, date, time});
}

}  // namespace lhasup
