// Registry files: "[key path]" sections of "Name=Value" lines, '#' and ';'
// starting comments. Values keep their text but for blanks around them and
// one pair of quotes around all of it.
#include "registry_tree.h"

#include <optional>

#include "ini_text.h"
#include "platform/key_file.h"
#include "platform/path.h"

namespace platform::registry {
namespace {

using ini::same_name;
using ini::trim;
using ini::without_quotes;

constexpr std::size_t kMaxFileBytes = 1 << 20;

std::string_view without_outer_separators(std::string_view path) {
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return path;
}

// A value naming a file beside the registry file.
std::string resolved(std::string_view value, const std::string& folder) {
    if (value.starts_with("./") || value.starts_with("../")) return folder + std::string(value);
    return std::string(value);
}

// The index of the key with `path` from `from` on, or -1.
long find_key(const std::vector<Key>& keys, std::string_view path, std::size_t from = 0) {
    for (std::size_t i = from; i < keys.size(); ++i)
        if (same_name(keys[i].path, path)) return static_cast<long>(i);
    return -1;
}

void add_value(Key& key, std::string_view name, std::string value) {
    for (const auto& [existing, _] : key.values)
        if (same_name(existing, name)) return;
    key.values.emplace_back(std::string(name), std::move(value));
}

// Adds the sections of one file: a section repeated in the file adds to
// its key, while a key of an earlier file is left alone.
void add_file(Tree& tree, std::string_view text, const std::string& folder) {
    const std::size_t first_new = tree.keys.size();
    Key* current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        // No name or value of the registry holds a zero character: a line
        // with one is not taken, and a section of such a name takes no
        // values.
        if (line.find('\0') != std::string_view::npos) {
            if (line.front() == '[') current = nullptr;
            continue;
        }
        if (line.front() == '[') {
            std::size_t close = line.rfind(']');
            current = nullptr;
            if (close == std::string_view::npos) continue;
            std::string_view path = without_outer_separators(trim(line.substr(1, close - 1)));
            if (path.empty()) continue;
            if (find_key(tree.keys, path) < 0) tree.keys.push_back(Key{std::string(path), {}});
            // A key of an earlier file is not added to; one of this file is.
            long own = find_key(tree.keys, path, first_new);
            current = own < 0 ? nullptr : &tree.keys[static_cast<std::size_t>(own)];
            continue;
        }
        std::size_t equals = line.find('=');
        if (!current || equals == std::string_view::npos) continue;
        std::string_view name = trim(line.substr(0, equals));
        if (name.empty()) continue;
        add_value(*current, name, resolved(without_quotes(trim(line.substr(equals + 1))), folder));
    }
}

}  // namespace

bool is_at_or_below(std::string_view path, std::string_view key) {
    if (path.size() < key.size() || !same_name(path.substr(0, key.size()), key)) return false;
    return path.size() == key.size() || path[key.size()] == '\\';
}

Tree load_tree(const std::vector<std::string>& files) {
    Tree tree;
    for (const std::string& file : files) {
        // Only regular files: a pipe or a device named here would block or
        // never end.
        if (!regular_file_exists(file)) continue;
        std::optional<std::string> text = read_text_file(file, kMaxFileBytes);
        if (!text) continue;
        add_file(tree, *text, file.substr(0, file_name_offset(file)));
    }
    return tree;
}

}  // namespace platform::registry
