/*
 * Serializes a drawing into metafile bytes. write_metafile builds a Writer, calls start for the
 * text modes, passes each shape to write_shape, and calls finish for the end record and header.
 * Records are appended to one byte vector behind 18 reserved bytes, and finish fills those bytes
 * in once the total size and the largest record are known. Pens, brushes and fonts are objects
 * kept in a small slot table. Each use_ method compares the wanted object with the last one made
 * and writes create, select and delete records only when it changes.
 */
#include "metafile_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace hpgl {

namespace {

namespace function {
// Function numbers of the records written; record puts each one in the word after the record's
// size.
constexpr std::uint16_t kEof = 0x0000;
constexpr std::uint16_t kSetBkMode = 0x0102;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kSetTextAlign = 0x012E;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kSetTextColor = 0x0209;
constexpr std::uint16_t kCreatePenIndirect = 0x02FA;
constexpr std::uint16_t kCreateFontIndirect = 0x02FB;
constexpr std::uint16_t kCreateBrushIndirect = 0x02FC;
constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kTextOut = 0x0521;
}  // namespace function

constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kAlignBaseline = 24;
// The header is the nine 16-bit words finish writes.
constexpr std::size_t kHeaderBytes = 18;
// A record starts with its size in words as a 32-bit value, then its function word: three words
// before the parameters.
constexpr std::size_t kRecordHeaderWords = 3;
// A pen, a brush and a font are selected at a time; a replacement is made
// before the one it replaces is deleted.
constexpr std::size_t kObjectSlots = 6;
// The font's em height for a capital height.
constexpr double kEmPerCapital = 1.0 / 0.7;
constexpr std::string_view kFaceName = "Sans";
constexpr std::size_t kFaceBytes = 32;
constexpr std::size_t kMaxTextBytes = 4096;

// Solid, or any value outside the listed cases, falls out of the switch and gives 0.
std::uint16_t pen_style(LineStyle style) {
    switch (style) {
        case LineStyle::dot: return 2;
        case LineStyle::dash: return 1;
        case LineStyle::dash_dot: return 3;
        case LineStyle::dash_dot_dot: return 4;
        case LineStyle::solid: break;
    }
    return 0;
}

// Parameter words of one record.
class Words {
public:
    void add(std::uint16_t w) { words_.push_back(w); }
    // A negative value keeps its bit pattern, so -214 goes out as 0xFF2A.
    void add_signed(std::int16_t w) { add(static_cast<std::uint16_t>(w)); }
    // Low word first, and put16 writes the low byte first, so a dword's four bytes end up
    // little-endian.
    void add_dword(std::uint32_t d) {
        add(static_cast<std::uint16_t>(d & 0xFFFF));
        add(static_cast<std::uint16_t>(d >> 16));
    }
    // Bytes, padded with a zero to a whole number of words.
    void add_bytes(std::string_view bytes) {
        // An odd last byte gets a zero high byte, so "ABC" takes two words; an empty view adds
        // nothing.
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            auto lo = static_cast<std::uint8_t>(bytes[i]);
            auto hi = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : 0;
            add(static_cast<std::uint16_t>(lo | (hi << 8)));
        }
    }
    const std::vector<std::uint16_t>& words() const { return words_; }

private:
    std::vector<std::uint16_t> words_;
};

// Decides whether a new font object is needed; an equal key reuses the selected font.
struct FontKey {
    std::int16_t height = 0;
    std::int16_t escapement = 0;
    friend bool operator==(const FontKey&, const FontKey&) = default;
};

// Colour is part of the key, so the same style and width in another colour still makes a new pen.
struct PenKey {
    std::uint16_t style = 0;
    std::int16_t width = 0;
    Colour colour = 0;
    friend bool operator==(const PenKey&, const PenKey&) = default;
};

class Writer {
public:
    // The kHeaderBytes zeros are overwritten by finish. layout_ is held by reference, so the
    // layout must outlive the writer.
    explicit Writer(const PictureLayout& layout) : layout_(layout), bytes_(kHeaderBytes, 0) {}

