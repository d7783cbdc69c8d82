/*
 * Reads from a byte buffer and writes to a byte vector that has a size limit.
 */
#include "lha/stream.h"

#include <algorithm>
#include <cstring>

namespace lha {

long MemorySource::read(std::uint8_t* data, std::size_t size) {
    const std::size_t count = std::min(size, remaining());
    if (count > 0) std::memcpy(data, bytes_.data() + at_, count);
    at_ += count;
    return static_cast<long>(count);
}

bool VectorSink::write(const std::uint8_t* data, std::size_t size) {
    // All or nothing: a write that would pass the limit adds no bytes.
    if (size > limit_ - bytes_.size()) return false;
    bytes_.insert(bytes_.end(), data, data + size);
    return true;
}

}  // namespace lha
