/*
 * Replays single metafile records on a device context by calling the same GDI entry points the
 * program exposes. play_record wraps raw parameter bytes in Params and hands them to a short-lived
 * Player that works on the caller's object table. Created objects take the lowest free slot, and
 * select and delete records name slots by index. Records must therefore be played in stored order
 * with one table for the whole metafile. A record whose parameters are too short is skipped
 * silently.
 */
#include "metafile_player.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dib_size.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"
#include "platform/le_bytes.h"

namespace platform::gdi {

namespace {

// The parameters of one record, read as 16-bit words.
class Params {
public:
    // Params only points at the bytes, which must stay valid while the record plays.
    Params(const std::uint8_t* p, std::size_t bytes) : p_(p), bytes_(bytes) {}
    // The accessors below do no bounds checking, so each caller tests has_words or has_bytes
    // before reading.
    bool has_words(std::size_t n) const { return n * 2 <= bytes_; }
    bool has_bytes(std::size_t n) const { return n <= bytes_; }
    int s(std::size_t i) const { return load_i16(p_ + 2 * i); }
    unsigned u(std::size_t i) const { return load_u16(p_ + 2 * i); }
    // Reads two words as one little-endian value and drops the top byte: 0x02FF0000 becomes
    // 0x00FF0000.
    COLORREF colour(std::size_t i) const { return load_u32(p_ + 2 * i) & 0x00FFFFFF; }
    const std::uint8_t* at(std::size_t byte) const { return p_ + byte; }
    std::size_t bytes() const { return bytes_; }

private:
    const std::uint8_t* p_;
    std::size_t bytes_;
};

class Player {
public:
    Player(HDC dc, HGDIOBJ* table, std::size_t slots) : dc_(dc), table_(table), slots_(slots) {}

    void play(WORD function, const Params& p);

private:
    // A short record or an out-of-range index gives null, and play then skips the select.
    HGDIOBJ slot(const Params& p) const {
        if (!p.has_words(1) || p.u(0) >= slots_) return nullptr;
        return table_[p.u(0)];
    }
    // A failed creation is ignored. When the table is full, the new object is deleted at once
    // rather than held.
    void keep(HGDIOBJ object) {
        if (!object) return;
        HGDIOBJ* free_slot = std::find(table_, table_ + slots_, nullptr);
        if (free_slot == table_ + slots_)
            DeleteObject(object);
        else
            *free_slot = object;
    }
    // Clearing the slot lets the next keep reuse this lowest index.
    void delete_slot(const Params& p) {
        if (!p.has_words(1) || p.u(0) >= slots_) return;
        DeleteObject(table_[p.u(0)]);
        table_[p.u(0)] = nullptr;
    }
    void create_pen(const Params& p);
    void create_brush(const Params& p);
    void create_font(const Params& p);
    void create_palette(const Params& p);
    void points(WORD function, const Params& p);
    void text(const Params& p);
    void stretch_dib(const Params& p);

    HDC dc_;
    HGDIOBJ* table_;
    std::size_t slots_;
};

void Player::create_pen(const Params& p) {
    if (!p.has_words(5)) return;
    // Style is word 0, width word 1 and colour words 3-4; word 2 is not read.
    keep(CreatePen(static_cast<int>(p.u(0)), p.s(1), p.colour(3)));
}

void Player::create_brush(const Params& p) {
    if (!p.has_words(3)) return;
    // Any style other than BS_NULL becomes a solid brush.
    LOGBRUSH brush{p.u(0) == BS_NULL ? BS_NULL : BS_SOLID, p.colour(1), 0};
    keep(CreateBrushIndirect(&brush));
}

void Player::create_font(const Params& p) {
    if (!p.has_bytes(18)) return;
    LOGFONTA lf{};
    lf.lfHeight = p.s(0);
    lf.lfWidth = p.s(1);
    lf.lfEscapement = p.s(2);
    lf.lfOrientation = p.s(3);
    lf.lfWeight = p.s(4);
    // These 8 bytes fill lfItalic and the seven one-byte LOGFONTA fields after it.
    std::memcpy(&lf.lfItalic, p.at(10), 8);
    // The face name is clipped to LF_FACESIZE - 1 and terminated, so 40 remaining bytes give 31.
    std::size_t face = std::min<std::size_t>(p.bytes() - 18, LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, p.at(18), face);
    lf.lfFaceName[face] = '\0';
    keep(CreateFontIndirectA(&lf));
}

void Player::create_palette(const Params& p) {
    if (!p.has_words(2)) return;
    // Word 0 is not read; word 1 is the entry count, with 4-byte entries after the 4-byte start. A
    // count of 2 needs 12 bytes.
    std::size_t count = p.u(1);
    if (count == 0 || !p.has_bytes(4 + 4 * count)) return;
    // The buffer reserves room for every entry beyond the single one LOGPALETTE declares.
    std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + 4 * count);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    std::memcpy(lp->palPalEntry, p.at(4), 4 * count);
    keep(CreatePalette(lp));
}

void Player::points(WORD function, const Params& p) {
    if (!p.has_words(1)) return;
    std::size_t count = p.u(0);
    // Three points need 7 words: the count, then an x and y for each.
    if (!p.has_words(1 + 2 * count)) return;
    std::vector<POINT> pts(count);
    for (std::size_t i = 0; i < count; ++i) pts[i] = {p.s(1 + 2 * i), p.s(2 + 2 * i)};
    if (function == record::kPolyline)
        Polyline(dc_, pts.data(), static_cast<int>(count));
    else
        Polygon(dc_, pts.data(), static_cast<int>(count));
}

void Player::text(const Params& p) {
    if (!p.has_words(1)) return;
    std::size_t count = p.u(0);
    // Text bytes are padded to even, so 5 becomes 6. With count 5 the record needs 12 bytes, after
    // is 4, y is word 4 and x is word 5.
    std::size_t padded = (count + 1) & ~std::size_t{1};
    if (!p.has_bytes(2 + padded + 4)) return;
    std::size_t after = (2 + padded) / 2;
    TextOutA(dc_, p.s(after + 1), p.s(after), reinterpret_cast<const char*>(p.at(2)),
             static_cast<int>(count));
}

void Player::stretch_dib(const Params& p) {
    // The 22 fixed bytes hold the raster operation in bytes 0-3, usage in word 2 and eight
    // coordinates in words 3-10; the DIB follows.
    constexpr std::size_t kFixed = 22;
    if (!p.has_bytes(kFixed + sizeof(BITMAPINFOHEADER))) return;
    // The DIB is copied so that its header is aligned and its size known.
    std::vector<std::uint8_t> dib(p.at(kFixed), p.at(p.bytes()));
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib.data(), sizeof h);
    if (h.biSize < sizeof h || h.biSize > dib.size()) return;
    std::uint64_t header = h.biSize + dib_table_bytes(h);
    auto pixels = dib_pixel_bytes(h);
    // header <= size is tested first, so dib.size() - header cannot wrap.
    if (!pixels || header > dib.size() || *pixels > dib.size() - header) return;
    // Words 10 down to 3 are passed in StretchDIBits' argument order, destination then source.
    StretchDIBits(dc_, p.s(10), p.s(9), p.s(8), p.s(7), p.s(6), p.s(5), p.s(4), p.s(3),
                  dib.data() + header, reinterpret_cast<const BITMAPINFO*>(dib.data()), p.u(2),
                  load_u32(p.at(0)));
}

