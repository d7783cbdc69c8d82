// ZIPExtract of arbitrary archive bytes into a scratch folder: nothing may
// be written outside the target folder, nothing but files and folders is
// made, and no temporary file is left. A file size limit turns runaway
// output into a write failure instead of a slow run.
#include <cstdint>
#include <string>

#include "extract_checks.h"
#include "quiet_run.h"
#include "zipsup32.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    fuzz::bound_written_files();
    const fuzz::ExtractScratch s("fuzz-zip-extract-");
    const std::string archive = s.folder.write("input.zip", data, size);
    fuzz::extract_all(ZIPExtract, archive, s.target);
    fuzz::check_extracted(s, fuzz::listing_of(ZIPList, archive));
    return 0;
}
