/*
 * Loads a picture document's bitmap and palette. Open opens the file through the base class,
 * ImportDib has the graphics library read it into a packed DIB, and TakePicture turns that DIB
 * into a bitmap and palette before Open frees it. A picture the library cannot read still leaves
 * Open true, but with no bitmap, so IsOpen answers false. Close drops only the bitmap, and the
 * destructor drops both.
 */
#include "bmp_document.h"

#include "import_source.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/ui/window_handle.h"
#include "screen_picture.h"

namespace {

// The main frame owns the library's message boxes; there may be none.
HWND main_window() {
    TApplication* app = TApplication::Current();
    return platform::ui::to_hwnd(app ? app->GetMainWindow() : nullptr);
}

}  // namespace

TLZHBmpDocument::TLZHBmpDocument(TDocument* parent) : TLZHFileDocument(parent) {}

TLZHBmpDocument::~TLZHBmpDocument() {
    bitmap_.reset();
    palette_.reset();
}

bool TLZHBmpDocument::Open(int mode, const char* path) {
    if (!TLZHFileDocument::Open(mode, path)) return false;
    // Once ImportDib returns a DIB, Open owns it and frees it whether or not TakePicture could use
    // it.
    if (HGLOBAL dib = ImportDib()) {
        TakePicture(dib);
        GlobalFree(dib);
    }
    return true;
}

HGLOBAL TLZHBmpDocument::ImportDib() const {
    PictureImportSource source(*this);
    if (!source.IsReadable()) {
        // What the library says of a file it cannot open.
        ipErrorMsg(IPE_OPEN);
        return nullptr;
    }
    HGLOBAL dib = nullptr;
    // This is a mutable copy of the constant because ipImport takes it by pointer.
    IPRENDERSIZE render_size = kRenderSize;
    const int error = ipImport(&dib, nullptr, source.FileName(), kImportFlags, nullptr, 0,
                               main_window(), &render_size);
    if (error != 0) {
        // On an error a partly delivered DIB is freed here, and the caller only ever sees nullptr.
        if (dib) GlobalFree(dib);
        return nullptr;
    }
    return dib;
}

void TLZHBmpDocument::TakePicture(HGLOBAL dib) {
    // Both are cleared first, so an unusable DIB leaves the document with neither rather than with
    // an earlier picture.
    bitmap_.reset();
    palette_.reset();
    std::optional<ScreenPicture> picture = ScreenPictureFromPackedDib(dib);
    if (!picture) return;
    palette_ = std::move(picture->palette);
    bitmap_ = std::move(picture->bitmap);
}

bool TLZHBmpDocument::Close() {
    bitmap_.reset();
    return true;
}

bool TLZHBmpDocument::IsOpen() const { return bitmap_.has_value(); }
