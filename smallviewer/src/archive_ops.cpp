/*
 * Runs the viewer's list, extract, delete and append calls against the corax32 library. Each call
 * fills its own zero-initialised ArchiveRequest; extract, delete and append start from
 * short_request, while listing leaves dwSize at zero. Every result passes through shown, which
 * hands a failure to CxErrMsg before the code is returned.
 */
#include "archive_ops.h"

#include "corax32.h"
#include "corax32_files.h"
#include "corax32_list.h"

namespace brisk {
namespace {

// Extract, append and delete declare 4 bytes, so that no support module
// makes progress calls; no callback is given.
constexpr DWORD kShortRequestSize = 4;

// The request only borrows `archive`'s characters, so it is valid only while the caller's string
// lives.
ArchiveRequest short_request(HWND owner, const std::string& archive) {
    ArchiveRequest request{};
    request.dwSize = kShortRequestSize;
    request.hWnd = owner;
    request.lpstrArchive = archive.c_str();
    request.dwFlags = ARF_NOPATHS;
    return request;
}

// CxErrMsg gets the failed request as it stood; CX_OK comes back without a message.
int shown(int result, ArchiveRequest& request) {
    if (result != CX_OK) CxErrMsg(result, &request);
    return result;
}

}  // namespace

std::optional<std::string> list_archive(HWND owner, const std::string& archive) {
    ArchiveRequest request{};
    request.hWnd = owner;
    request.lpstrArchive = archive.c_str();
    std::string listing;
    if (shown(cx_list_whole(&request, &listing), request) != CX_OK) return std::nullopt;
    return listing;
}

int extract_member(HWND owner, const std::string& archive, const std::string& member,
                   const std::string& directory) {
    ArchiveRequest request = short_request(owner, archive);
    // `files` must outlive the CxExtract call, since lpstrFiles points into it.
    const std::string files = cx_join_files({member});
    request.lpstrFiles = files.c_str();
    request.lpstrDirectory = directory.c_str();
    return shown(CxExtract(&request), request);
}

int delete_member(HWND owner, const std::string& archive, const std::string& member) {
    ArchiveRequest request = short_request(owner, archive);
    const std::string files = cx_join_files({member});
    request.lpstrFiles = files.c_str();
    return shown(CxDelete(&request), request);
}

int append_files(HWND owner, const std::string& archive, const std::string& files) {
    ArchiveRequest request = short_request(owner, archive);
    request.lpstrFiles = files.c_str();
    return shown(CxAppend(&request), request);
}

}  // namespace brisk
