/*
 * Backs a document with a file: Open first checks that the path opens as a regular file, and
 * InStream opens a fresh stream on the current path each time.
 */
#include "platform/framework/file_document.h"

#include "platform/framework/file_in_stream.h"

bool TFileDocument::Open(int mode, const char* path) {
    const std::string file = path ? path : GetDocPath();
    TFileInStream probe(*this, file);
    if (!probe.IsOpen()) return false;
    // Only an open that succeeds changes the path and title.
    if (path && GetDocPath() != path) SetDocPath(path);
    return TDocument::Open(mode, nullptr);
}

std::unique_ptr<TInStream> TFileDocument::InStream(int mode) {
    auto stream = std::make_unique<TFileInStream>(*this, GetDocPath());
    if (!stream->IsOpen()) return nullptr;
    return stream;
}
