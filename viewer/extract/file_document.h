#pragma once
// The document of a member opened from an archive: opened with a parent
// document (the archive's), it works on a copy extracted into a private
// folder, titled "<member> in <archive title>"; the copy goes when the
// document closes. Without a parent it is a plain file document.
#include <string>

#include "platform/framework/file_document.h"

class TLZHFileDocument : public TFileDocument {
public:
    explicit TLZHFileDocument(TDocument* parent = nullptr) : TFileDocument(parent) {}
    // Deletes the copy through this class's Close, whatever a derived class
    // made of Close.
    ~TLZHFileDocument() override;

    // With a parent: extracts the member `path` (or the member this document
    // holds) from the parent's file and opens the copy, which becomes the
    // document's path; the previous copy is deleted. False when the
    // extraction fails. The title is set either way.
    bool Open(int mode, const char* path = nullptr) override;
    // Closes the document, then deletes its copy and the copy's folder. A
    // close that is refused keeps the copy (the document stays open).
    bool Close() override;

    // The path of the copy this document works on; empty when none.
    const std::string& GetTempPath() const { return TempPath; }
    // The member name the copy was extracted for; empty without a parent.
    const std::string& GetMemberName() const { return member_; }

protected:
    std::string TempPath;

private:
    void DeleteTempCopy();

    std::string member_;
};
