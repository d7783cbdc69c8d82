/*
 * Reads groups for a conversion. The 8-bit counter wraps at 256, so the first read and every 256th
 * after it report the percent of the file read, capped at 100. A cancel sets IPE_CANCELLED, but
 * that group is still read.
 */
#include "dxf_converter.h"

#include <algorithm>

#include "progress/progress.h"

namespace mirv::dxf {

bool Converter::read(GroupSource& source, Group& g) {
    if (group_counter_++ == 0) {
        std::uint64_t size = file.size();
        int percent =
            size ? static_cast<int>(std::min<std::uint64_t>(file.position() * 100 / size, 100)) : 0;
        if (progress::step(percent)) error = IPE_CANCELLED;
    }
    switch (source.next(g)) {
        case ReadStatus::ok: return true;
        case ReadStatus::too_long: error = IPE_DXF; return false;
        case ReadStatus::end: break;
    }
    return false;
}

}  // namespace mirv::dxf
