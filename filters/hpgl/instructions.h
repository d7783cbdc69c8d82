#pragma once
// The instructions the filter understands, each reading its parameters from
// the tokenizer and acting on the plotter.
#include <string_view>

#include "plotter.h"
#include "tokenizer.h"

namespace hpgl {

// Carries out the instruction `mnemonic` (upper case) whose parameters
// follow in `tokens`; instructions that are not understood are skipped.
void run_instruction(std::string_view mnemonic, Tokenizer& tokens, Plotter& plotter);

}  // namespace hpgl
