/*
 * Builds the bytes of a memory metafile from drawing calls. Each call appends one record: a 32-bit
 * size in words, a 16-bit function, then the little-endian parameters padded to an even length.
 * GDI objects go into a table of pointers. An object's creation record is written only on its
 * first use, and it takes the lowest free slot, the same slot the player will pick. forget writes
 * a delete record and frees that slot. finish adds the end record and puts the 18-byte header in
 * front.
 */
#include "metafile_recorder.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/metafile.h"
#include "platform/le_bytes.h"

namespace platform::gdi {

namespace {

// Ten bytes: style, width x and width y as 16-bit words, then the 32-bit colour. The casts keep
// only the low 16 bits of each value.
std::vector<std::uint8_t> pen_params(const LOGPEN& pen) {
    std::vector<std::uint8_t> p;
    append_u16(p, static_cast<std::uint16_t>(pen.lopnStyle));
    append_u16(p, static_cast<std::uint16_t>(pen.lopnWidth.x));
    append_u16(p, static_cast<std::uint16_t>(pen.lopnWidth.y));
    append_u32(p, pen.lopnColor);
    return p;
}

// Eight bytes: a 16-bit style, the 32-bit colour, then the hatch cut to 16 bits.
std::vector<std::uint8_t> brush_params(const LOGBRUSH& brush) {
    std::vector<std::uint8_t> p;
    append_u16(p, static_cast<std::uint16_t>(brush.lbStyle));
    append_u32(p, brush.lbColor);
    append_u16(p, static_cast<std::uint16_t>(brush.lbHatch));
    return p;
}

// The five LONG fields are each cut to 16 bits. The eight byte fields follow in order, then the
// face name in a block of exactly LF_FACESIZE bytes.
std::vector<std::uint8_t> font_params(const LOGFONTA& font) {
    std::vector<std::uint8_t> p;
    for (LONG v :
         {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
        append_u16(p, static_cast<std::uint16_t>(v));
    for (BYTE b :
         {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
          font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        p.push_back(b);
    char face[LF_FACESIZE] = {};
    // At most LF_FACESIZE - 1 characters are copied, so the last byte of the block stays zero. The
    // name is terminated even when the source name is not.
    std::memcpy(face, font.lfFaceName, LF_FACESIZE - 1);
    p.insert(p.end(), face, face + LF_FACESIZE);
    return p;
}

// A 0x0300 version word and the entry count come first, then four bytes per entry in red, green,
// blue, flags order.
std::vector<std::uint8_t> palette_params(const std::vector<PALETTEENTRY>& entries) {
    std::vector<std::uint8_t> p;
    append_u16(p, 0x0300);
    append_u16(p, static_cast<std::uint16_t>(entries.size()));
    for (const PALETTEENTRY& e : entries) {
        p.push_back(e.peRed);
        p.push_back(e.peGreen);
        p.push_back(e.peBlue);
        p.push_back(e.peFlags);
    }
    return p;
}

}  // namespace

// The size counts the three header words plus the parameters rounded up to whole words. For
// example, 5 parameter bytes give 3 + 3 = 6 words and one zero pad byte. The largest size seen is
// kept for the header.
void MetafileRecorder::append_record(WORD function, const std::uint8_t* params, std::size_t bytes) {
    std::size_t words = 3 + (bytes + 1) / 2;
    append_u32(records_, static_cast<std::uint32_t>(words));
    append_u16(records_, function);
    records_.insert(records_.end(), params, params + bytes);
    if (bytes % 2) records_.push_back(0);
    max_record_words_ = std::max(max_record_words_, static_cast<std::uint32_t>(words));
}

void MetafileRecorder::record(WORD function, std::initializer_list<std::uint16_t> words) {
    std::vector<std::uint8_t> params;
    for (std::uint16_t w : words) append_u16(params, w);
    append_record(function, params.data(), params.size());
}

void MetafileRecorder::record_bytes(WORD function, const std::vector<std::uint8_t>& params) {
    append_record(function, params.data(), params.size());
}

void MetafileRecorder::record_creation(const GdiObject& object) {
    switch (object.kind) {
        case ObjectKind::Pen:
            record_bytes(record::kCreatePenIndirect, pen_params(object.pen));
            break;
        case ObjectKind::Brush:
            record_bytes(record::kCreateBrushIndirect, brush_params(object.brush));
            break;
        case ObjectKind::Font:
            record_bytes(record::kCreateFontIndirect, font_params(object.font));
            break;
        case ObjectKind::Palette:
            record_bytes(record::kCreatePalette, palette_params(object.palette));
            break;
        case ObjectKind::Bitmap: break;  // never selected into a recording
    }
}

// Returns the slot of an object already in the table without writing anything. Otherwise the
// creation record is written first, then the object takes the lowest empty slot, or a new slot at
// the end. table_size_ keeps the largest table length reached.
int MetafileRecorder::slot_for(const GdiObject& object) {
    auto found = std::find(table_.begin(), table_.end(), &object);
    if (found != table_.end()) return static_cast<int>(found - table_.begin());
    record_creation(object);
    auto free_slot = std::find(table_.begin(), table_.end(), nullptr);
    if (free_slot == table_.end()) {
        table_.push_back(&object);
        table_size_ = std::max(table_size_, table_.size());
        return static_cast<int>(table_.size() - 1);
    }
    *free_slot = &object;
    return static_cast<int>(free_slot - table_.begin());
}

// Objects that were never recorded write nothing. Clearing the slot lets the next creation reuse
// that index, just as the player does after a delete.
void MetafileRecorder::forget(const GdiObject& object) {
    auto found = std::find(table_.begin(), table_.end(), &object);
    if (found == table_.end()) return;
    record(record::kDeleteObject, {static_cast<std::uint16_t>(found - table_.begin())});
    *found = nullptr;
}

// The end record is appended before the header is built, so it counts toward the total size and
// toward the largest record.
std::vector<std::uint8_t> MetafileRecorder::finish() {
    record(record::kEof, {});
    std::vector<std::uint8_t> bits;
    bits.reserve(18 + records_.size());
    append_u16(bits, 1);       // memory metafile
    append_u16(bits, 9);       // header words
    append_u16(bits, 0x0300);  // version
    // The total size is in words and includes the 9 header words. Every record has even length, so
    // the division is exact: with only the 6-byte end record, (18 + 6) / 2 = 12.
    append_u32(bits, static_cast<std::uint32_t>((18 + records_.size()) / 2));
    // The object count is the largest number of slots the recording used, capped at 0xFFFF.
    append_u16(bits, static_cast<std::uint16_t>(std::min<std::size_t>(table_size_, 0xFFFF)));
    append_u32(bits, max_record_words_);
    append_u16(bits, 0);
    bits.insert(bits.end(), records_.begin(), records_.end());
    return bits;
}

}  // namespace platform::gdi
