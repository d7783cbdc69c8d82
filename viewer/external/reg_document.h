#pragma once
// The document of a file handed to the program the desktop associates with
// it: the file itself, or a member extracted to a temporary copy. It stays
// open, without a window, until the viewer ends.
#include "file_document.h"

class TLZHRegDocument : public TLZHFileDocument {
public:
    explicit TLZHRegDocument(TDocument* parent = nullptr);

    // The file document's open (a member is extracted first).
    bool Open(int mode, const char* path = nullptr) override;
    // Agrees to every close: the other program works on the file on its own.
    bool CanClose() override { return true; }
};
