// A fake LZH support module for the viewer's tests. The "archive" is a text
// file holding its listing rows. Every call appends one line
// "<operation>|<dwSize>|<dwFlags>|<files>|<directory>" to $BRISK_FAKE_LOG
// and returns $BRISK_FAKE_RESULT (0 when unset) without doing anything
// else when that is not 0. List copies the file into the listing; Extract
// writes the member into the directory (see LZHExtract); Delete drops the member's rows;
// Append adds one row per path of the file list.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "corax32.h"
#include "corax32_files.h"

namespace {

std::string text_or(const char* s, const char* fallback) { return s ? s : fallback; }

int record(const char* operation, const ArchiveRequest* r) {
    if (const char* log = std::getenv("BRISK_FAKE_LOG")) {
        std::ofstream out(log, std::ios::app);
        out << operation << '|' << r->dwSize << '|' << r->dwFlags << '|'
            << text_or(r->lpstrFiles, "(null)") << '|' << text_or(r->lpstrDirectory, "(null)")
            << '\n';
    }
    const char* result = std::getenv("BRISK_FAKE_RESULT");
    return result ? std::atoi(result) : 0;
}

std::string read_all(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string row_for(const std::string& name) {
    return name + "\t10\t5\t50%\t01.02.99\t12:34\t\t\n";
}

}  // namespace

CORAX_API int LZHList(ArchiveRequest* r) {
    if (int result = record("List", r)) return result;
    // The file's rows, as many whole ones as the caller's buffer holds.
    const std::string text = read_all(r->lpstrArchive);
    std::size_t fitting = std::min(text.size(), cx_listing_capacity(r) - 1);
    if (fitting < text.size()) {
        const std::size_t last_break =
            fitting == 0 ? std::string::npos : text.rfind('\n', fitting - 1);
        fitting = last_break == std::string::npos ? 0 : last_break + 1;
    }
    std::memcpy(r->lpstrListing, text.data(), fitting);
    r->lpstrListing[fitting] = '\0';
    cx_set_listing_needed(r, text.size() + 1);
    return 0;
}

CORAX_API int LZHExtract(ArchiveRequest* r) {
    if (int result = record("Extract", r)) return result;
    // $BRISK_FAKE_EXTRACT: "paths" keeps the member's folders, "base" writes
    // its base name, "none" writes nothing; unset: the name as given.
    const std::string how = text_or(std::getenv("BRISK_FAKE_EXTRACT"), "");
    const std::vector<std::string> files = cx_split_files(r->lpstrFiles);
    if (files.size() != 1) return 2027;
    const std::string& member = files.front();
    std::string target = std::string(r->lpstrDirectory) + "/";
    if (how == "none") return 0;
    if (how == "base") {
        target += member.substr(member.find_last_of("/\\") + 1);
    } else {
        target += member;
        if (how == "paths")
            std::filesystem::create_directories(target.substr(0, target.rfind('/')));
    }
    std::ofstream(target) << "extracted\n";
    return 0;
}

CORAX_API int LZHDelete(ArchiveRequest* r) {
    if (int result = record("Delete", r)) return result;
    const std::vector<std::string> files = cx_split_files(r->lpstrFiles);
    if (files.size() != 1) return 2027;
    const std::string& gone = files.front();
    std::istringstream in(read_all(r->lpstrArchive));
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.substr(0, line.find('\t')) != gone) kept += line + "\n";
    std::ofstream(r->lpstrArchive, std::ios::binary) << kept;
    return 0;
}

CORAX_API int LZHAppend(ArchiveRequest* r) {
    if (int result = record("Append", r)) return result;
    std::ofstream out(r->lpstrArchive, std::ios::binary | std::ios::app);
    for (const std::string& path : cx_split_files(r->lpstrFiles))
        out << row_for(path.substr(path.rfind('/') + 1));
    return 0;
}
