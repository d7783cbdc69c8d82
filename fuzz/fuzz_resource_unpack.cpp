// The unpacker of the library's packed resources over arbitrary archives:
// a block it delivers has the unpacked size the header gives (whose data
// matched the header's CRC-16); anything else gives no block, and never a
// read or write outside the buffers.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "frame/resource_unpacker.h"
#include "lha/crc16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> archive(data, size);
    HGLOBAL block = mirv::unpack_archive(archive);
    if (!block) return 0;
    // A block comes only from a whole level-0 header.
    if (size < 24) std::abort();
    const std::size_t unpacked =
        data[11] | data[12] << 8 | data[13] << 16 | static_cast<std::size_t>(data[14]) << 24;
    if (GlobalSize(block) != unpacked) std::abort();
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
    const std::size_t crc_at = 22u + data[21];
    const std::uint16_t stored = static_cast<std::uint16_t>(data[crc_at] | data[crc_at + 1] << 8);
    if (lha::crc16({bytes, unpacked}) != stored) std::abort();
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
