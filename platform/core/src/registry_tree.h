#pragma once
// The keys of the registry files, read into one ordered list.
#include <string>
#include <utility>
#include <vector>

namespace platform::registry {

struct Key {
    std::string path;  // "HKEY_LOCAL_MACHINE\Software\..."
    std::vector<std::pair<std::string, std::string>> values;
};

struct Tree {
    std::vector<Key> keys;  // in the order of the files and of their sections
};

// Reads the files in order; files that cannot be read add nothing. A key
// already read from an earlier file keeps that file's values.
Tree load_tree(const std::vector<std::string>& files);

// Whether `path` is `key` or lies below it.
bool is_at_or_below(std::string_view path, std::string_view key);

}  // namespace platform::registry
