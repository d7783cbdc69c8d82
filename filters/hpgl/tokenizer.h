#pragma once
// Splits plotter-language bytes into instructions: two-letter mnemonics,
// their numeric parameters and label text. Escape sequences of printer
// languages, device-control sequences and job-language lines between the
// instructions are skipped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hpgl {

// The largest magnitude a parameter can have; larger numbers are clamped.
inline constexpr double kParameterLimit = 1073741823.0;

class Tokenizer {
public:
    explicit Tokenizer(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next instruction's mnemonic in upper case, or nothing at the end.
    std::optional<std::string> next_mnemonic();
    // The next numeric parameter of the current instruction; nothing when
    // the parameters end (a terminator, a letter or the end of the data).
    std::optional<double> next_number();
    // Skips the rest of the current instruction's numeric parameters and its
    // terminator.
    void end_instruction();
    // Skips the parameters of an instruction that is not understood: up to
    // and including a ';', or up to the next letter.
    void skip_unknown_parameters();
    // Label text up to `terminator` (consumed, not returned); at most
    // `max_length` characters are kept, the rest is skipped.
    std::string read_label(std::uint8_t terminator, std::size_t max_length);
    // The next byte, or nothing at the end; consumed.
    std::optional<std::uint8_t> next_byte();
    // The next byte without consuming it.
    std::optional<std::uint8_t> peek() const;

private:
    bool at_end() const { return pos_ >= bytes_.size(); }
    void skip_separators();
    void skip_escape_sequence();
    void skip_line();
    double read_number();

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace hpgl
