#pragma once
// A stretch of an open file as a source for the codec: `size` bytes from
// `offset`, read without moving the file's position.
#include <cstdint>

#include "lha/stream.h"
#include "platform/file.h"

namespace lhasup {

class FileRange final : public lha::Source {
public:
    FileRange(const platform::File& file, std::uint64_t offset, std::uint64_t size)
        : file_(file), offset_(offset), left_(size) {}

    long read(std::uint8_t* data, std::size_t size) override;
    std::uint64_t offset() const { return offset_; }

private:
    const platform::File& file_;
    std::uint64_t offset_;
    std::uint64_t left_;
};

}  // namespace lhasup
