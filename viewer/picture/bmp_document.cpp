#include "bmp_document.h"

#include <string>
#include <vector>

#include "import_name.h"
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
    if (HGLOBAL dib = ImportDib()) {
        TakePicture(dib);
        GlobalFree(dib);
    }
    return true;
}

HGLOBAL TLZHBmpDocument::ImportDib() const {
    const std::string name = PictureImportName(*this);
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    HGLOBAL dib = nullptr;
    IPRENDERSIZE render_size = kRenderSize;
    const int error = ipImport(&dib, nullptr, buffer.data(), kImportFlags, nullptr, 0,
                               main_window(), &render_size);
    if (error != 0) {
        if (dib) GlobalFree(dib);
        return nullptr;
    }
    return dib;
}

void TLZHBmpDocument::TakePicture(HGLOBAL dib) {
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