void Player::play(WORD function, const Params& p) {
    switch (function) {
        case record::kSetMapMode:
            if (p.has_words(1)) SetMapMode(dc_, p.s(0));
            break;
        case record::kSetBkMode:
            if (p.has_words(1)) SetBkMode(dc_, p.s(0));
            break;
        case record::kSetStretchBltMode:
            if (p.has_words(1)) SetStretchBltMode(dc_, p.s(0));
            break;
        case record::kSetTextAlign:
            if (p.has_words(1)) SetTextAlign(dc_, p.u(0));
            break;
        case record::kSetBkColor:
            if (p.has_words(2)) SetBkColor(dc_, p.colour(0));
            break;
        case record::kSetTextColor:
            if (p.has_words(2)) SetTextColor(dc_, p.colour(0));
            break;
        case record::kSetWindowOrg:
            // Point records store y before x.
            if (p.has_words(2)) SetWindowOrgEx(dc_, p.s(1), p.s(0), nullptr);
            break;
        case record::kSetWindowExt:
            if (p.has_words(2)) SetWindowExtEx(dc_, p.s(1), p.s(0), nullptr);
            break;
        case record::kSetViewportOrg:
            if (p.has_words(2)) SetViewportOrgEx(dc_, p.s(1), p.s(0), nullptr);
            break;
        case record::kSetViewportExt:
            if (p.has_words(2)) SetViewportExtEx(dc_, p.s(1), p.s(0), nullptr);
            break;
        case record::kMoveTo:
            if (p.has_words(2)) MoveToEx(dc_, p.s(1), p.s(0), nullptr);
            break;
        case record::kLineTo:
            if (p.has_words(2)) LineTo(dc_, p.s(1), p.s(0));
            break;
        case record::kSelectObject:
            // Only a filled slot is selected; an empty one is skipped.
            if (HGDIOBJ o = slot(p)) SelectObject(dc_, o);
            break;
        case record::kSelectPalette:
            if (HGDIOBJ o = slot(p)) SelectPalette(dc_, static_cast<HPALETTE>(o), FALSE_);
            break;
        case record::kRealizePalette: RealizePalette(dc_); break;
        case record::kDeleteObject: delete_slot(p); break;
        case record::kCreatePenIndirect: create_pen(p); break;
        case record::kCreateBrushIndirect: create_brush(p); break;
        case record::kCreateFontIndirect: create_font(p); break;
        case record::kCreatePalette: create_palette(p); break;
        case record::kArc:
            if (p.has_words(8))
                Arc(dc_, p.s(7), p.s(6), p.s(5), p.s(4), p.s(3), p.s(2), p.s(1), p.s(0));
            break;
        case record::kEllipse:
            if (p.has_words(4)) Ellipse(dc_, p.s(3), p.s(2), p.s(1), p.s(0));
            break;
        case record::kRectangle:
            if (p.has_words(4)) Rectangle(dc_, p.s(3), p.s(2), p.s(1), p.s(0));
            break;
        case record::kPolyline:
        case record::kPolygon: points(function, p); break;
        case record::kTextOut: text(p); break;
        case record::kStretchDib: stretch_dib(p); break;
        default:
            // Other creation records still take their slot, so that later
            // indexes keep naming the objects they named when recorded.
            if (creates_placeholder(function)) keep(CreateSolidBrush(0));
            break;
    }
}

}  // namespace

// These three are the creation functions in creates_object that Player has no case for, so parser
// and player agree on which records take a slot.
bool creates_placeholder(WORD function) {
    return function == 0x0142 || function == 0x01F9 || function == 0x06FF;
}

void play_record(HDC dc, HGDIOBJ* table, std::size_t slots, WORD function,
                 const std::uint8_t* params, std::size_t bytes) {
    // A Player lasts for one record; everything kept between records lives in the caller's table
    // and device context.
    Player(dc, table, slots).play(function, Params(params, bytes));
}

}  // namespace platform::gdi
