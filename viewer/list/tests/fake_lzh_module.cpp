// A fake LZH support module for the list tests: the "archive" is a text file
// holding its listing. List copies the file into the listing (as much as the
// caller's buffer takes, and says how much the whole needs); Delete drops
// the rows of the named member. Delete and Append append
// "<operation>|<files>" to $LIST_FAKE_LOG and return $LIST_FAKE_RESULT when
// it is set and not 0, doing nothing else; Append adds nothing.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "corax32.h"
#include "corax32_files.h"

namespace {

std::string read_all(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int record(const char* operation, const ArchiveRequest* r) {
    if (const char* log = std::getenv("LIST_FAKE_LOG"))
        std::ofstream(log, std::ios::app)
            << operation << '|' << (r->lpstrFiles ? r->lpstrFiles : "(null)") << '\n';
    const char* result = std::getenv("LIST_FAKE_RESULT");
    return result ? std::atoi(result) : 0;
}

}  // namespace

CORAX_API int LZHList(ArchiveRequest* r) {
    const std::string text = read_all(r->lpstrArchive);
    const std::size_t fitting = std::min(text.size(), cx_listing_capacity(r) - 1);
    std::memcpy(r->lpstrListing, text.data(), fitting);
    r->lpstrListing[fitting] = '\0';
    cx_set_listing_needed(r, text.size() + 1);
    return 0;
}

CORAX_API int LZHDelete(ArchiveRequest* r) {
    if (const int result = record("Delete", r)) return result;
    const auto files = cx_split_files(r->lpstrFiles ? r->lpstrFiles : "");
    if (files.size() != 1) return CX_FILE_NOT_FOUND;
    std::istringstream in(read_all(r->lpstrArchive));
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.substr(0, line.find('\t')) != files.front()) kept += line + "\n";
    std::ofstream(r->lpstrArchive, std::ios::binary) << kept;
    return 0;
}

CORAX_API int LZHAppend(ArchiveRequest* r) { return record("Append", r); }
