#include "tokenizer.h"

#include <algorithm>

namespace hpgl {

namespace {

constexpr std::uint8_t kEscape = 0x1B;

bool is_letter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_upper(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool is_separator(std::uint8_t c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool starts_number(std::uint8_t c) { return is_digit(c) || c == '+' || c == '-' || c == '.'; }
char upper(std::uint8_t c) { return static_cast<char>(is_upper(c) ? c : c - 'a' + 'A'); }

}  // namespace

std::optional<std::uint8_t> Tokenizer::peek() const {
    if (at_end()) return std::nullopt;
    return bytes_[pos_];
}

std::optional<std::uint8_t> Tokenizer::next_byte() {
    if (at_end()) return std::nullopt;
    return bytes_[pos_++];
}

void Tokenizer::skip_separators() {
    while (!at_end() && is_separator(bytes_[pos_])) ++pos_;
}

// Printer escapes: ESC and a character of 0x21..0x2F start a parameterised
// sequence that ends with an upper-case letter (ESC%-1B, ESC%0A, ESC%-12345X);
// ESC . and a letter is a plotter device-control instruction whose
// parameters, if any, end with ':'; any other character makes a two-byte
// sequence (ESC E).
void Tokenizer::skip_escape_sequence() {
    ++pos_;  // ESC
    if (at_end()) return;
    std::uint8_t kind = bytes_[pos_++];
    if (kind == '.') {
        if (at_end()) return;
        ++pos_;  // the device-control letter
        if (at_end()) return;
        std::uint8_t c = bytes_[pos_];
        if (!is_digit(c) && c != ';' && c != ':' && c != ',') return;
        while (!at_end() && bytes_[pos_] != ':' && bytes_[pos_] != kEscape) ++pos_;
        if (!at_end() && bytes_[pos_] == ':') ++pos_;
        return;
    }
    if (kind >= 0x21 && kind <= 0x2F) {
        while (!at_end() && !is_upper(bytes_[pos_]) && bytes_[pos_] != kEscape) ++pos_;
        if (!at_end() && bytes_[pos_] != kEscape) ++pos_;
    }
}

void Tokenizer::skip_line() {
    while (!at_end() && bytes_[pos_] != '\n') ++pos_;
}

std::optional<std::string> Tokenizer::next_mnemonic() {
    while (!at_end()) {
        std::uint8_t c = bytes_[pos_];
        if (c == kEscape) {
            skip_escape_sequence();
        } else if (c == '@') {
            skip_line();  // a job-language line (@PJL ...)
        } else if (is_letter(c) && pos_ + 1 < bytes_.size() && is_letter(bytes_[pos_ + 1])) {
            std::string mnemonic{upper(c), upper(bytes_[pos_ + 1])};
            pos_ += 2;
            return mnemonic;
        } else {
            ++pos_;  // separators, terminators and stray bytes between instructions
        }
    }
    return std::nullopt;
}

// Digits with an optional sign and decimal point. Integer digits beyond the
// limit clamp the value, so that no number becomes infinite.
double Tokenizer::read_number() {
    bool negative = false;
    if (bytes_[pos_] == '+' || bytes_[pos_] == '-') negative = bytes_[pos_++] == '-';
    double value = 0.0;
    while (!at_end() && is_digit(bytes_[pos_])) {
        if (value <= kParameterLimit) value = value * 10.0 + (bytes_[pos_] - '0');
        ++pos_;
    }
    if (!at_end() && bytes_[pos_] == '.') {
        ++pos_;
        double scale = 0.1;
        while (!at_end() && is_digit(bytes_[pos_])) {
            if (scale > 1e-9) value += (bytes_[pos_] - '0') * scale;
            scale *= 0.1;
            ++pos_;
        }
    }
    value = std::min(value, kParameterLimit);
    return negative ? -value : value;
}

std::optional<double> Tokenizer::next_number() {
    skip_separators();
    if (at_end() || !starts_number(bytes_[pos_])) return std::nullopt;
    std::size_t start = pos_;
    double value = read_number();
    if (pos_ == start + 1 && !is_digit(bytes_[start])) return 0.0;  // a lone sign or point
    return value;
}

void Tokenizer::end_instruction() {
    while (next_number()) {
    }
    skip_separators();
    if (!at_end() && bytes_[pos_] == ';') ++pos_;
}

void Tokenizer::skip_unknown_parameters() {
    while (!at_end()) {
        std::uint8_t c = bytes_[pos_];
        if (c == ';') {
            ++pos_;
            return;
        }
        if (is_letter(c) || c == kEscape) return;
        ++pos_;
    }
}

std::string Tokenizer::read_label(std::uint8_t terminator, std::size_t max_length) {
    std::string text;
    while (!at_end()) {
        std::uint8_t c = bytes_[pos_++];
        if (c == terminator) break;
        if (text.size() < max_length) text.push_back(static_cast<char>(c));
    }
    return text;
}

}  // namespace hpgl
