// Archive type detection over arbitrary file contents: the signature scan
// on the bytes directly, and CxIsArchiv on a file holding them.
#include <cstdint>
#include <cstdlib>

#include "corax32.h"
#include "detect/signatures.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int scanned = corax::scan_signatures({data, size}, size);
    if (scanned < 0 || scanned > CXT_ZOO || scanned == CXT_TAR || scanned == CXT_ZIP) std::abort();

    // A file in memory, so that no file stays behind on any ending.
    static fuzz::MemoryFile file;
    file.fill(data, size);
    const int type = CxIsArchiv(file.path.c_str());
    if (type < 0 || type > CXT_ZOO) std::abort();
    return 0;
}
