// One named section of an ELF file, read with bounded reads.
#include "platform/elf_section.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/le_bytes.h"

namespace platform {
namespace {

constexpr std::size_t kHeaderSize = 64;           // ELF64 file header
constexpr std::size_t kSectionHeaderSize = 64;    // ELF64 section header
constexpr std::uint32_t kNoBits = 8;              // SHT_NOBITS: no bytes in the file
constexpr std::uint16_t kExtendedIndex = 0xFFFF;  // SHN_XINDEX

// An open file that is read only at checked offsets.
class File {
public:
    // size_ stays 0 unless the path opens as a regular file, so holds() then rejects any range
    // with a nonzero length.
    explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
            size_ = static_cast<std::uint64_t>(st.st_size);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }

    std::uint64_t size() const { return size_; }

    // True when [offset, offset + length) lies inside the file.
    bool holds(std::uint64_t offset, std::uint64_t length) const {
        // Written as a subtraction so that offset + length can never overflow.
        return offset <= size_ && length <= size_ - offset;
    }

    bool read(std::uint64_t offset, void* buffer, std::size_t length) const {
        if (fd_ < 0 || !holds(offset, length)) return false;
        auto* out = static_cast<std::uint8_t*>(buffer);
        while (length > 0) {
            const ssize_t got = ::pread(fd_, out, length, static_cast<off_t>(offset));
            // A return of 0 means end of file (for example, the file shrank after fstat), and it
            // counts as a failure.
            if (got <= 0) return false;
            out += got;
            offset += static_cast<std::uint64_t>(got);
            length -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_ = 0;
};

// Little-endian: the low 32 bits come first.
std::uint64_t load_u64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(load_u32(p)) |
           (static_cast<std::uint64_t>(load_u32(p + 4)) << 32);
}

struct SectionHeader {
    std::uint32_t name;
    std::uint32_t type;
    std::uint64_t offset;
    std::uint64_t size;
    std::uint32_t link;
};

struct SectionTable {
    std::uint64_t offset;
    std::uint64_t entry_size;
    std::uint64_t count;
    std::uint64_t names_index;
};

std::optional<SectionHeader> section_header(const File& file, const SectionTable& table,
                                            std::uint64_t index) {
    if (index >= table.count) return std::nullopt;
    std::uint8_t raw[kSectionHeaderSize];
    // index < count, and count * entry_size was checked against the file.
    if (!file.read(table.offset + index * table.entry_size, raw, sizeof raw)) return std::nullopt;
    // The ELF64 section header fields read here: sh_name at 0, sh_type at 4, sh_offset at 24,
    // sh_size at 32 and sh_link at 40.
    return SectionHeader{load_u32(raw), load_u32(raw + 4), load_u64(raw + 24), load_u64(raw + 32),
                         load_u32(raw + 40)};
}

std::optional<SectionTable> section_table(const File& file) {
    std::uint8_t header[kHeaderSize];
    if (!file.read(0, header, sizeof header)) return std::nullopt;
    if (std::memcmp(header,
                    "\x7f"
                    "ELF",
                    4) != 0 ||
        header[4] != 2 /* 64-bit */ || header[5] != 1 /* little-endian */ ||
        header[6] != 1 /* version */)
        return std::nullopt;
    // e_shoff, e_shentsize, e_shnum and e_shstrndx, which sit at these fixed offsets of the ELF64
    // file header.
    SectionTable table{load_u64(header + 0x28), load_u16(header + 0x3A), load_u16(header + 0x3C),
                       load_u16(header + 0x3E)};
    // entry_size must be at least 64, so one raw header read never runs into the next entry, and
    // section 0 must lie inside the file.
    if (table.offset == 0 || table.entry_size < kSectionHeaderSize ||
        !file.holds(table.offset, table.entry_size))
        return std::nullopt;
    // Many sections: the count and the name table's index stand in section 0.
    if (table.count == 0 || table.names_index == kExtendedIndex) {
        // Section 0 is read through a temporary one-entry table, because the real count is not
        // known yet.
        const std::optional<SectionHeader> first =
            section_header(file, {table.offset, table.entry_size, 1, 0}, 0);
        if (!first) return std::nullopt;
        if (table.count == 0) table.count = first->size;
        if (table.names_index == kExtendedIndex) table.names_index = first->link;
    }
    // Dividing instead of multiplying keeps count * entry_size inside the file with no overflow;
    // section_header relies on this bound.
    if (table.count > (file.size() - table.offset) / table.entry_size) return std::nullopt;
    return table;
}

// The section's bytes when they lie inside the file.
bool in_file(const File& file, const SectionHeader& section) {
    return section.type != kNoBits && file.holds(section.offset, section.size);
}

// A match needs the whole name plus a zero byte inside the string table. Looking for ".abc"
// against a stored ".abcd" reads ".abcd", whose last byte is 'd', so it does not match.
bool has_name(const File& file, const SectionHeader& names, std::uint32_t at,
              std::string_view name) {
    if (at >= names.size || names.size - at < name.size() + 1) return false;
    std::vector<char> text(name.size() + 1);
    if (!file.read(names.offset + at, text.data(), text.size())) return false;
    return text.back() == '\0' && std::string_view(text.data(), name.size()) == name;
}

}  // namespace

// The first section with the name decides the result. If it has no bytes in the file, lies outside
// the file or is larger than max_size, the result is nullopt, and later sections of the same name
// are not tried.
std::optional<std::vector<std::uint8_t>> read_elf_section(const std::string& path,
                                                          std::string_view name,
                                                          std::size_t max_size) {
    const File file(path);
    const std::optional<SectionTable> table = section_table(file);
    if (!table) return std::nullopt;
    // The section-name string table must itself have bytes inside the file, or no name can be
    // compared.
    const std::optional<SectionHeader> names = section_header(file, *table, table->names_index);
    if (!names || !in_file(file, *names)) return std::nullopt;
    // Starts at 1 because section 0 is the null entry and never a real section.
    for (std::uint64_t i = 1; i < table->count; ++i) {
        const std::optional<SectionHeader> section = section_header(file, *table, i);
        if (!section) return std::nullopt;
        if (!has_name(file, *names, section->name, name)) continue;
        if (!in_file(file, *section) || section->size > max_size) return std::nullopt;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(section->size));
        if (!file.read(section->offset, bytes.data(), bytes.size())) return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

}  // namespace platform
