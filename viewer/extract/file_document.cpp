/*
 * Opens an archive member by extracting it with ExtractToTemp into a private folder and opening
 * that copy as a plain file document. The copy's path stays in TempPath and goes through
 * DeleteMemberCopy on a successful Close and in the destructor.
 */
#include "file_document.h"

#include <optional>

#include "extract_to_temp.h"
#include "member_folder.h"
#include "platform/ui/wait_cursor.h"

TLZHFileDocument::~TLZHFileDocument() {
    TLZHFileDocument::Close();
    DeleteTempCopy();
}

bool TLZHFileDocument::Open(int mode, const char* path) {
    TDocument* parent = GetParentDoc();
    if (!parent) return TFileDocument::Open(mode, path);
    // Without a path the member is the one this document holds (its path
    // names the copy once one is open).
    const std::string member = path ? std::string(path) : !member_.empty() ? member_ : GetDocPath();
    bool opened = false;
    {
        const platform::ui::WaitCursor wait;
        const std::optional<std::string> copy =
            tolvane::ExtractToTemp(parent->GetDocPath(), member);
        if (copy) {
            // The old copy is deleted only after a new one exists, so a failed reopen keeps the
            // copy the document already had.
            DeleteTempCopy();
            TempPath = *copy;
            member_ = member;
            opened = TFileDocument::Open(mode, TempPath.c_str());
        }
    }
    SetTitle((member + " in " + parent->GetTitle()).c_str());
    return opened;
}

bool TLZHFileDocument::Close() {
    const bool closed = TFileDocument::Close();
    if (closed) DeleteTempCopy();
    return closed;
}

void TLZHFileDocument::DeleteTempCopy() {
    if (TempPath.empty()) return;
    tolvane::DeleteMemberCopy(TempPath);
    TempPath.clear();
}
