/*
 * Supplies SourceReader's blocks to the codec, counting the bytes read and folding each block into
 * the CRC as it arrives.
 */
#include "source_reader.h"

#include <algorithm>

#include "arc/crc16.h"

namespace arcsup {

bool SourceReader::rewind() {
    if (!file_.seek(0)) return false;
    read_ = 0;
    // Clearing the count and the CRC makes a second encoding attempt report the figures of one
    // pass only.
    crc_ = 0;
    restart();
    return true;
}

bool SourceReader::refill() {
    progress_.poll();
    // Input ends on a stop and once size_ bytes have been read, so bytes a file gained after the
    // search are not read.
    if (progress_.stopped() || read_ >= size_) return false;
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), size_ - read_));
    const long got = file_.read_full(buffer_.data(), want);
    if (got < 0) {
        mark_failed();
        return false;
    }
    // A file that shrank ends its input at end of file, without a failure.
    if (got == 0) return false;
    read_ += static_cast<std::uint64_t>(got);
    progress_.percent(read_, size_);
    crc_ = arc::crc16_update(
        crc_, std::span<const std::uint8_t>(buffer_.data(), static_cast<std::size_t>(got)));
    set_window(buffer_.data(), static_cast<std::size_t>(got));
    return true;
}

}  // namespace arcsup
