// DOS date and time words.
#include "platform/dostime.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "platform/path.h"

namespace platform {

// Packs a Unix time as local DOS words: the date holds years since 1980 in bits 9-15, the month in
// bits 5-8 and the day in bits 0-4; the time holds the hour in bits 11-15, the minute in bits 5-10
// and half the seconds in bits 0-4.
DosDateTime to_dos_datetime(std::int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    // A time that localtime_r cannot convert, or one before 1980, becomes 1 January 1980 at
    // midnight: date (1 << 5) | 1, time 0.
    if (!localtime_r(&tt, &tm) || tm.tm_year < 80)
        return {static_cast<std::uint16_t>((1 << 5) | 1), 0};
    // Past 2107 the year no longer fits its seven bits, so the result is pinned to 31 December
    // 2107, 23:59:58.
    if (tm.tm_year > 207)
        return {static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31),
                static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29)};
    DosDateTime dt;
    dt.date =
        static_cast<std::uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    // Seconds are halved and an odd second is lost: 13:45:37 packs as (13 << 11) | (45 << 5) | 18.
    dt.time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return dt;
}

std::int64_t from_dos_datetime(DosDateTime dt) {
    std::tm tm{};
    tm.tm_year = 80 + (dt.date >> 9);
    // Out-of-range fields are clamped so that any pair of words gives a valid tm; a month of 0
    // becomes January.
    tm.tm_mon = std::clamp((dt.date >> 5) & 0x0F, 1, 12) - 1;
    tm.tm_mday = std::clamp(dt.date & 0x1F, 1, 31);
    tm.tm_hour = std::min(dt.time >> 11, 23);
    tm.tm_min = std::min((dt.time >> 5) & 0x3F, 59);
    tm.tm_sec = std::min((dt.time & 0x1F) * 2, 59);
    // -1 lets mktime decide whether daylight saving time applies to the local date.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

bool set_file_dos_datetime(std::string_view path, DosDateTime dt) {
    struct timeval times[2];
    // The access time and the modification time both get the same value.
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(from_dos_datetime(dt));
    times[0].tv_usec = times[1].tv_usec = 0;
    return utimes(native_path(path).c_str(), times) == 0;
}

bool file_dos_datetime(std::string_view path, DosDateTime& out) {
    struct stat st;
    if (stat(native_path(path).c_str(), &st) != 0) return false;
    out = to_dos_datetime(st.st_mtime);
    return true;
}

}  // namespace platform
