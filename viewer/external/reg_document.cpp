/*
 * Opens an externally shown file exactly as the file document does.
 */
#include "reg_document.h"

TLZHRegDocument::TLZHRegDocument(TDocument* parent) : TLZHFileDocument(parent) {}

bool TLZHRegDocument::Open(int mode, const char* path) {
    return TLZHFileDocument::Open(mode, path);
}
