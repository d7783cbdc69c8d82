#include "file_range.h"

#include <algorithm>

namespace lhasup {

// Each read is capped at the bytes left in the range and at 1 GiB. Offset and left advance only by
// what was actually read.
long FileRange::read(std::uint8_t* data, std::size_t size) {
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::uint64_t>({static_cast<std::uint64_t>(size), left_, std::uint64_t{1} << 30}));
    // At the end of the range, 0 is returned without touching the file.
    if (want == 0) return 0;
    const long count = file_.read_full_at(offset_, data, want);
    if (count > 0) {
        offset_ += static_cast<std::uint64_t>(count);
        left_ -= static_cast<std::uint64_t>(count);
    }
    return count;
}

}  // namespace lhasup
