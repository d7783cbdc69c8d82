/*
 * Resolves an append request's lpstrFiles entries into concrete files and the names they are
 * stored under. Each entry is split into a folder and a name mask. The folder is resolved against
 * lpstrDirectory, and the mask finds regular files. Each file's stored name is built from the
 * entry's path (or its bare name) and cleaned by member_path_components. A later file with the
 * same stored name replaces the earlier one, and the first entry that finds nothing is kept for
 * the caller to report.
 */
#include "files_to_add.h"

#include <sys/stat.h>

#include <algorithm>

#include "corax32_files.h"
#include "member_path.h"
#include "platform/filefind.h"
#include "platform/path.h"

namespace zipsup {
namespace {

bool has_wildcard(std::string_view text) { return text.find_first_of("*?") != std::string::npos; }

// Joins components with '/', so {"a","b"} becomes "a/b".
std::string joined(const std::vector<std::string>& components) {
    std::string name;
    for (const std::string& c : components) {
        if (!name.empty()) name += '/';
        name += c;
    }
    return name;
}

// Where an entry's files are looked for: below the request's directory,
// unless the entry is absolute.
std::string source_folder(const std::string& entry_folder, const char* directory) {
    // An entry folder that starts with a separator is used as it stands. Otherwise it is placed
    // under the request directory, which is given a trailing separator.
    if (!entry_folder.empty() && platform::is_separator(entry_folder[0])) return entry_folder;
    if (!directory || !*directory) return entry_folder;
    return platform::with_trailing_separator(platform::native_path(directory)) + entry_folder;
}

void add(FilesToAdd& result, FileToAdd file) {
    auto same = std::find_if(result.files.begin(), result.files.end(),
                             [&](const FileToAdd& f) { return f.stored_name == file.stored_name; });
    // The replacement stays at the earlier file's position in the list but carries the later
    // file's source and mode.
    if (same != result.files.end())
        *same = std::move(file);
    else
        result.files.push_back(std::move(file));
}

// The regular files an entry finds.
std::vector<platform::FoundFile> found_files(const std::string& folder, const std::string& mask) {
    if (has_wildcard(mask)) {
        std::vector<platform::FoundFile> found = platform::find_files(folder + mask, 0);
        // Of the wildcard search results, only those carrying FA_ARCH are kept.
        std::erase_if(found, [](const auto& f) { return !(f.attributes & platform::FA_ARCH); });
        return found;
    }
    struct stat st;
    const std::string path = folder + mask;
    // An entry ending in a separator leaves an empty mask and finds nothing, as does a path that
    // is missing or is not a regular file.
    if (mask.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    // A single result whose name is the mask exactly as the entry gave it.
    return {{mask, platform::FA_ARCH, static_cast<std::int64_t>(st.st_size),
             static_cast<std::int64_t>(st.st_mtime)}};
}

unsigned permission_bits(const std::string& path) {
    struct stat st;
    // 0644 is used when the file can no longer be examined.
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0644;
}

}  // namespace

FilesToAdd files_to_add(const char* files, const char* directory, bool no_paths) {
    FilesToAdd result;
    // A null lpstrFiles is treated as "*.*".
    for (const std::string& entry : cx_split_files(files ? files : "*.*")) {
        const std::string native = platform::native_path(entry);
        const std::size_t name_at = platform::file_name_offset(native);
        const std::string entry_folder = native.substr(0, name_at);
        const std::string folder = source_folder(entry_folder, directory);
        const std::vector<platform::FoundFile> found = found_files(folder, native.substr(name_at));
        // Only the first entry that finds nothing is recorded.
        if (found.empty() && result.missing.empty()) result.missing = entry;
        for (const platform::FoundFile& f : found) {
            FileToAdd file;
            file.source = {folder + f.name, static_cast<std::uint64_t>(f.size),
                           static_cast<std::time_t>(f.mtime)};
            file.stored_name =
                joined(member_path_components(no_paths ? f.name : entry_folder + f.name));
            file.mode = permission_bits(file.source.path);
            // A name that loses every component during cleaning is not added.
            if (!file.stored_name.empty()) add(result, std::move(file));
        }
    }
    return result;
}

}  // namespace zipsup
