#pragma once
// The encoded polyline instruction: pen moves written as base-64 (or, in
// seven-bit mode, base-32) numbers, relative unless marked absolute.
#include "plotter.h"
#include "tokenizer.h"

namespace hpgl {

// Reads the instruction's data up to its ';' and moves the pen through it.
void run_encoded_polyline(Tokenizer& tokens, Plotter& plotter);

}  // namespace hpgl
