/*
 * Decodes the encoded polyline data. EncodedNumbers reads variable-length numbers from the
 * tokenizer, and run_encoded_polyline uses prefix bytes to decide what the next number means: ':'
 * for a pen, '>' for fraction bits, '<' for pen up, '=' for absolute, and '7' to switch to
 * seven-bit digits. Coordinates arrive as x, y pairs, and each pair moves the plotter with the pen
 * down unless '<' came before it. The pen's up/down state from before the instruction is put back
 * at the end.
 */
#include "encoded_polyline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace hpgl {

namespace {

// More digits than a coordinate can use are read but not added.
constexpr int kMaxDigits = 6;
// Larger fraction-bit counts are cut to 26.
constexpr double kMaxFractionBits = 26.0;

class EncodedNumbers {
public:
    explicit EncodedNumbers(Tokenizer& tokens) : tokens_(tokens) {}

    void use_seven_bits() { seven_bit_ = true; }
    bool starts_number(std::uint8_t c) const {
        // Digit bytes 63..126 are accepted in both modes. Eight-bit mode also accepts 191..254,
        // its final digits.
        return c >= 63 && (seven_bit_ ? c <= 126 : (c <= 126 || (c >= 191 && c <= 254)));
    }

    // The number whose first digit is `first`; nothing when the data ends
    // inside it. The lowest bit of the decoded value is the sign.
    std::optional<double> read(std::uint8_t first) {
        // Digits come least significant first. In eight-bit mode, bytes 68 (digit 5) then 192
        // (final digit 1) give 5 + 1 * 64 = 69. The low bit 1 marks the value negative, so the
        // result is -34.
        std::uint64_t value = 0;
        std::uint64_t weight = 1;
        int digits = 0;
        std::optional<std::uint8_t> c = first;
        while (c) {
            bool last = false;
            unsigned digit = decode(*c, last);
            // Capping at six digits bounds the value to 36 bits in eight-bit mode, so neither
            // value nor weight can overflow.
            if (digits++ < kMaxDigits) {
                value += digit * weight;
                weight *= seven_bit_ ? 32u : 64u;
            }
            if (last) {
                double magnitude = static_cast<double>(value >> 1);
                return (value & 1) ? -magnitude : magnitude;
            }
            c = next_digit();
        }
        // A ';' or the end of the data before a final digit leaves the number unfinished.
        return std::nullopt;
    }

private:
    unsigned decode(std::uint8_t c, bool& last) const {
        if (seven_bit_) {
            // In seven-bit mode, 63..94 are continuing digits 0..31 and 95..126 are final digits
            // 0..31. In eight-bit mode, 63..126 continue with 0..63 and 191..254 end with 0..63.
            last = c >= 95;
            return last ? c - 95u : c - 63u;
        }
        last = c >= 191;
        return last ? c - 191u : c - 63u;
    }
    // The next digit byte, skipping bytes that are not digits.
    std::optional<std::uint8_t> next_digit() {
        while (auto c = tokens_.peek()) {
            // The ';' is left in the tokenizer, not consumed.
            if (*c == ';') return std::nullopt;
            tokens_.next_byte();
            // Bytes that are not digits inside a number, such as spaces, are consumed and skipped.
            if (starts_number(*c)) return c;
        }
        return std::nullopt;
    }

    Tokenizer& tokens_;
    bool seven_bit_ = false;
};

}  // namespace

void run_encoded_polyline(Tokenizer& tokens, Plotter& plotter) {
    EncodedNumbers numbers(tokens);
    // Saved so it can be restored at the end, because each coordinate pair sets the pen itself.
    bool was_down = plotter.state().pen_down;
    int fraction_bits = 0;
    bool next_up = false;
    bool next_absolute = false;
    bool have_x = false;
    double pending_x = 0.0;
    enum class Expect { coordinate, pen, fraction } expect = Expect::coordinate;

    // Bytes that match none of the cases are ignored.
    while (auto c = tokens.next_byte()) {
        if (*c == ';') break;
        if (*c == ':')
            expect = Expect::pen;
        else if (*c == '>')
            expect = Expect::fraction;
        else if (*c == '<')
            next_up = true;
        else if (*c == '=')
            next_absolute = true;
        else if (*c == '7')
            numbers.use_seven_bits();
        else if (numbers.starts_number(*c)) {
            auto value = numbers.read(*c);
            // A number cut off by the end of the data or by ';' ends the instruction.
            if (!value) break;
            if (expect == Expect::pen) {
                plotter.select_pen(*value);
            } else if (expect == Expect::fraction) {
                // A negative count is taken by its size, so -3 becomes 3. The count applies to
                // every later coordinate.
                fraction_bits =
                    static_cast<int>(std::clamp(std::fabs(*value), 0.0, kMaxFractionBits));
            } else if (!have_x) {
                // Scaled by 2 to the power of minus fraction_bits: 12 with 2 bits gives 3.0.
                pending_x = std::ldexp(*value, -fraction_bits);
                have_x = true;
                continue;
            } else {
                double y = std::ldexp(*value, -fraction_bits);
                Point p = plotter.state().position;
                // Pairs are relative by default: from (100, 100), the pair (10, -5) goes to (110,
                // 95).
                Point to = next_absolute ? clamp_point({pending_x, y})
                                         : clamp_point({p.x + pending_x, p.y + y});
                // '<' and '=' apply to this one pair only; both flags are reset after it.
                plotter.state().pen_down = !next_up;
                plotter.move_to(to);
                next_up = next_absolute = false;
                have_x = false;
            }
            // After a pen or fraction number, the following numbers are read as coordinates again.
            expect = Expect::coordinate;
        }
    }
    plotter.state().pen_down = was_down;
}

}  // namespace hpgl
