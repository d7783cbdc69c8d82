#pragma once
// The colours of a picture: the colour table of its bitmap, or, for a
// bitmap without one (true colour), the system's default palette. The
// default palette belongs to the system, never to a picture.
#include <QList>
#include <QRgb>
#include <utility>

class PicturePalette {
public:
    // The system's default palette.
    static PicturePalette Default() { return PicturePalette({}, true); }
    // A palette of the bitmap's own colours.
    static PicturePalette FromTable(QList<QRgb> colours) {
        return PicturePalette(std::move(colours), false);
    }

    bool IsDefault() const { return is_default_; }
    // The picture's own colours; empty for the default palette.
    const QList<QRgb>& Colours() const { return colours_; }

    friend bool operator==(const PicturePalette&, const PicturePalette&) = default;

private:
    PicturePalette(QList<QRgb> colours, bool is_default)
        : colours_(std::move(colours)), is_default_(is_default) {}

    QList<QRgb> colours_;
    bool is_default_;
};
