/*
 * Slices the unpacked block into consecutive 512-byte rows, mode first, then run-length, then
 * uncompressed, keeping only pointers into it.
 */
#include "ccitt/fax_tables.h"

namespace ccitt {

FaxTables::FaxTables(std::span<const std::uint8_t> block) {
    const std::uint8_t* row = block.data();
    for (auto& r : mode_rows_) r = row, row += kRowBytes;
    for (auto& r : run_rows_) r = row, row += kRowBytes;
    for (int i = 0; i < kUncompressedRows; ++i) uncompressed_rows_[i] = row, row += kRowBytes;
    uncompressed_rows_[kUncompressedRows] = nullptr;
    uncompressed_rows_[kUncompressedRows + 1] = nullptr;
}

}  // namespace ccitt
