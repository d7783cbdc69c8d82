#pragma once
// What the library knows of one picture format: its type code, the file
// extensions that name it, the kind of picture it holds, and the exported
// converters that read and write it (null where this build has none).
#include <array>

#include "mirv32.h"

namespace mirv {

enum class PictureKind { raster, metafile };

using DibReader = IPRESULT (*)(const char* file, DWORD flags, IPCALLBACK callback);
using MetafileReader = IPRESULT (*)(const char* file, DWORD flags, IPCALLBACK callback,
                                    IPPICTUREINFO* info);
using DibWriter = int (*)(const char* file, DWORD flags, IPCALLBACK callback, HGLOBAL dib);
using MetafileWriter = int (*)(const char* file, DWORD flags, IPCALLBACK callback,
                               HMETAFILE metafile, const IPPICTUREINFO* info);

struct PictureFormat {
    int type;
    const char* name;  // as the type is called in messages
    PictureKind kind;
    // Extensions recognised by name, upper case; the first is the one the
    // wildcard list offers. Unused places are null.
    std::array<const char*, 4> extensions;
    // A raster format has the Dib members, a metafile format the Metafile
    // members; either may be null.
    DibReader read_dib = nullptr;
    MetafileReader read_metafile = nullptr;
    DibWriter write_dib = nullptr;
    MetafileWriter write_metafile = nullptr;

    constexpr bool has_reader() const { return read_dib || read_metafile; }
    constexpr bool has_writer() const { return write_dib || write_metafile; }
    constexpr const char* listed_extension() const { return extensions[0]; }
};

}  // namespace mirv
