// SZDD expansion: header, LZSS decoder, and the file-to-file copy that
// names its target only when it is complete.
#include "platform/szdd.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/file.h"
#include "platform/le_bytes.h"
#include "platform/output_file.h"
#include "platform/path.h"

namespace platform {
namespace {

// These eight bytes open the header. Then come the mode byte, the final character of the name and
// a 32-bit expanded size, kSzddHeaderSize bytes in all.
constexpr std::array<std::uint8_t, 8> kSignature = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::uint8_t kModeA = 'A';
constexpr unsigned kRingSize = 4096;
// The ring is prefilled with spaces and writing starts 16 bytes short of its end, at 4080.
// References to offsets not yet written therefore read spaces.
constexpr unsigned kRingStart = kRingSize - 16;
constexpr std::size_t kChunk = 64 * 1024;

// ---- Byte sources: next() gives a byte, or -1 at the end (or on error).

class SpanSource {
public:
    explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    int next() { return at_ < bytes_.size() ? bytes_[at_++] : -1; }
    bool failed() const { return false; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class FileSource {
public:
    explicit FileSource(File& file) : file_(file) {}
    // When the buffer is used up, refill reads the next chunk. A read error and the end of the
    // file both end the stream with -1, and failed() tells the two apart.
    int next() {
        if (at_ == filled_ && !refill()) return -1;
        return buffer_[at_++];
    }
    bool failed() const { return failed_; }

private:
    bool refill() {
        const long got = file_.read_full(buffer_.data(), buffer_.size());
        if (got < 0) failed_ = true;
        at_ = 0;
        filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        return filled_ > 0;
    }

    File& file_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(kChunk);
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    bool failed_ = false;
};

// ---- Byte sinks: put() takes one byte; failed() tells a write error.

class VectorSink {
public:
    explicit VectorSink(std::vector<std::uint8_t>& out) : out_(out) {}
    void put(std::uint8_t byte) { out_.push_back(byte); }
    bool failed() const { return false; }
    bool finish() { return true; }

private:
    std::vector<std::uint8_t>& out_;
};

class FileSink {
public:
    explicit FileSink(File& file) : file_(file) {}
    // Bytes collect in a 64 KiB buffer that is written out when full. After the first write error,
    // later flushes write nothing and failed_ stays set.
    void put(std::uint8_t byte) {
        buffer_[filled_++] = byte;
        if (filled_ == buffer_.size()) flush();
    }
    bool failed() const { return failed_; }
    bool finish() {
        flush();
        return !failed_;
    }

private:
    void flush() {
        if (!failed_ && filled_ > 0 && !file_.write_all(buffer_.data(), filled_)) failed_ = true;
        filled_ = 0;
    }

    File& file_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(kChunk);
    std::size_t filled_ = 0;
    bool failed_ = false;
};

// ---- The LZSS stream: exactly `size` bytes out, or damaged.

class Ring {
public:
    Ring() { bytes_.fill(' '); }
    // Offsets wrap at the ring size, so a reference at 4094 of length 4 reads 4094, 4095, 0 and 1.
    std::uint8_t at(unsigned offset) const { return bytes_[offset % kRingSize]; }
    void push(std::uint8_t byte) {
        bytes_[position_] = byte;
        position_ = (position_ + 1) % kRingSize;
    }

private:
    std::array<std::uint8_t, kRingSize> bytes_;
    unsigned position_ = kRingStart;
};

template <class Source, class Sink>
SzddResult expand_stream(Source& in, Sink& out, std::uint32_t size) {
    Ring ring;
    std::uint32_t done = 0;
    const auto emit = [&](std::uint8_t byte) {
        out.put(byte);
        ring.push(byte);
        ++done;
    };
    // Each flag byte governs the next eight items, starting from its lowest bit. A set bit means
    // one literal byte, and a clear bit means a two-byte reference into the ring. Decoding stops
    // once size bytes are out, even in the middle of a group, and a stream cut short leaves done
    // below size.
    while (done < size) {
        const int flags = in.next();
        if (flags < 0) break;
        for (int bit = 0; bit < 8 && done < size; ++bit) {
            if (flags & (1 << bit)) {
                const int literal = in.next();
                if (literal < 0) break;
                emit(static_cast<std::uint8_t>(literal));
                continue;
            }
            const int first = in.next();
            const int second = in.next();
            if (first < 0 || second < 0) break;
            // The offset takes the first byte as its low eight bits and the high nibble of the
            // second byte as bits 8 to 11. The length is the low nibble plus 3, so from 3 to 18:
            // bytes 0x34, 0x12 give offset 0x134 and length 5.
            const unsigned offset = static_cast<unsigned>(first) | ((second & 0xF0u) << 4);
            const unsigned length = (second & 0x0Fu) + 3;
            // Byte by byte: a reference may overlap the bytes it writes.
            for (unsigned k = 0; k < length && done < size; ++k) emit(ring.at(offset + k));
        }
        // Write errors are checked once per group, so a failed sink may still be handed the rest
        // of that group first.
        if (out.failed()) return SzddResult::write_failed;
    }
    // A read error is reported ahead of damage, since it also leaves done short.
    if (in.failed()) return SzddResult::read_failed;
    if (done < size) return SzddResult::damaged;
    // finish writes the last partial buffer, so a write error there still turns the result into
    // write_failed.
    return out.finish() ? SzddResult::ok : SzddResult::write_failed;
}

// A header whose size no stream of the file's length could reach is not
// trusted: the expansion would end damaged anyway, after writing for long.
bool size_possible(const SzddHeader& header, std::uint64_t file_size) {
    // The subtraction needs file_size of at least kSzddHeaderSize, which holds because the callers
    // parse a header first.
    return header.expanded_size <= szdd_max_expansion(file_size - kSzddHeaderSize);
}

}  // namespace

bool szdd_signature_at(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSignature.size() &&
           std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) == 0;
}

std::optional<SzddHeader> parse_szdd_header(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSzddHeaderSize || !szdd_signature_at(bytes) || bytes[8] != kModeA)
        return std::nullopt;
    return SzddHeader{static_cast<char>(bytes[9]), load_u32(bytes.data() + 10)};
}

std::uint64_t szdd_max_expansion(std::uint64_t stream_bytes) {
    // At best a flag byte and eight two-byte references of 18 bytes each:
    // 17 bytes give 144. A cut group never gives more than its share + 18.
    return stream_bytes / 17 * 144 + (stream_bytes % 17) * 9 + 18;
}

bool is_szdd_file(std::string_view path) {
    File file = File::open_existing(path);
    std::array<std::uint8_t, kSignature.size()> start{};
    // Only the eight signature bytes are checked here; parse_szdd_header also checks the mode
    // byte.
    return file.is_open() && file.read_full(start.data(), start.size()) == long{start.size()} &&
           szdd_signature_at(start);
}

std::string szdd_expanded_name(std::string_view path) {
    std::string name(path);
    // Only a name ending in '_' past its folder part is changed. The '_' is replaced by the
    // header's last character, or dropped when that is zero: "SETUP.EX_" with 'E' becomes
    // "SETUP.EXE". Any failure to open, read or parse keeps the name as given.
    if (name.size() <= file_name_offset(name) || name.back() != '_') return name;
    File file = File::open_existing(path);
    std::array<std::uint8_t, kSzddHeaderSize> bytes{};
    if (!file.is_open() || file.read_full(bytes.data(), bytes.size()) != long{bytes.size()})
        return name;
    const std::optional<SzddHeader> header = parse_szdd_header(bytes);
    if (!header) return name;
    name.pop_back();
    if (header->last_char != 0) name.push_back(header->last_char);
    return name;
}

SzddResult expand_szdd(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& out) {
    // out is cleared first, so after a failure it holds only what was decoded before the stop.
    out.clear();
    const std::optional<SzddHeader> header = parse_szdd_header(file);
    if (!header) return SzddResult::not_szdd;
    if (!size_possible(*header, file.size())) return SzddResult::damaged;
    out.reserve(header->expanded_size);  // bounded by the input's length above
    SpanSource in(file.subspan(kSzddHeaderSize));
    VectorSink sink(out);
    return expand_stream(in, sink, header->expanded_size);
}

SzddResult expand_szdd_file(std::string_view source, std::string_view target) {
    File in = File::open_existing(source);
    if (!in.is_open()) return SzddResult::read_failed;
    std::array<std::uint8_t, kSzddHeaderSize> bytes{};
    const long got = in.read_full(bytes.data(), bytes.size());
    if (got < 0) return SzddResult::read_failed;
    // A short read leaves fewer than kSzddHeaderSize bytes, which the parse refuses as not_szdd
    // rather than as a read error.
    const std::optional<SzddHeader> header =
        parse_szdd_header(std::span(bytes).first(static_cast<std::size_t>(got)));
    if (!header) return SzddResult::not_szdd;
    const std::int64_t file_size = in.size();
    if (file_size < 0) return SzddResult::read_failed;
    if (!size_possible(*header, static_cast<std::uint64_t>(file_size))) return SzddResult::damaged;

    OutputFile out{std::string(target)};
    if (!out.is_open()) return SzddResult::write_failed;
    // FileSource goes on from where the header read stopped.
    FileSource source_bytes(in);
    FileSink sink(out.file());
    const SzddResult result = expand_stream(source_bytes, sink, header->expanded_size);
    if (result != SzddResult::ok) return result;
    return out.commit() ? SzddResult::ok : SzddResult::write_failed;
}

}  // namespace platform
