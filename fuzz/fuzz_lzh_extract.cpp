// LZHList and LZHExtract of arbitrary archive bytes into a scratch folder:
// nothing may be written outside the target folder, nothing but files and
// folders is made, and no temporary file is left. A file size limit turns
// runaway output into a write failure instead of a slow run.
#include <cstdint>
#include <string>

#include "extract_checks.h"
#include "lhasup32.h"
#include "quiet_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    fuzz::bound_written_files();
    const fuzz::ExtractScratch s("fuzz-lzh-extract-");
    const std::string archive = s.folder.write("input.lzh", data, size);
    const std::string listed = fuzz::listing_of(LZHList, archive);
    for (DWORD flags : {DWORD{0}, ARF_NOPATHS})
        fuzz::extract_all(LZHExtract, archive, s.target, flags);
    fuzz::check_extracted(s, listed);
    return 0;
}
