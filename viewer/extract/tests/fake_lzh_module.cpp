// A fake LZH support module for the extraction tests. The "archive" is a
// file whose bytes are the one member's bytes. Extract appends one line
// "<dwSize>|<hWnd>|<dwFlags>|<files>|<directory>|<callback>|<hWndProgress>"
// to $EXTRACT_FAKE_LOG, reports the member to the callback (codes 1, 2, 3)
// and, unless $EXTRACT_FAKE_RESULT is set to a result code, writes the
// member named by the file list's one entry into the directory under its
// last name component, as a module asked for no paths does.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "corax32.h"
#include "corax32_files.h"

namespace {

std::string text_or(const char* s) { return s ? s : "(null)"; }

void record(const ArchiveRequest* r) {
    const char* log = std::getenv("EXTRACT_FAKE_LOG");
    if (!log) return;
    std::ofstream out(log, std::ios::app);
    out << r->dwSize << '|' << r->hWnd << '|' << r->dwFlags << '|' << text_or(r->lpstrFiles) << '|'
        << text_or(r->lpstrDirectory) << '|' << reinterpret_cast<void*>(r->lpfnCallback) << '|'
        << r->hWndProgress << '\n';
}

}  // namespace

CORAX_API int LZHList(ArchiveRequest* r) {
    if (r->lpstrListing) r->lpstrListing[0] = '\0';
    return 0;
}

CORAX_API int LZHExtract(ArchiveRequest* r) {
    record(r);
    if (!r->lpstrFiles || !r->lpstrDirectory) return CX_ILLEGAL_PARAMETERS;
    if (r->lpfnCallback) {
        r->lpfnCallback(CXCB_POLL, nullptr);
        r->lpstrCurrentFile = r->lpstrFiles;
        r->lpfnCallback(CXCB_FILE, r);
        r->nPercent = 100;
        r->lpfnCallback(CXCB_PERCENT, r);
    }
    if (const char* result = std::getenv("EXTRACT_FAKE_RESULT")) return std::atoi(result);
    const std::vector<std::string> files = cx_split_files(r->lpstrFiles);
    if (files.size() != 1) return CX_FILE_NOT_FOUND;
    const std::string& member = files.front();
    const std::size_t slash = member.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? member : member.substr(slash + 1);
    std::ifstream in(r->lpstrArchive, std::ios::binary);
    std::ofstream out(std::string(r->lpstrDirectory) + "/" + name, std::ios::binary);
    out << in.rdbuf();
    return 0;
}
