/*
 * Splits captured packer text into lines and tokens and finds the table body the converters read.
 * LineSplitter hands out one line per call, and TokenReader walks the tokens of a line across
 * separators. The other helpers test a line for dashes at an offset, cut a token to what a fixed
 * buffer would hold and read a leading number.
 */
#include "dos/listing_text.h"

#include "listing/find_either.h"

namespace corax::listing {

std::optional<std::string_view> LineSplitter::next() {
    if (done_) return std::nullopt;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // The last piece, even an empty one after a final newline, is still returned once; done_ then
    // ends the sequence, so "a\n" gives "a", then "", then nothing.
    if (end == std::string_view::npos) {
        done_ = true;
        rest_ = {};
    } else {
        rest_.remove_prefix(end + 1);
    }
    return line;
}

std::optional<std::string_view> LineSplitter::peek() const {
    // The copy advances while the splitter itself keeps its position.
    LineSplitter copy = *this;
    return copy.next();
}

std::optional<TableBody> find_table_body(std::string_view text, std::string_view separator) {
    const std::size_t found = text.find(separator);
    if (found == std::string_view::npos) return std::nullopt;
    const std::size_t line_end = text.find('\n', found);
    // A separator on the text's last line, with no newline after it, gives no body.
    if (line_end == std::string_view::npos) return std::nullopt;
    // Searching back from the separator's position finds the newline before it, so the separator
    // line is returned whole even when the dashes begin mid-line.
    const std::size_t before = text.rfind('\n', found);
    const std::size_t line_start = before == std::string_view::npos ? 0 : before + 1;
    return TableBody{text.substr(line_start, line_end - line_start), text.substr(line_end + 1)};
}

bool has_dashes_at(std::string_view line, std::size_t offset, std::string_view dashes) {
    return line.size() >= offset && line.substr(offset).starts_with(dashes);
}

void TokenReader::skip_separators() {
    while (position_ < line_.size() && is_token_separator(line_[position_])) ++position_;
}

std::string_view TokenReader::next() {
    skip_separators();
    const std::size_t start = position_;
    while (position_ < line_.size() && !is_token_separator(line_[position_])) ++position_;
    return line_.substr(start, position_ - start);
}

std::string_view TokenReader::rest() {
    skip_separators();
    std::string_view rest = line_.substr(position_);
    rest = rest.substr(0, find_either(rest, '\t', '\r'));
    position_ = line_.size();
    return rest;
}

std::size_t read_tokens(std::string_view line, std::span<std::string_view> tokens) {
    TokenReader reader(line);
    std::size_t count = 0;
    for (std::string_view& token : tokens) {
        token = reader.next();
        if (!token.empty()) ++count;
    }
    return count;
}

bool holds_token(std::string_view line) { return !TokenReader(line).next().empty(); }

std::string_view cut_to_buffer(std::string_view token, std::size_t buffer_size) {
    // A buffer of n bytes holds n - 1 characters and a terminator; a size of 10 keeps at most 9
    // bytes.
    const std::size_t limit = buffer_size == 0 ? 0 : buffer_size - 1;
    if (token.size() <= limit) return token;
    std::size_t cut = limit;
    // Step back over continuation bytes so the cut falls before a lead byte.
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return token.substr(0, cut);
}

long long leading_number(std::string_view text) {
    constexpr long long kLimit = 1'000'000'000'000'000LL;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits past the limit are still stepped over but no longer added, which keeps the value
        // from overflowing.
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace corax::listing
