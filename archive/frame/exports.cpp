// The exported archive operations, their Direct forms and CxErrMsg.
#include "corax32.h"
#include "dispatch/dispatch.h"
#include "frame/guard.h"
#include "frame/messages.h"
#include "platform/msgbox.h"

namespace {

// Each of the four exported operations runs through this one wrapper: corax::guarded_operation
// around dispatch_operation, with the operation name as the key the dispatcher gets.
int dispatch_guarded(ArchiveRequest* request, const char* operation) {
    return corax::guarded_operation([&] { return corax::dispatch_operation(request, operation); });
}

// Value-initialization zeroes every field not set here, and a dwSize of 136 exceeds
// CX_PROGRESS_SIZE (78) and covers both listing fields, so a Direct call gets progress calls, its
// dwListingSize of 0 reads as CX_LISTING_SIZE, and dwListingNeeded gets written back.
ArchiveRequest direct_request(HWND hWnd, const char* archive, const char* files, DWORD flags,
                              ArchiveCallback callback) {
    ArchiveRequest request{};
    request.dwSize = sizeof(ArchiveRequest);
    request.hWnd = hWnd;
    request.lpstrArchive = archive;
    request.lpstrFiles = files;
    request.dwFlags = flags;
    request.lpfnCallback = callback;
    return request;
}

}  // namespace

// A null request or listing buffer is refused before any byte is written.
CORAX_API int CxList(ArchiveRequest* request) {
    if (!request || !request->lpstrListing) return CX_ILLEGAL_PARAMETERS;
    request->lpstrListing[0] = '\0';
    // The empty listing needs its zero byte; a producer that knows the
    // field tells more.
    cx_set_listing_needed(request, 1);
    return dispatch_guarded(request, "List");
}

CORAX_API int CxExtract(ArchiveRequest* request) { return dispatch_guarded(request, "Extract"); }
CORAX_API int CxAppend(ArchiveRequest* request) { return dispatch_guarded(request, "Append"); }
CORAX_API int CxDelete(ArchiveRequest* request) { return dispatch_guarded(request, "Delete"); }

CORAX_API int CxListDirect(HWND hWnd, const char* lpstrArchive, const char* lpstrFiles,
                           char* lpstrListing, DWORD dwFlags, ArchiveCallback lpfnCallback) {
    // Only the Direct arguments are set, and the listing buffer is added after the shared builder;
    // the block lives in this stack frame for the length of the call.
    ArchiveRequest request = direct_request(hWnd, lpstrArchive, lpstrFiles, dwFlags, lpfnCallback);
    request.lpstrListing = lpstrListing;
    return CxList(&request);
}

CORAX_API int CxExtractDirect(HWND hWnd, const char* lpstrArchive, const char* lpstrDirectory,
                              const char* lpstrFiles, DWORD dwFlags, ArchiveCallback lpfnCallback) {
    ArchiveRequest request = direct_request(hWnd, lpstrArchive, lpstrFiles, dwFlags, lpfnCallback);
    request.lpstrDirectory = lpstrDirectory;
    return CxExtract(&request);
}

CORAX_API int CxAppendDirect(HWND hWnd, const char* lpstrArchive, const char* lpstrDirectory,
                             const char* lpstrFiles, DWORD dwFlags, ArchiveCallback lpfnCallback) {
    ArchiveRequest request = direct_request(hWnd, lpstrArchive, lpstrFiles, dwFlags, lpfnCallback);
    request.lpstrDirectory = lpstrDirectory;
    return CxAppend(&request);
}

CORAX_API int CxDeleteDirect(HWND hWnd, const char* lpstrArchive, const char* lpstrFiles,
                             DWORD dwFlags, ArchiveCallback lpfnCallback) {
    ArchiveRequest request = direct_request(hWnd, lpstrArchive, lpstrFiles, dwFlags, lpfnCallback);
    return CxDelete(&request);
}

CORAX_API void CxErrMsg(int code, ArchiveRequest* request) {
    // The code doubles as the message string's number; with a request, the box is owned by its
    // window and the archive name fills the template's text argument, a null name reading as
    // empty.
    corax::guarded(0, [&] {
        const int id = code;
        if (request) {
            const char* archive = request->lpstrArchive ? request->lpstrArchive : "";
            return corax::show_resource_message(request->hWnd, id, MB_ICONHAND, archive);
        }
        // With no request there is no owner window, so the box is made task-modal instead.
        return corax::show_resource_message(nullptr, id, MB_TASKMODAL | MB_ICONHAND, "");
    });
}
