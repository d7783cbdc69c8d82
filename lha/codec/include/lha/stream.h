#pragma once
// Byte input and output of the coders. A source hands out the bytes of one
// member (packed data for decoding, plain data for encoding) and then ends;
// a sink takes what the coder writes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lha {

class Source {
public:
    virtual ~Source() = default;
    // Up to `size` bytes into `data`: the count delivered, 0 at the end, -1
    // when reading failed.
    virtual long read(std::uint8_t* data, std::size_t size) = 0;
};

class Sink {
public:
    virtual ~Sink() = default;
    // Takes all `size` bytes; false when they could not be written.
    virtual bool write(const std::uint8_t* data, std::size_t size) = 0;
};

// The bytes of a buffer that outlives the source.
class MemorySource final : public Source {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    long read(std::uint8_t* data, std::size_t size) override;
    std::size_t remaining() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Collects everything written, up to an optional limit.
class VectorSink final : public Sink {
public:
    explicit VectorSink(std::size_t limit = SIZE_MAX) : limit_(limit) {}
    bool write(const std::uint8_t* data, std::size_t size) override;
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t limit_;
};

}  // namespace lha
