#pragma once
// How a coding run ended.
#include <string_view>

namespace lha {

enum class Status {
    ok,
    // The packed data ended before the member's unpacked size was reached.
    truncated,
    // A block's code-length header is damaged: a count larger than its
    // alphabet, a code length above 16, a symbol outside its alphabet, or
    // lengths that do not form a complete prefix code.
    bad_table,
    // A block of no symbols, or a match reaching before the member began
    // further than the dictionary holds.
    bad_block,
    // The method cannot be coded here.
    unsupported_method,
    // The source's read() or the sink's write() reported a failure.
    read_failed,
    write_failed,
};

// A short English name for logs and test output.
std::string_view status_name(Status status);

}  // namespace lha
