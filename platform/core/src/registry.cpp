// The read-only registry over the registry files: open keys are handles to
// a key path and the tree read when the first key below the root was opened.
#include "platform/registry.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "ini_text.h"
#include "platform/path.h"
#include "registry_tree.h"
#include "user_config.h"

namespace {

using platform::registry::Tree;

constexpr const char* kRootName = "HKEY_LOCAL_MACHINE";

// What a handle points to: the shared tree, the key's full path starting with the root name, and
// its subkey names, taken once at open time so that RegEnumKeyA indexes a fixed list.
struct OpenKey {
    std::shared_ptr<const Tree> tree;
    std::string path;
    std::vector<std::string> subkeys;  // names, in registry order
};

// The keys handed out, so that a stale or foreign handle is refused.
struct OpenKeys {
    std::mutex lock;
    std::set<const OpenKey*> keys;
};

OpenKeys& open_keys() {
    static OpenKeys* keys = new OpenKeys;  // outlives every static user
    return *keys;
}

// A handle is turned back into its OpenKey only while it is in the set. A closed or never issued
// handle gives nullptr, and the callers then return ERROR_INVALID_HANDLE.
OpenKey* key_of(HKEY handle) {
    auto* key = reinterpret_cast<OpenKey*>(handle);
    std::lock_guard guard(open_keys().lock);
    return open_keys().keys.contains(key) ? key : nullptr;
}

// Backslashes at both ends of sub are dropped, so joined("HKEY_LOCAL_MACHINE", "\\Software\\")
// gives "HKEY_LOCAL_MACHINE\\Software". An empty sub leaves path unchanged.
std::string joined(const std::string& path, std::string_view sub) {
    while (!sub.empty() && sub.front() == '\\') sub.remove_prefix(1);
    while (!sub.empty() && sub.back() == '\\') sub.remove_suffix(1);
    return sub.empty() ? path : path + "\\" + std::string(sub);
}

// The immediate subkeys of `path`, each once, in the order first seen.
std::vector<std::string> subkeys_of(const Tree& tree, const std::string& path) {
    std::vector<std::string> names;
    for (const platform::registry::Key& key : tree.keys) {
        // Only keys strictly below path count. The size check makes the substr at path.size() + 1
        // start past the separator: for path "A\\B" and key "A\\B\\C\\D", rest is "C\\D" and the
        // name is "C".
        if (key.path.size() <= path.size() || !platform::registry::is_at_or_below(key.path, path))
            continue;
        std::string_view rest = std::string_view(key.path).substr(path.size() + 1);
        std::string_view name = rest.substr(0, rest.find('\\'));
        bool seen = false;
        // Names are compared by same_name, so spellings it treats as equal give a single entry
        // with the first spelling seen.
        for (const std::string& n : names) seen = seen || platform::ini::same_name(n, name);
        if (!seen && !name.empty()) names.emplace_back(name);
    }
    return names;
}

// A path exists when any key lies at or below it, so an intermediate key with no section of its
// own can still be opened.
bool exists(const Tree& tree, const std::string& path) {
    for (const platform::registry::Key& key : tree.keys)
        if (platform::registry::is_at_or_below(key.path, path)) return true;
    return false;
}

// Only a key whose whole path matches by same_name is searched, and the first such key holding the
// name gives the value.
const std::string* value_of(const Tree& tree, const std::string& path, std::string_view name) {
    for (const platform::registry::Key& key : tree.keys) {
        if (!platform::ini::same_name(key.path, path)) continue;
        for (const auto& [value_name, value] : key.values)
            if (platform::ini::same_name(value_name, name)) return &value;
    }
    return nullptr;
}

}  // namespace

