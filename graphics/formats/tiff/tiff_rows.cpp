/*
 * Copies block rows of TIFF samples into DIB rows, and turns libtiff's RGBA pixels into 24-bit DIB
 * pixels. row_copy_of picks one of four copies from the tags once per picture, and copy_row then
 * dispatches every row to it. 24-bit output is stored blue, green, red, as a DIB keeps it.
 */
#include "tiff_rows.h"

#include <cstring>

namespace mirv::tiff {

namespace {

void copy_rgb_plane(const RowSource& s, std::uint8_t* row) {
    // Planes beyond blue hold extra samples (alpha), which have no place.
    if (s.plane > 2) return;
    // Red (plane 0) lands on byte 2 of each 3-byte pixel and blue (plane 2) on byte 0, so the
    // three planes together give blue, green, red.
    std::uint8_t* out = row + 3 * std::size_t{s.x} + (2 - s.plane);
    for (std::uint32_t i = 0; i < s.count; ++i) out[3 * std::size_t{i}] = s.samples[i];
}

// `samples` is the source's stride per pixel, so any extra samples after the first three are
// stepped over.
void copy_rgb_contiguous(const RowSource& s, unsigned samples, std::uint8_t* row) {
    std::uint8_t* out = row + 3 * std::size_t{s.x};
    const std::uint8_t* in = s.samples;
    for (std::uint32_t i = 0; i < s.count; ++i, in += samples, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}

void copy_as_stored(const RowSource& s, unsigned bits, std::uint8_t* row) {
    // Example: x 32 at 4 bits starts at byte 16, and count 10 takes (40 + 7) / 8 = 5 bytes.
    const std::uint64_t first = std::uint64_t{s.x} * bits / 8;
    const std::uint64_t bytes = (std::uint64_t{s.count} * bits + 7) / 8;
    std::memcpy(row + first, s.samples, static_cast<std::size_t>(bytes));
}

// Sample i of plane p becomes the p-th sample (from the most significant
// end) of pixel x + i: for 1-bit samples, the bits of each source byte go
// to every `samples`-th bit of the DIB row.
void interleave_plane(const RowSource& s, unsigned bits, unsigned samples, std::uint8_t* row) {
    // Example with 4-bit samples and 2 per pixel: pixel_bits is 8, so sample 0 of plane 1 sits at
    // bit 4 and is shifted by 8 - 4 - 4 = 0 into the low nibble of byte 0. Values are ORed in, so
    // bits already set in the row stay set.
    const std::uint64_t pixel_bits = std::uint64_t{bits} * samples;
    const unsigned mask = (1u << bits) - 1;
    for (std::uint32_t i = 0; i < s.count; ++i) {
        const std::uint64_t from = std::uint64_t{i} * bits;
        const unsigned value =
            (s.samples[from / 8] >> (8 - bits - static_cast<unsigned>(from % 8))) & mask;
        const std::uint64_t to =
            (std::uint64_t{s.x} + i) * pixel_bits + std::uint64_t{s.plane} * bits;
        row[to / 8] |=
            static_cast<std::uint8_t>(value << (8 - bits - static_cast<unsigned>(to % 8)));
    }
}

}  // namespace

RowCopy row_copy_of(const Tags& tags) {
    // One sample per pixel counts as contiguous, whatever the planar tag says.
    const bool separate = tags.planar == PLANARCONFIG_SEPARATE && tags.samples > 1;
    if (tags.photometric == PHOTOMETRIC_RGB)
        return separate ? RowCopy::rgb_plane : RowCopy::rgb_contiguous;
    return separate ? RowCopy::sample_planes : RowCopy::as_stored;
}

void copy_row(RowCopy kind, const Tags& tags, const RowSource& source, std::uint8_t* dib_row) {
    switch (kind) {
        case RowCopy::rgb_plane: copy_rgb_plane(source, dib_row); break;
        case RowCopy::rgb_contiguous: copy_rgb_contiguous(source, tags.samples, dib_row); break;
        case RowCopy::as_stored:
            copy_as_stored(source, unsigned{tags.bits_per_sample} * tags.samples, dib_row);
            break;
        case RowCopy::sample_planes:
            interleave_plane(source, tags.bits_per_sample, tags.samples, dib_row);
            break;
    }
}

void rgba_to_dib(const std::uint32_t* rgba, std::uint32_t count, std::uint8_t* dib_row) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t p = rgba[i];
        // The alpha still missing from full coverage is added to each premultiplied component and
        // clamped: alpha 0 gives white, and alpha 128 with a component of 64 gives 64 + 127 = 191.
        const unsigned white = 255 - TIFFGetA(p);
        auto on_white = [white](unsigned c) {
            return static_cast<std::uint8_t>(c + white > 255 ? 255 : c + white);
        };
        dib_row[3 * std::size_t{i}] = on_white(TIFFGetB(p));
        dib_row[3 * std::size_t{i} + 1] = on_white(TIFFGetG(p));
        dib_row[3 * std::size_t{i} + 2] = on_white(TIFFGetR(p));
    }
}

}  // namespace mirv::tiff
