// Feeds arbitrary bytes as a registry file and walks every key of it:
// subkeys with buffers too small and large enough, and values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/registry.h"
#include "scratch_folder.h"

namespace {

// Reads three values of the key, then visits each subkey in turn, opening and closing it around a
// recursive call.
void walk(HKEY key, int depth) {
    char name[300];
    BYTE value[300];
    for (const char* value_name : {"", "Name", "Path"}) {
        // The size is set again on every pass, because the call may overwrite it with the length
        // of the value it found.
        DWORD size = sizeof value;
        RegQueryValueExA(key, value_name, nullptr, nullptr, value, &size);
    }
    // Keys deeper than depth 6 still have their values read, but their subkeys are not listed,
    // which bounds recursion on deeply nested input.
    if (depth > 6) return;
    // The 10-byte buffer tests the too-small case; the loop stops only on ERROR_NO_MORE_ITEMS, so
    // any other result moves on to the next index.
    for (DWORD i = 0; RegEnumKeyA(key, i, name, 10) != ERROR_NO_MORE_ITEMS; ++i) {
        if (RegEnumKeyA(key, i, name, sizeof name) != ERROR_SUCCESS) continue;
        HKEY sub = nullptr;
        // A name that enumeration reported with success must open as a subkey, or the run aborts.
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) std::abort();
        walk(sub, depth + 1);
        RegCloseKey(sub);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFolder folder("fuzz-registry-");
    static const std::string file = folder.path() + "registry.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The registry reads the file named by this variable, which is rewritten with every input.
    setenv("REGISTRY_INI", file.c_str(), 1);
    HKEY root = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &root) == ERROR_SUCCESS) {
        walk(root, 0);
        RegCloseKey(root);
    }
    return 0;
}
