#pragma once
// Fixtures of the extraction tests: SZDD files, ARC archives made with the
// ARC module through CxAppend, and a look into the member folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "corax32.h"
#include "platform/msgbox.h"
#include "platform/tempfile.h"
#include "test_dir.h"

extern std::vector<platform::MessageBoxCall>* recorded_boxes;

namespace extract_test {

// `content` as an SZDD file of literals only (a flag byte 0xFF before every
// eight bytes), with `last_char` as the name's missing character.
inline std::string SzddOf(const std::string& content, char last_char) {
    std::string out = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33', 'A', last_char};
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((content.size() >> (8 * i)) & 0xFF));
    for (std::size_t at = 0; at < content.size(); at += 8) {
        out.push_back('\xFF');
        out += content.substr(at, 8);
    }
    return out;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An ARC archive at `archive` holding `members` (name, bytes), made by the
// ARC module.
inline void MakeArc(const TestDir& dir, const std::string& archive,
                    const std::vector<std::pair<std::string, std::string>>& members) {
    const std::string source = dir.path() + "arc-source";
    std::filesystem::remove_all(source);
    std::filesystem::create_directories(source);
    std::string names;
    for (const auto& [name, bytes] : members) {
        std::ofstream(source + "/" + name, std::ios::binary) << bytes;
        names += (names.empty() ? "" : " ") + name;
    }
    ArchiveRequest r{};
    r.dwSize = sizeof r;
    r.lpstrArchive = archive.c_str();
    r.lpstrFiles = names.c_str();
    r.lpstrDirectory = source.c_str();
    r.dwFlags = ARF_NOPATHS;
    ASSERT_EQ(CxAppend(&r), CX_OK) << archive;
}

// This process's folder of member folders.
inline std::string ProcessFolder() {
    return platform::temp_directory() + "tolvane32-" + std::to_string(getpid());
}

// Every file under the process's folder, as paths relative to it.
inline std::vector<std::string> FilesInMemberFolders() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ProcessFolder(), ec))
        if (!entry.is_directory())
            files.push_back(std::filesystem::relative(entry.path(), ProcessFolder()).string());
    std::sort(files.begin(), files.end());
    return files;
}

// Folders directly in the process's folder.
inline int MemberFolderCount() {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ProcessFolder(), ec))
        n += entry.is_directory() ? 1 : 0;
    return n;
}

}  // namespace extract_test
