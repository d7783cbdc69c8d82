#pragma once
// A packed DIB (header, colour table, rows) turned into what the screen
// shows: a bitmap and its palette. The block is read with every size
// checked against the block's length; a DIB that does not fit its block,
// or that the drawing layer cannot draw, gives nothing.
#include <QImage>
#include <cstddef>
#include <optional>

#include "picture_palette.h"
#include "platform/memory.h"

struct ScreenPicture {
    QImage bitmap;
    PicturePalette palette;
};

// From the bytes of a packed DIB.
std::optional<ScreenPicture> ScreenPictureFromDib(const void* block, std::size_t size);

// From a packed DIB in global memory; the block stays the caller's.
std::optional<ScreenPicture> ScreenPictureFromPackedDib(HGLOBAL dib);
