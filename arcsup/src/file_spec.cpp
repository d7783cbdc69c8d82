/*
 * Splits the file lists of append and delete requests into one directory prefix and one file mask
 * per entry.
 */
#include "file_spec.h"

#include "corax32_files.h"
#include "platform/path.h"

namespace arcsup {

FileSpec parse_file_spec(std::string_view spec, const char* base_directory) {
    FileSpec out;
    std::string directory = base_directory ? base_directory : "";
    const std::size_t name_at = platform::file_name_offset(spec);
    // A directory part in the spec replaces base_directory entirely. For "sub\*.txt" the mask is
    // "*.txt", and the part before it becomes the directory, whatever base_directory holds.
    if (name_at > 0) directory = std::string(spec.substr(0, name_at));
    if (!directory.empty()) directory = platform::with_trailing_separator(directory);
    out.directory = directory;
    out.mask = std::string(spec.substr(name_at));
    return out;
}

std::vector<FileSpec> parse_file_specs(const char* files, const char* base_directory) {
    std::vector<FileSpec> specs;
    for (const std::string& spec : cx_split_files(files ? files : "*.*"))
        specs.push_back(parse_file_spec(spec, base_directory));
    return specs;
}

bool has_wildcard(std::string_view mask) {
    return mask.find_first_of("*?") != std::string_view::npos;
}

}  // namespace arcsup
