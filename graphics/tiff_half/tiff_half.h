#pragma once
// The part of the library on libtiff: TIFF import and export and the raw
// fax page export. libtiff brings a chain of libraries (WebP, Zstandard,
// LZMA, LERC, JBIG, libdeflate) whose loading would cost every program that
// converts a BMP or a PNG; so it is a module of its own, mirv32tf.so,
// loaded on the first TIFF or fax conversion.
#include "frame/frame_calls.h"
#include "mirv32.h"

namespace mirv {

// The module's converters, with the exported entry points' arguments and
// results (their failures already shown).
struct TiffHalf {
    IPRESULT (*tif_to_dib)(const char* file, DWORD flags, IPCALLBACK callback);
    int (*dib_to_tif)(const char* file, DWORD flags, IPCALLBACK callback, HGLOBAL dib);
    int (*dib_to_fax)(const char* file, DWORD flags, IPCALLBACK callback, HGLOBAL dib);
};

inline constexpr const char* kTiffHalfModule = "MIRV32TF.DLL";
inline constexpr const char* kTiffHalfEntry = "mirv32tf_table";

// The module's table: loaded on the first call, or linked into the program
// (the library's own tests); null when it cannot be loaded.
const TiffHalf* tiff_half();

namespace tiff {

IPRESULT tif_to_dib(const char* file, DWORD flags, IPCALLBACK callback);
int dib_to_tif(const char* file, DWORD flags, IPCALLBACK callback, HGLOBAL dib);
int dib_to_fax(const char* file, DWORD flags, IPCALLBACK callback, HGLOBAL dib);

// The table of the module's code where it is linked into the program.
const TiffHalf* linked_table();

}  // namespace tiff
}  // namespace mirv
