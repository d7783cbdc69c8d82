#pragma once
// The document of an archive list: the archive's whole listing text, asked
// once from the archive library when the document opens. An archive that is
// itself a member of another archive (the document has a parent) is first
// extracted into a temporary copy, which is listed, changed by Delete and
// Add Files, and deleted when the document closes; the outer archive stays
// as it is.
#include <memory>
#include <optional>
#include <string>

#include "corax32.h"
#include "platform/framework/document.h"

class TLZHListDocument : public TDocument {
public:
    explicit TLZHListDocument(TDocument* parent = nullptr);
    // Deletes a temporary copy that Close did not (a document discarded
    // after a failed open is destroyed without being closed).
    ~TLZHListDocument() override;

    // Lists the archive at `path` (or the document's path). Without a parent
    // the title is the path as given; with one the member is extracted from
    // the parent's archive first and the title is "<member> in <parent's
    // title>". True when the archive library listed it.
    bool Open(int mode, const char* path = nullptr) override;
    // Closes the child documents, then drops the listing and deletes the
    // temporary copy.
    bool Close() override;
    // Open while the listing is held or a stream over it lives.
    bool IsOpen() const override;
    // A new stream over its own copy of the listing; nullptr without one.
    std::unique_ptr<TInStream> InStream(int mode) override;

    const std::optional<std::string>& GetTempPath() const { return temp_path_; }
    // The type (CXT_*) of the archive listed last; CXT_NONE before.
    int GetArchiveType() const { return archive_type_; }

private:
    // The archive to list: the member extracted from the parent's archive
    // (nullopt when that fails), or `path` itself without a parent.
    std::optional<std::string> ArchiveToList(const std::string& path);
    void DeleteTempCopy();

    std::optional<std::string> listing_;
    std::optional<std::string> temp_path_;
    int archive_type_ = CXT_NONE;
};
