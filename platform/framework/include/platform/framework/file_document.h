#pragma once
// A document over a file: Open checks that the file can be read, InStream
// gives a stream over its bytes as stored.
#include "platform/framework/document.h"

class FRAMEWORK_API TFileDocument : public TDocument {
public:
    explicit TFileDocument(TDocument* parent = nullptr) : TDocument(parent) {}

    // Opens the file at `path` (or the document's path) for reading; when a
    // path is given it becomes the document's path. False when it cannot.
    bool Open(int mode, const char* path = nullptr) override;
    // A TFileInStream over the document's path; nullptr when it cannot open.
    std::unique_ptr<TInStream> InStream(int mode) override;
};
