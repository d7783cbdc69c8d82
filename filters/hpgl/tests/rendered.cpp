/*
 * Turns a converted picture into a bitmap the way the library will. with_window replays the
 * records into a new metafile after setting the mapping mode and a window taken from the bounding
 * box. ipMeta2Dib then draws that at the requested pixel size into a global block, which Rendered
 * owns until it is destroyed. pixel and ink read the block, and save_png writes it out.
 */
#include "rendered.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/metafile.h"

namespace hpgl::test {

namespace {

// The result is null if the picture's bits are rejected. The metafile built from them is deleted
// once it has been played.
HMETAFILE with_window(const Picture& picture) {
    HMETAFILE own =
        SetMetaFileBitsEx(static_cast<UINT>(picture.metafile.size()), picture.metafile.data());
    if (!own) return nullptr;
    const PictureLayout& l = picture.layout;
    HDC dc = CreateMetaFileA(nullptr);
    // Anisotropic mapping scales x and y separately, so the window's box fills the whole bitmap.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, l.left, l.top, nullptr);
    SetWindowExtEx(dc, l.right - l.left, l.bottom - l.top, nullptr);
    PlayMetaFile(dc, own);
    DeleteMetaFile(own);
    return CloseMetaFile(dc);
}

}  // namespace

Rendered::Rendered(const Picture& picture, int width, int height) : width_(width), height_(height) {
    HMETAFILE mf = with_window(picture);
    if (!mf) return;
    IPRENDERSIZE size{width, height};
    IPPICTUREINFO info{};
    info.left = static_cast<SHORT>(picture.layout.left);
    info.top = static_cast<SHORT>(picture.layout.top);
    info.right = static_cast<SHORT>(picture.layout.right);
    info.bottom = static_cast<SHORT>(picture.layout.bottom);
    info.inch = picture.layout.inch;
    IPRESULT r = ipMeta2Dib(mf, &size, &info);
    DeleteMetaFile(mf);
    // ipMeta2Dib returns error codes up to IPE_LAST and a handle otherwise. On any failure dib_
    // stays null, and ok() reports false.
    if (r > IPE_LAST) dib_ = reinterpret_cast<HGLOBAL>(r);
}

Rendered::~Rendered() {
    if (dib_) GlobalFree(dib_);
}

// This needs ok() and x, y inside the bitmap, none of which is checked. It locks and unlocks the
// block on every call.
std::uint32_t Rendered::pixel(int x, int y) const {
    const auto* base = static_cast<const std::uint8_t*>(GlobalLock(dib_));
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(base);
    int bytes_per_pixel = h->biBitCount / 8;
    // Rows are padded to 4 bytes. At 801 pixels wide and 24 bits, (801*24+31)/32*4 gives 2404
    // bytes for 2403 bytes of pixels.
    std::size_t stride = (static_cast<std::size_t>(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    // A positive height means the rows are stored bottom-up, so row 0 from the top is the last one
    // stored.
    int row = h->biHeight > 0 ? h->biHeight - 1 - y : y;
    const std::uint8_t* p = base + h->biSize + stride * static_cast<std::size_t>(row) +
                            static_cast<std::size_t>(x * bytes_per_pixel);
    // The pixel's bytes are stored blue, green, red and are reassembled here as 0x00RRGGBB.
    std::uint32_t colour = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    GlobalUnlock(dib_);
    return colour;
}

double Rendered::ink() const {
    long count = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (pixel(x, y) != 0xFFFFFF) ++count;
    return static_cast<double>(count) / (static_cast<double>(width_) * height_);
}

bool Rendered::save_png(const std::string& path) const {
    return ipDib2Png(path.c_str(), 0, nullptr, dib_) == 0;
}

}  // namespace hpgl::test