    void write_shape(const Shape& shape);
    std::vector<std::uint8_t> finish();
    void start();

private:
    void record(std::uint16_t function, const Words& params);
    void put16(std::uint16_t v) {
        bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void put32(std::uint32_t v) {
        put16(static_cast<std::uint16_t>(v & 0xFFFF));
        put16(static_cast<std::uint16_t>(v >> 16));
    }
    // Creates an object with `function`, selects it and deletes `previous`.
    std::uint16_t replace_object(std::uint16_t function, const Words& params,
                                 std::optional<std::uint16_t> previous);
    void use_pen(const Pen& pen);
    void use_brush(Colour colour);
    void use_font(const LabelLook& look);
    void use_text_colour(Colour colour);
    void points(std::uint16_t function, const std::vector<Point>& points, std::size_t first,
                std::size_t count);
    void polyline(const std::vector<Point>& points);
    void text(const Shape& label);

    const PictureLayout& layout_;
    std::vector<std::uint8_t> bytes_;
    // Size in words of the largest record so far, which the header needs.
    std::uint32_t largest_record_ = 0;
    // True marks an index held by a live object; these indices are the object numbers that select
    // and delete records name.
    std::array<bool, kObjectSlots> slots_{};
    // Indices of the selected pen, brush and font; each is empty until its first object is made.
    std::optional<std::uint16_t> pen_slot_, brush_slot_, font_slot_;
    // The last values written; they start empty, so the first use of each always writes records.
    std::optional<PenKey> pen_;
    std::optional<Colour> brush_, text_colour_;
    std::optional<FontKey> font_;
};

void Writer::record(std::uint16_t function, const Words& params) {
    // The size counts the three header words: a select record with one parameter is 4 words, or 8
    // bytes.
    auto words = static_cast<std::uint32_t>(kRecordHeaderWords + params.words().size());
    largest_record_ = std::max(largest_record_, words);
    put32(words);
    put16(function);
    for (std::uint16_t w : params.words()) put16(w);
}

std::uint16_t Writer::replace_object(std::uint16_t function, const Words& params,
                                     std::optional<std::uint16_t> previous) {
    // Three kinds with at most two objects each always find a free slot.
    auto free_slot = std::find(slots_.begin(), slots_.end(), false);
    *free_slot = true;
    // The lowest free index is taken; the select record and any later delete name that same index.
    auto slot = static_cast<std::uint16_t>(free_slot - slots_.begin());
    record(function, params);
    Words select;
    select.add(slot);
    record(function::kSelectObject, select);
    // The old object is deleted only after its replacement is selected, so a selected object is
    // never deleted. Its slot is freed for reuse: with only pens changing, they take slots 0, 1, 0
    // in turn.
    if (previous) {
        Words remove;
        remove.add(*previous);
        record(function::kDeleteObject, remove);
        slots_[*previous] = false;
    }
    return slot;
}

void Writer::use_pen(const Pen& pen) {
    // Dashes and dots show on thin pens only: a styled pen is one pixel wide.
    std::int16_t width = pen.style == LineStyle::solid ? layout_.length(pen.width) : 0;
    // A styled pen gets width 0. A solid one gets layout_.length, at least 1: 14 plotter units at
    // factor 1 give 14.
    PenKey key{pen_style(pen.style), width, pen.colour};
    // An equal key means the selected pen already matches, so nothing is written.
    if (pen_ == key) return;
    Words p;
    p.add(key.style);
    p.add_signed(key.width);
    p.add(0);
    p.add_dword(key.colour);
    // pen_slot_ still holds the previous pen here, and replace_object deletes it.
    pen_slot_ = replace_object(function::kCreatePenIndirect, p, pen_slot_);
    pen_ = key;
}

void Writer::use_brush(Colour colour) {
    if (brush_ == colour) return;
    Words p;
    p.add(0);  // solid
    p.add_dword(colour);
    p.add(0);  // hatch
    brush_slot_ = replace_object(function::kCreateBrushIndirect, p, brush_slot_);
    brush_ = colour;
}

void Writer::use_font(const LabelLook& look) {
    // The em is the capital height divided by 0.7 in metafile units, kept between 1 and the 16-bit
    // limit. The default 150 units tall gives 214.3, which rounds to 214 at factor 1.
    double em = std::clamp(std::round(look.char_height * kEmPerCapital / layout_.factor), 1.0,
                           kMetafileLimit);
    // Tenths of a degree: 90 gives 900, and 360 gives 0. fmod keeps the sign, so -90 gives -900.
    double tenths = std::fmod(std::round(look.angle_degrees * 10.0), 3600.0);
    // The height is stored negated, as -214 in the default case.
    FontKey key{static_cast<std::int16_t>(-em), static_cast<std::int16_t>(tenths)};
    if (font_ == key) return;
    Words p;
    p.add_signed(key.height);
    p.add(0);  // width: the face's own
    p.add_signed(key.escapement);
    p.add_signed(key.escapement);
    p.add(400);  // normal weight
    // Eight zero bytes sit between the weight and the face name.
    p.add_bytes(std::string_view("\0\0\0\0\0\0\0\0", 8));
    std::string face(kFaceName);
    // The name is zero-padded to 32 bytes, which is 16 words.
    face.resize(kFaceBytes, '\0');
    p.add_bytes(face);
    font_slot_ = replace_object(function::kCreateFontIndirect, p, font_slot_);
    font_ = key;
}

void Writer::use_text_colour(Colour colour) {
    // Text colour is a setting record, not an object, so it takes no slot.
    if (text_colour_ == colour) return;
    Words p;
    p.add_dword(colour);
    record(function::kSetTextColor, p);
    text_colour_ = colour;
}

void Writer::points(std::uint16_t function, const std::vector<Point>& pts, std::size_t first,
                    std::size_t count) {
    Words p;
    // Callers pass at most kMaxPointsPerRecord points, so the count fits one word. Each point is
    // mapped through the layout.
    p.add(static_cast<std::uint16_t>(count));
    for (std::size_t i = first; i < first + count; ++i) {
        MetafilePoint m = layout_.map(pts[i]);
        p.add_signed(m.x);
        p.add_signed(m.y);
    }
    record(function, p);
}

// Long polylines go out in pieces that share their joining point.
void Writer::polyline(const std::vector<Point>& pts) {
    // A lone point is written as a two-point line so it still produces a polyline record.
    if (pts.size() == 1) {
        std::vector<Point> dot{pts[0], pts[0]};
        points(function::kPolyline, dot, 0, 2);
        return;
    }
    // Each piece starts at the previous piece's last point. 20001 points go out as points 0–7999,
    // 7999–15998 and 15998–20000. The condition stops before a one-point leftover, and an empty
    // list writes nothing.
    for (std::size_t first = 0; first + 1 < pts.size(); first += kMaxPointsPerRecord - 1) {
        std::size_t count = std::min(kMaxPointsPerRecord, pts.size() - first);
        points(function::kPolyline, pts, first, count);
    }
}

void Writer::text(const Shape& label) {
    std::string_view text(label.text);
    // Text is cut at 4096 bytes, so the length word stays small.
    text = text.substr(0, kMaxTextBytes);
    // The label's first point is its origin; a label needs at least one point.
    MetafilePoint at = layout_.map(label.points.front());
    Words p;
    p.add(static_cast<std::uint16_t>(text.size()));
    p.add_bytes(text);
    // After the padded text, y precedes x in this record.
    p.add_signed(at.y);
    p.add_signed(at.x);
    record(function::kTextOut, p);
}

void Writer::start() {
    Words mode;
    // Transparent mode keeps text from painting a background box. Baseline alignment puts the
    // label's point on the baseline, which matches the ascent and descent picture_layout reserves.
    mode.add(kTransparent);
    record(function::kSetBkMode, mode);
    Words align;
    align.add(kAlignBaseline);
    record(function::kSetTextAlign, align);
}

void Writer::write_shape(const Shape& shape) {
    switch (shape.kind) {
        case ShapeKind::polyline:
            use_pen(shape.pen);
            polyline(shape.points);
            break;
        case ShapeKind::filled_polygon:
            use_pen(shape.pen);
            // The polygon is outlined with the pen and filled with a brush of the same colour.
            use_brush(shape.pen.colour);
            points(function::kPolygon, shape.points, 0,
                   std::min(shape.points.size(), kMaxPointsPerRecord));
            break;
        case ShapeKind::label:
            use_font(shape.look);
            // A label sets the text colour from the pen but selects no pen object.
            use_text_colour(shape.pen.colour);
            text(shape);
            break;
    }
}

std::vector<std::uint8_t> Writer::finish() {
    // The end record has no parameters, so it is three words.
    record(function::kEof, Words{});
    // The records, with the reserved zeros still in front, move out. bytes_ is then reused to
    // build the header alone.
    std::vector<std::uint8_t> metafile = std::move(bytes_);
    bytes_.clear();
    put16(1);  // a memory metafile
    put16(9);  // header words
    put16(0x0300);
    // The size in words includes the header, since the reserved bytes are part of metafile.
    put32(static_cast<std::uint32_t>(metafile.size() / 2));
    // The object count is the full slot table.
    put16(static_cast<std::uint16_t>(kObjectSlots));
    put32(largest_record_);
    put16(0);
    // The nine header words overwrite the 18 reserved bytes.
    std::copy(bytes_.begin(), bytes_.end(), metafile.begin());
    return metafile;
}

}  // namespace

// start must come before the shapes, and finish only once, since it moves the buffer out.
std::vector<std::uint8_t> write_metafile(const Drawing& drawing, const PictureLayout& layout) {
    Writer writer(layout);
    writer.start();
    for (const Shape& shape : drawing.shapes()) writer.write_shape(shape);
    return writer.finish();
}

}  // namespace hpgl
