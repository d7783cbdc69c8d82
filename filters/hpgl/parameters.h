#pragma once
// The numeric parameters of one instruction.
#include <array>
#include <cstddef>

#include "tokenizer.h"

namespace hpgl {

struct Parameters {
    std::array<double, 4> values{};
    std::size_t count = 0;

    bool has(std::size_t n) const { return count >= n; }
    double operator[](std::size_t i) const { return values[i]; }
};

// Reads up to four parameters and skips the rest of the instruction.
inline Parameters read_parameters(Tokenizer& tokens) {
    Parameters p;
    while (p.count < p.values.size()) {
        auto value = tokens.next_number();
        if (!value) break;
        p.values[p.count++] = *value;
    }
    tokens.end_instruction();
    return p;
}

}  // namespace hpgl
