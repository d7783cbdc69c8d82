/*
 * Implements the archive list document. Open finds the archive to list, which is a temporary
 * extract when the document has a parent, and asks the archive library for the whole listing under
 * a wait cursor. It keeps the text for the streams InStream hands out. temp_path_ is shared by
 * ArchiveToList, Close and the destructor, and DeleteTempCopy clears it after deleting, so each
 * copy is deleted once.
 */
#include "list_document.h"

#include "corax32.h"
#include "corax32_list.h"
#include "extract/extract_to_temp.h"
#include "extract/member_folder.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_handle.h"
#include "str_in_stream.h"

namespace {

// With no running application, to_hwnd is given nullptr.
HWND MainWindowHandle() {
    const TApplication* app = TApplication::Current();
    return platform::ui::to_hwnd(app ? app->GetMainWindow() : nullptr);
}

std::string MemberTitle(const std::string& member, const TDocument& parent) {
    return member + " in " + parent.GetTitle();
}

}  // namespace

TLZHListDocument::TLZHListDocument(TDocument* parent) : TDocument(parent) {}

TLZHListDocument::~TLZHListDocument() { DeleteTempCopy(); }

bool TLZHListDocument::Open(int mode, const char* path) {
    const std::string given = path ? path : GetDocPath();
    // The title is built from the path as given, before the path is replaced by a temporary
    // copy's.
    const std::string title = GetParentDoc() ? MemberTitle(given, *GetParentDoc()) : given;
    std::string listing;
    int result;
    std::string archive;
    {
        platform::ui::WaitCursor wait;
        const std::optional<std::string> to_list = ArchiveToList(given);
        // On a failed extract the title is still set, but the document path stays as it was.
        if (!to_list) {
            SetTitle(title.c_str());
            return false;
        }
        archive = *to_list;
        ArchiveRequest request{};
        request.hWnd = MainWindowHandle();
        request.lpstrArchive = archive.c_str();
        request.lpstrFiles = nullptr;
        request.dwFlags = ARF_NOPATHS;
        request.lpfnCallback = nullptr;
        result = cx_list_whole(&request, &listing);
    }
    // For a member archive the document path becomes the temporary copy, which is what the view's
    // Delete and Add Files then change.
    SetDocPath(archive.c_str());
    SetTitle(title.c_str());
    // Path and title are set even when listing fails; listing_ and archive_type_ then keep their
    // earlier values.
    if (result != CX_OK) return false;
    listing_ = std::move(listing);
    archive_type_ = CxIsArchiv(archive.c_str());
    return true;
}

std::optional<std::string> TLZHListDocument::ArchiveToList(const std::string& path) {
    const TDocument* parent = GetParentDoc();
    if (!parent) return path;
    std::optional<std::string> copy = tolvane::ExtractToTemp(parent->GetDocPath(), path);
    if (!copy) return std::nullopt;
    // A copy left from an earlier Open is deleted before the new one is remembered.
    DeleteTempCopy();
    temp_path_ = *copy;
    return copy;
}

bool TLZHListDocument::Close() {
    // When the base Close refuses, the listing and the copy both stay.
    if (!TDocument::Close()) return false;
    listing_.reset();
    DeleteTempCopy();
    return true;
}

bool TLZHListDocument::IsOpen() const { return listing_.has_value() || HasOpenStreams(); }

std::unique_ptr<TInStream> TLZHListDocument::InStream(int mode) {
    if (!listing_) return nullptr;
    return std::make_unique<TStrInStream>(*this, *listing_);
}

void TLZHListDocument::DeleteTempCopy() {
    if (!temp_path_) return;
    tolvane::DeleteMemberCopy(*temp_path_);
    temp_path_.reset();
}
