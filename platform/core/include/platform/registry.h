#pragma once
// The system registry, read only. Keys and values live in registry files of
// one section per key path ("[HKEY_LOCAL_MACHINE\Software\...]") with one
// "Name=Value" line per string value. The files are the file
// $REGISTRY_INI alone when that is set; otherwise
// $XDG_CONFIG_HOME/tolvane/registry.ini (the user's) followed by the
// registry.ini an installation puts under share/tolvane/. A key present in
// two files is the first file's. Key and value names compare without case. A value
// starting with "./" or "../" is a path relative to the folder of its file.
// The files are read when a key below a root is opened; keys opened from
// that one share what was read.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/types.h"

struct HKEY__;
using HKEY = HKEY__*;

// The one root key the registry files describe.
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;

constexpr DWORD REG_SZ = 1;
constexpr DWORD KEY_READ = 0x20019;

extern "C" {
// Opens `subKey` below `key` (a root or an open key); close it with
// RegCloseKey. ERROR_FILE_NOT_FOUND when no such key exists.
PLATFORM_API LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD access,
                                HKEY* result);
// The name of the subkey at `index` (registry order) into `name`, which
// holds `size` characters with the terminating zero: ERROR_MORE_DATA when
// it does not fit (nothing is cut), ERROR_NO_MORE_ITEMS past the last.
PLATFORM_API LONG RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD size);
// A string value with its terminating zero into `data` of `*size` bytes;
// `*size` receives the bytes needed. ERROR_MORE_DATA when it does not fit
// (nothing is copied), ERROR_FILE_NOT_FOUND when there is no such value.
PLATFORM_API LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type,
                                   BYTE* data, DWORD* size);
PLATFORM_API LONG RegCloseKey(HKEY key);
}

namespace platform {

// The registry files in the order they are read, from the environment and
// the installed tree; files that do not exist are listed too.
PLATFORM_API std::vector<std::string> registry_files();

}  // namespace platform
