#pragma once
// The picture document: a picture file, or a picture member extracted to a
// temporary copy, read by the graphics library into a bitmap for the screen
// and its palette. The document counts as open while it has a bitmap; a
// picture the library cannot read leaves it open in the framework's sense
// (its window opens) but without one.
#include <QImage>
#include <optional>

#include "file_document.h"
#include "mirv32.h"
#include "picture_palette.h"

class TLZHBmpDocument : public TLZHFileDocument {
public:
    // What the graphics library is asked for: a bitmap, the library showing
    // its own message when it cannot read the file.
    static constexpr DWORD kImportFlags = IP_SHOWERROR | IP_DIB;
    // The size a vector picture (metafile, drawing) is rendered at.
    static constexpr IPRENDERSIZE kRenderSize{640, 480};

    explicit TLZHBmpDocument(TDocument* parent = nullptr);
    // The bitmap and the palette go first, then the file document's close
    // deletes the temporary copy.
    ~TLZHBmpDocument() override;

    // Opens the file (a member: extracts it), then reads the picture. False
    // only when the file cannot be opened.
    bool Open(int mode, const char* path = nullptr) override;
    // Lets go of the bitmap; the palette and the temporary copy stay until
    // the document is destroyed.
    bool Close() override;
    // Whether the document has a bitmap.
    bool IsOpen() const override;

    // The picture, or nullptr when there is none.
    const QImage* GetBitmap() const { return bitmap_ ? &*bitmap_ : nullptr; }
    // The picture's palette (its colour table, or the default palette for a
    // picture without one), or nullptr before any picture was read.
    const PicturePalette* GetPalette() const { return palette_ ? &*palette_ : nullptr; }

private:
    // Reads the picture file into a packed DIB; nullptr when the library
    // delivers none.
    HGLOBAL ImportDib() const;
    void TakePicture(HGLOBAL dib);

    std::optional<QImage> bitmap_;
    std::optional<PicturePalette> palette_;
};