namespace platform {

std::vector<std::string> registry_files() {
    // When REGISTRY_INI is set and not empty, it replaces the whole default list. It is split at
    // colons and empty pieces are dropped: "a::b:" gives "a" and "b". The loop runs while at <=
    // size, so a last piece without a colon is still taken.
    if (const char* variable = std::getenv("REGISTRY_INI"); variable && *variable) {
        const std::string list = variable;
        std::vector<std::string> files;
        for (std::size_t at = 0; at <= list.size();) {
            std::size_t colon = std::min(list.find(':', at), list.size());
            if (colon > at) files.push_back(list.substr(at, colon - at));
            at = colon + 1;
        }
        return files;
    }
    std::vector<std::string> files{user_config_file("registry.ini")};
    // The installed tree's file, seen from this library wherever the tree
    // lies, then under the configured prefix.
    Dl_info info{};
    // dladdr on this function's address finds the shared object that holds it. That object's
    // folder joined with TOLVANE_LIB_TO_REGISTRY gives the second file. The order is the user's
    // file, then that one, then TOLVANE_REGISTRY_FILE, and because load_tree keeps an earlier
    // file's keys, the user's file wins.
    if (dladdr(reinterpret_cast<const void*>(&registry_files), &info) && info.dli_fname) {
        std::string library = info.dli_fname;
        files.push_back(library.substr(0, file_name_offset(library)) + TOLVANE_LIB_TO_REGISTRY);
    }
    files.emplace_back(TOLVANE_REGISTRY_FILE);
    return files;
}

}  // namespace platform

extern "C" {

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, DWORD, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::shared_ptr<const Tree> tree;
    std::string path;
    // Opening from HKEY_LOCAL_MACHINE reads every registry file again. Keys opened below a handle
    // share its tree through the shared_ptr, so they see one snapshot even if the files change
    // later.
    if (key == HKEY_LOCAL_MACHINE) {
        tree =
            std::make_shared<const Tree>(platform::registry::load_tree(platform::registry_files()));
        path = kRootName;
    } else if (const OpenKey* parent = key_of(key)) {
        tree = parent->tree;
        path = parent->path;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    // A null subKey reopens the parent's own path as a new handle.
    path = joined(path, subKey ? subKey : "");
    if (!exists(*tree, path)) return ERROR_FILE_NOT_FOUND;
    // The handle is the OpenKey's address. It is put in the set before it is returned so that
    // key_of accepts it, and RegCloseKey frees it.
    auto* opened = new OpenKey{tree, path, subkeys_of(*tree, path)};
    {
        std::lock_guard guard(open_keys().lock);
        open_keys().keys.insert(opened);
    }
    *result = reinterpret_cast<HKEY>(opened);
    return ERROR_SUCCESS;
}

LONG RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD size) {
    const OpenKey* k = key_of(key);
    if (!k) return ERROR_INVALID_HANDLE;
    if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& subkey = k->subkeys[index];
    // size counts the terminating zero, so a 5-character name needs a size of at least 6. With
    // less room the call gives ERROR_MORE_DATA and leaves name untouched.
    if (!name || subkey.size() >= size) return ERROR_MORE_DATA;
    std::memcpy(name, subkey.c_str(), subkey.size() + 1);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* size) {
    const OpenKey* k = key_of(key);
    if (!k) return ERROR_INVALID_HANDLE;
    const std::string* value = value_of(*k->tree, k->path, valueName ? valueName : "");
    if (!value) return ERROR_FILE_NOT_FOUND;
    // Every value is reported as REG_SZ text.
    if (type) *type = REG_SZ;
    const std::size_t needed = value->size() + 1;
    // Without size, only a bare existence query (null data) succeeds. With size, *size is always
    // set to the bytes needed including the zero, even when data is null or too small: for "abc"
    // needed is 4, and a room of 3 gives ERROR_MORE_DATA with *size set to 4.
    if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD room = *size;
    *size = static_cast<DWORD>(needed);
    if (!data) return ERROR_SUCCESS;
    if (needed > room) return ERROR_MORE_DATA;
    std::memcpy(data, value->c_str(), needed);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    auto* k = reinterpret_cast<OpenKey*>(key);
    {
        std::lock_guard guard(open_keys().lock);
        // Whether a handle is valid is decided by erasing it from the set under the lock. A second
        // close of the same handle therefore returns ERROR_INVALID_HANDLE and does not delete it
        // twice.
        if (!open_keys().keys.erase(k)) return ERROR_INVALID_HANDLE;
    }
    delete k;
    return ERROR_SUCCESS;
}

}  // extern "C"
