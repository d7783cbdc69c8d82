// Version resources read from the ELF section of a file, and queries in them.
#include "platform/version_info.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/elf_section.h"
#include "platform/le_bytes.h"

namespace platform {
namespace {

constexpr std::size_t kNodeHeader = 6;
constexpr std::size_t kMaxBlock = 0xFFFF;  // wLength is 16 bits
constexpr std::string_view kRootKey = "VS_VERSION_INFO";

std::size_t align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// One node of the version tree, held as offsets into the block. The node starts with a 16-bit
// length, value length and type, followed by a zero-ended key padded to 4 bytes, then the value
// padded to 4 bytes, then child nodes up to end.
struct Node {
    std::size_t end;  // one past the node's last byte
    std::string_view key;
    std::uint16_t value_length;
    std::uint16_t type;  // 1 text, 0 binary
    std::size_t value;   // offset of the value
    std::size_t children;
};

// The node at `start`, which must end by `limit` (limit <= block size).
std::optional<Node> read_node(std::span<const std::uint8_t> block, std::size_t start,
                              std::size_t limit) {
    // limit keeps a child from reaching past its parent. A length below the 6-byte header, or one
    // that runs past limit, is refused.
    if (start > limit || limit - start < kNodeHeader) return std::nullopt;
    const std::size_t length = load_u16(block.data() + start);
    if (length < kNodeHeader || length > limit - start) return std::nullopt;
    Node node{};
    node.end = start + length;
    node.value_length = load_u16(block.data() + start + 2);
    node.type = load_u16(block.data() + start + 4);
    const auto* key = block.data() + start + kNodeHeader;
    // The key must end with a zero inside the node.
    const void* nul = std::memchr(key, 0, node.end - (start + kNodeHeader));
    if (!nul) return std::nullopt;
    node.key = {reinterpret_cast<const char*>(key),
                static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - key)};
    // For a node at 0 with the 15-character key "VS_VERSION_INFO", the value starts at align4(0 +
    // 6 + 16) = 24.
    node.value = align4(start + kNodeHeader + node.key.size() + 1);
    if (node.value > node.end || node.value_length > node.end - node.value) return std::nullopt;
    // Children start after the value padded to 4 bytes, but never past end, so a value that ends
    // at end leaves no room for children.
    node.children = std::min(align4(node.value + node.value_length), node.end);
    return node;
}

bool same_key(std::string_view a, std::string_view b) {
    // Keys compare with ASCII letters case-folded, so "stringfileinfo" finds "StringFileInfo".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
               return lower(x) == lower(y);
           });
}

std::optional<Node> find_child(std::span<const std::uint8_t> block, const Node& parent,
                               std::string_view key) {
    for (std::size_t at = parent.children; at < parent.end;) {
        const std::optional<Node> child = read_node(block, at, parent.end);
        if (!child) return std::nullopt;
        if (same_key(child->key, key)) return child;
        // Siblings follow each other at 4-byte boundaries. A damaged child ends the search with
        // nothing found, even if a later sibling would match.
        at = align4(child->end);
    }
    return std::nullopt;
}

std::optional<Node> root_node(std::span<const std::uint8_t> block) {
    // The root may be at most 0xFFFF bytes long, all its 16-bit length allows. Its key must be
    // VS_VERSION_INFO, compared exactly and not case-folded.
    std::optional<Node> root = read_node(block, 0, std::min(block.size(), kMaxBlock));
    if (!root || root->key != kRootKey) return std::nullopt;
    return root;
}

std::optional<std::vector<std::uint8_t>> version_section(const char* path) {
    if (!path) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes =
        read_elf_section(path, kVersionSection, 1 << 20);
    // The section is kept only if its root node parses, so the later calls to root_node on it
    // cannot give nullopt.
    if (!bytes || !root_node(*bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

DWORD GetFileVersionInfoSize(const char* path) {
    const std::optional<std::vector<std::uint8_t>> bytes = version_section(path);
    // The size reported is the root's length, which may be less than the whole section.
    return bytes ? static_cast<DWORD>(root_node(*bytes)->end) : 0;
}

BOOL GetFileVersionInfo(const char* path, DWORD size, void* data) {
    const std::optional<std::vector<std::uint8_t>> bytes = version_section(path);
    if (!bytes || !data || size < kNodeHeader) return FALSE_;
    // A smaller buffer gets a cut copy whose first 16 bits are rewritten to the copied length, so
    // VerQueryValue reads no further than what was copied. With a 100-byte root and a size of 40,
    // 40 bytes are copied and the length becomes 40.
    const std::size_t length = std::min<std::size_t>(root_node(*bytes)->end, size);
    auto* out = static_cast<std::uint8_t*>(data);
    std::memcpy(out, bytes->data(), length);
    store_u16(out, static_cast<std::uint16_t>(length));
    return TRUE_;
}

BOOL query_version_value(std::span<const std::uint8_t> block, const char* sub_block,
                         std::size_t* offset, UINT* length) {
    if (!sub_block || !offset || !length) return FALSE_;
    std::optional<Node> node = root_node(block);
    std::string_view path = sub_block;
    // The path is split at backslashes, with runs of backslashes counting as one, so "\\A\\\\B"
    // visits A and then B. An empty path or one of backslashes only names the root itself.
    while (node && !path.empty()) {
        const std::size_t start = path.find_first_not_of('\\');
        if (start == std::string_view::npos) break;
        path.remove_prefix(start);
        const std::size_t end = path.find('\\');
        node = find_child(block, *node, path.substr(0, end));
        path.remove_prefix(end == std::string_view::npos ? path.size() : end);
    }
    // A node with an empty value is reported as not found.
    if (!node || node->value_length == 0) return FALSE_;
    // A text value must end inside its value.
    if (node->type == 1 && !std::memchr(block.data() + node->value, 0, node->value_length))
        return FALSE_;
    *offset = node->value;
    *length = node->value_length;
    return TRUE_;
}

BOOL VerQueryValue(const void* block, const char* sub_block, void** pointer, UINT* length) {
    if (!block || !pointer || !length) return FALSE_;
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    // The block's size comes from its own first 16 bits, as GetFileVersionInfo wrote them. The
    // pointer returned points into the caller's block.
    const std::size_t size = load_u16(bytes);
    std::size_t offset = 0;
    if (!query_version_value({bytes, size}, sub_block, &offset, length)) return FALSE_;
    *pointer = const_cast<std::uint8_t*>(bytes) + offset;
    return TRUE_;
}

}  // namespace platform
