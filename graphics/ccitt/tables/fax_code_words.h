#pragma once
// The code words of ITU-T T.4 and T.6 as bit strings ('0' and '1', first
// transmitted bit first), each with the table action it decodes to. The
// state table builder turns these prefix codes into byte-wise state rows.
#include <string_view>
#include <vector>

namespace ccitt {

struct CodeWord {
    std::string_view bits;
    int action;
};

// Run lengths of one colour: terminating codes, make-up codes, the extended
// make-up codes both colours share, and EOL.
std::vector<CodeWord> white_run_codes();
std::vector<CodeWord> black_run_codes();

// Two-dimensional mode codes. EOL is recognised from its first seven zeros;
// of the extensions only uncompressed mode (0000001111) is one.
std::vector<CodeWord> mode_codes();

// Uncompressed mode: the image patterns and the exit codes (the tag bit that
// follows an exit code is read by the decoder).
std::vector<CodeWord> uncompressed_codes();

}  // namespace ccitt
