/*
 * Builds test inputs byte by byte. elf_file lays out section contents after a 64-byte header,
 * appends a name table and a section header table, and then points the header at them. Node::bytes
 * serializes a version tree recursively, with each node writing its own length last, once its key,
 * value and children are in. version_block assembles a root node from these pieces, and write_file
 * stores any result under the test temp directory for code that reads from disk. Every multi-byte
 * integer goes through put, lowest byte first.
 */
#pragma once
// Small ELF64 files and version blocks made by the tests themselves: an ELF
// header, a section name table, the given sections and the section header
// table at the end; and version blocks in the 16-bit VERSIONINFO layout.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `bytes` bytes of `value` at offset `at`, lowest first. Nothing is grown here, so
// the vector must already reach at + bytes. For example, put(out, 0, 0x1234, 2) stores 34 12.
inline void put(Bytes& out, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct Section {
    std::string name;
    Bytes bytes;
    std::uint32_t type = 1;  // SHT_PROGBITS
};

inline Bytes elf_file(const std::vector<Section>& sections) {
    // The header starts all zero, so every header field not set below stays zero.
    Bytes out(64, 0);
    // The magic is followed by class 2 (64-bit), data 1 (little-endian) and version 1.
    const unsigned char ident[] = {0x7f, 'E', 'L', 'F', 2, 1, 1};
    std::copy(std::begin(ident), std::end(ident), out.begin());
    // Section names: index 0 is the empty name.
    Bytes names(1, 0);
    // name_at[i] is the offset of sections[i]'s name inside the name table, taken before the name
    // is appended.
    std::vector<std::uint32_t> name_at;
    for (const Section& s : sections) {
        name_at.push_back(static_cast<std::uint32_t>(names.size()));
        names.insert(names.end(), s.name.begin(), s.name.end());
        names.push_back(0);
    }
    // .shstrtab is named last, so its own name offset is the table size just before its name goes
    // in.
    const std::uint32_t names_name = static_cast<std::uint32_t>(names.size());
    const std::string shstrtab = ".shstrtab";
    names.insert(names.end(), shstrtab.begin(), shstrtab.end());
    names.push_back(0);

    // Contents follow the header directly, in the given order, with no alignment between sections.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> placed;  // offset, size
    for (const Section& s : sections) {
        placed.emplace_back(out.size(), s.bytes.size());
        out.insert(out.end(), s.bytes.begin(), s.bytes.end());
    }
    const std::uint64_t names_offset = out.size();
    out.insert(out.end(), names.begin(), names.end());
    while (out.size() % 8) out.push_back(0);

    // The name table was padded to a multiple of 8, so the header table starts on an 8-byte
    // boundary.
    const std::uint64_t table = out.size();
    const std::size_t count = sections.size() + 2;  // null section, ..., .shstrtab
    // Each entry is 64 bytes, and entry 0 stays all zero as the null section.
    out.resize(out.size() + 64 * count, 0);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Entry i+1 describes sections[i]: name offset at +0, type at +4, file offset at +24 and
        // size at +32. Address, flags and the other fields stay zero.
        const std::size_t h = table + 64 * (i + 1);
        put(out, h, name_at[i], 4);
        put(out, h + 4, sections[i].type, 4);
        put(out, h + 24, placed[i].first, 8);
        put(out, h + 32, placed[i].second, 8);
    }
    // The last entry describes the name table, and e_shstrndx below points at this index.
    const std::size_t h = table + 64 * (count - 1);
    put(out, h, names_name, 4);
    put(out, h + 4, 3, 4);  // SHT_STRTAB
    put(out, h + 24, names_offset, 8);
    put(out, h + 32, names.size(), 8);

    put(out, 0x28, table, 8);      // e_shoff
    put(out, 0x3A, 64, 2);         // e_shentsize
    put(out, 0x3C, count, 2);      // e_shnum
    put(out, 0x3E, count - 1, 2);  // e_shstrndx
    return out;
}

// A version block node.
struct Node {
    std::string key;
    Bytes value;
    bool text = false;
    std::vector<Node> children;

    // Lays out a 6-byte head (total length, value length, text flag), then the key and its NUL
    // padded to 4, then the value, then each child aligned to 4. The head is filled last because
    // the total is known only then. For example, key "A" with no value and no children is 6 + 2
    // padded to 8 bytes.
    Bytes bytes() const {
        Bytes out(6, 0);
        out.insert(out.end(), key.begin(), key.end());
        out.push_back(0);
        while (out.size() % 4) out.push_back(0);
        out.insert(out.end(), value.begin(), value.end());
        for (const Node& child : children) {
            while (out.size() % 4) out.push_back(0);
            const Bytes b = child.bytes();
            out.insert(out.end(), b.begin(), b.end());
        }
        put(out, 0, out.size(), 2);
        put(out, 2, value.size(), 2);
        put(out, 4, text ? 1 : 0, 2);
        return out;
    }
};

// Text values keep their terminating NUL, so the value length counts it: "1.0" gives 4.
inline Node text_node(std::string key, const std::string& value) {
    Bytes bytes(value.begin(), value.end());
    bytes.push_back(0);
    return {std::move(key), std::move(bytes), true, {}};
}

// A root with 52 bytes of fixed information, the given strings in block
// "040904E4" and, when `with_translation`, the translation 0409/04E4.
inline Bytes version_block(const std::vector<std::pair<std::string, std::string>>& strings,
                           bool with_translation = true) {
    Node table{"040904E4", {}, true, {}};
    for (const auto& [key, value] : strings) table.children.push_back(text_node(key, value));
    Bytes fixed(52, 0);
    // Only the first 4-byte field of the 52 is set, and the rest stays zero.
    put(fixed, 0, 0xFEEF04BD, 4);
    // StringFileInfo holds the single string table. VarFileInfo is appended after it only on
    // request, so tests can also build a block that lacks the translation.
    Node root{"VS_VERSION_INFO", fixed, false, {Node{"StringFileInfo", {}, true, {table}}}};
    if (with_translation)
        root.children.push_back(Node{
            "VarFileInfo", {}, true, {Node{"Translation", {0x09, 0x04, 0xE4, 0x04}, false, {}}}});
    return root.bytes();
}

// If fopen fails nothing is written, but the path is still returned.
inline std::string write_file(const std::string& name, const Bytes& bytes) {
    const std::string path = testing::TempDir() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

}  // namespace fixture
