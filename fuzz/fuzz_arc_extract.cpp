// ARCExtract of arbitrary archive bytes into a scratch directory: nothing
// may be written outside it, and each output file is bounded (a file size
// limit turns runaway output into a write failure instead of a slow run).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "arcsup32.h"
#include "extract_checks.h"
#include "quiet_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    fuzz::bound_written_files();
    const fuzz::ExtractScratch s("fuzz-arc-extract-");
    const std::string archive = s.folder.write("input.arc", data, size);
    fuzz::extract_all(ARCExtract, archive, s.target);
    // The scratch top holds the archive and the target folder, nothing else.
    if (fuzz::entries_in(s.top) != 2) __builtin_trap();
    for (const auto& e : std::filesystem::directory_iterator(s.target))
        if (!e.is_regular_file()) __builtin_trap();
    return 0;
}
