#pragma once
// The archive viewer's command line: every operand names a file to open, in
// the order given (platform/program_arguments.h has the shared rules for
// options, `--help`, `--version` and `--`).
#include <string>

namespace tolvane {

// The text --help prints.
std::string usage_text(const std::string& program);

}  // namespace tolvane
