// Converter for the output of TAR -t -v -f. Every line is a member line; two
// line forms are read, decided per line:
//
//  - GNU tar:  -rw-r--r-- user/group   1234 2024-03-05 14:07 dir/name.txt
//    (mode, owner/group, size, ISO date, time, then the name, which is the
//    rest of the line and may hold blanks; a symbolic link's " -> target"
//    and a hard link's " link to target" are not part of the name). GNU tar
//    prints a name's backslashes, control characters and bytes that are
//    not text in the locale as C escapes ("\\", "\n", "\344"); the row
//    carries the name's own bytes again, so that it can be handed back to
//    tar. The name is never cut: paths of any length stay whole.
//  - DOS tar:  rw-r--r-- 100/100   1234 Mar  5 14:07 1997 name.txt
//    (mode, uid/gid, size, month name, day, time, year, name). The first
//    character of the whole text belongs to the unused mode column and is
//    stepped over.
//
// Both give the row: name, size, size, "100.0", day.month.(year - 1900), time.
// Lines in which GNU tar reports a problem ("tar: ...") give no row.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "dos/listing_convert.h"
#include "dos/listing_converters.h"
#include "dos/listing_text.h"

namespace corax::listing {

namespace {

constexpr std::string_view kRatio = "100.0";

// Field buffers of the DOS form, in token order.
constexpr std::array<std::size_t, 8> kDosBufferSizes{15, 10, 10, 6, 6, 12, 6, 15};

// Field buffers of the GNU form: size (a 64-bit count) and time (hh:mm,
// which also drops the seconds of --full-time output).
constexpr std::size_t kGnuSizeBuffer = 21;
constexpr std::size_t kGnuTimeBuffer = 6;

bool is_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// yyyy-mm-dd (the year may have any number of digits).
bool is_iso_date(std::string_view token) {
    if (token.size() < 7) return false;
    const std::size_t year_end = token.size() - 6;
    return is_digits(token.substr(0, year_end)) && token[year_end] == '-' &&
           is_digits(token.substr(year_end + 1, 2)) && token[year_end + 3] == '-' &&
           is_digits(token.substr(year_end + 4, 2));
}

std::string years_since_1900(std::string_view year) {
    return std::to_string(leading_number(year) - 1900);
}

std::string dos_date(std::string_view day, int month, std::string_view year) {
    char month_digits[4];
    std::snprintf(month_digits, sizeof month_digits, "%02d", month);
    std::string date;
    date.append(day).append(".").append(month_digits).append(".").append(years_since_1900(year));
    return date;
}

// A row's date made from an ISO date, in a buffer of its own:
// "2024-03-05" -> "05.03.124".
class GnuDate {
public:
    std::string_view of(std::string_view iso) {
        const std::size_t year_end = iso.size() - 6;
        char* at = text_.data();
        at = std::copy_n(iso.data() + year_end + 4, 2, at);  // day
        *at++ = '.';
        at = std::copy_n(iso.data() + year_end + 1, 2, at);  // month
        *at++ = '.';
        const long long years = leading_number(iso.substr(0, year_end)) - 1900;
        at = std::to_chars(at, text_.data() + text_.size(), years).ptr;
        return {text_.data(), static_cast<std::size_t>(at - text_.data())};
    }

private:
    // "dd.mm." and any long long.
    std::array<char, 6 + 20> text_{};
};

bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }

// The byte a one-letter escape stands for; 0 when the letter is none.
char escaped_control(char letter) {
    switch (letter) {
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'v': return '\v';
        case '\\': return '\\';
        case '?': return '?';
        default: return 0;
    }
}

// GNU tar's escapes undone: "\344" (one to three octal digits), "\n" and
// the other one-letter escapes, "\\". A backslash that starts none of them
// stays as it is. The bytes are made in `bytes`.
void unescape(std::string_view name, std::string& bytes) {
    bytes.clear();
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t backslash = std::min(name.find('\\', i), name.size());
        bytes.append(name.substr(i, backslash - i));
        if (backslash + 1 >= name.size()) {  // no backslash, or one that ends the name
            if (backslash < name.size()) bytes += '\\';
            break;
        }
        i = backslash + 1;  // the escape's letter or first digit
        if (is_octal_digit(name[i])) {
            unsigned value = 0;
            for (std::size_t digits = 0; digits < 3 && i < name.size() && is_octal_digit(name[i]) &&
                                         value * 8 + unsigned(name[i] - '0') < 256;
                 ++digits)
                value = value * 8 + unsigned(name[i++] - '0');
            bytes += static_cast<char>(value);
        } else if (const char control = escaped_control(name[i])) {
            bytes += control;
            ++i;
        } else {
            bytes += '\\';  // it starts no escape; what follows is read as usual
        }
    }
}

// The member name of a GNU tar line, without what it links to: a view of
// the line itself, or of `unescaped` when the name holds escapes.
std::string_view gnu_name(std::string_view rest, char type, std::string& unescaped) {
    const std::string_view link_mark = type == 'l' ? " -> " : type == 'h' ? " link to " : "";
    if (!link_mark.empty()) rest = rest.substr(0, rest.find(link_mark));
    if (rest.find('\\') == std::string_view::npos) return rest;
    unescape(rest, unescaped);
    return unescaped;
}

// The first tokens of a line, which tell its form: mode, owner/group (GNU)
// or uid/gid (DOS), size and the ISO date of a GNU line.
struct LineHead {
    std::string_view mode;
    std::string_view owner;
    std::string_view size;
    std::string_view date;

    bool is_gnu() const { return is_iso_date(date); }
};

LineHead read_head(TokenReader& reader) {
    LineHead head;
    head.mode = reader.next();
    head.owner = reader.next();
    head.size = reader.next();
    head.date = reader.next();
    return head;
}

// What the rows of a text are made with, kept from line to line.
struct GnuRowParts {
    GnuDate date;
    std::string unescaped_name;
};

// The rest of a GNU line after its head: the time, then the name.
void write_gnu_line(const LineHead& head, TokenReader& reader, GnuRowParts& parts,
                    ListingWriter& out) {
    const std::string_view size = cut_to_buffer(head.size, kGnuSizeBuffer);
    const std::string_view time = cut_to_buffer(reader.next(), kGnuTimeBuffer);
    const std::string_view name = gnu_name(reader.rest(), head.mode.front(), parts.unescaped_name);
    out.add_row({name, size, size, kRatio, parts.date.of(head.date), time});
}

void write_dos_line(std::string_view line, ListingWriter& out) {
    std::array<std::string_view, kDosBufferSizes.size()> tokens{};
    TokenReader reader(line);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        tokens[i] = cut_to_buffer(reader.next(), kDosBufferSizes[i]);
    const auto& [mode, owner, size, month, day, time, year, name] = tokens;
    out.add_row({name, size, size, kRatio, dos_date(day, month_number(month), year), time});
}

bool is_tar_message(std::string_view line) { return line.starts_with("tar: "); }

}  // namespace

void convert_tar(std::string_view text, ListingWriter& out) {
    LineSplitter lines(text);
    GnuRowParts parts;
    bool first_line = true;
    while (const auto line = lines.next()) {
        const std::string_view dos_line = first_line ? line->substr(line->empty() ? 0 : 1) : *line;
        first_line = false;
        if (is_tar_message(*line)) continue;
        TokenReader reader(*line);
        const LineHead head = read_head(reader);
        if (head.is_gnu()) {
            write_gnu_line(head, reader, parts, out);
        } else if (holds_token(dos_line)) {
            write_dos_line(dos_line, out);
        }
    }
}

}  // namespace corax::listing
