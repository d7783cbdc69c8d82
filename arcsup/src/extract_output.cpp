/*
 * Writes one extracted member's decoded bytes to its file. The arc::Writer base passes each filled
 * block of the caller's buffer to flush, which trims it to the header's size, reports progress,
 * folds it into the CRC and writes it. Unless keep was called, the destructor closes and deletes
 * the file.
 */
#include "extract_output.h"

#include "arc/crc16.h"
#include "platform/path.h"

namespace arcsup {

ExtractOutput::ExtractOutput(std::uint8_t* buffer, platform::File file, std::string path,
                             std::uint32_t expected_size, Progress& progress)
    : arc::Writer(buffer, extract_buffer_size),
      file_(std::move(file)),
      path_(std::move(path)),
      expected_size_(expected_size),
      progress_(progress) {}

ExtractOutput::~ExtractOutput() {
    if (keep_) return;
    file_.close();
    platform::delete_file(path_);
}

bool ExtractOutput::complete() {
    finish();
    return file_.close() && !write_failed_;
}

std::span<const std::uint8_t> ExtractOutput::fitting_part(std::span<const std::uint8_t> block) {
    // written_ only ever grows by parts that fit, so room never underflows. For example, with an
    // expected size of 100, 90 bytes written and a block of 30, room is 10, so only the first 10
    // bytes are kept and overran_ is set.
    const std::uint64_t room = expected_size_ - written_;
    if (block.size() <= room) return block;
    overran_ = true;
    return block.first(static_cast<std::size_t>(room));
}

bool ExtractOutput::flush(std::span<const std::uint8_t> block) {
    const std::span<const std::uint8_t> part = fitting_part(block);
    progress_.poll();
    written_ += part.size();
    progress_.percent(written_, expected_size_);
    crc_ = arc::crc16_update(crc_, part);
    if (!file_.write_all(part.data(), part.size())) write_failed_ = true;
    // Either way the decoder has nothing more to give this file.
    return !write_failed_ && !overran_;
}

}  // namespace arcsup
