#pragma once
// The interface of a graphics import filter: a shared library, written by
// anyone, that converts the files of one format into a metafile. mirv32
// reads every format for which a filter is registered, and offers it in its
// open dialog and in the extension list of the viewers.
//
// Writing a filter
// ----------------
// Export two functions with C linkage (build with -fvisibility=hidden and
// mark them with MIRV32_FILTER_EXPORT):
//
//   WORD ImportGR(HDC dc, IPFILTERFILESPEC* file, IPFILTERPICTURE* picture,
//                 void* preferences);
//   WORD GetFilterInfo(short version, char* iniSection, void** preferences,
//                      void** fileTypes);
//
// "ImportGr" is accepted in place of "ImportGR". Both functions must exist;
// GetFilterInfo is never called (return 0 from it).
//
// ImportGR reads the file named by `file->path` (a full path, at most 127
// characters and a terminating zero), and on success fills `picture` and
// returns 0; any other value reports a failure, and the caller then owns
// nothing. `dc` is a memory device context compatible with the display,
// valid during the call; `preferences` is null. The library loads the filter
// for each call and unloads it afterwards: keep no state between calls.
//
// The result is handed over in `picture->handle`, either as
//   - a global memory block (GlobalAlloc of platform/memory.h) holding the
//     bits of a standard metafile (the 18-byte header and the records, no
//     placeable header), which the library frees; or
//   - a metafile handle (CreateMetaFileA(nullptr) ... CloseMetaFile of the
//     GDI layer), which the library deletes.
// The bits are checked before they are used (the header's object count
// must cover every object index the records use): a filter that hands over
// anything else makes the import fail with code 26, as a non-zero return
// does.
//
// The bounding box is the picture's extent in the metafile's own units
// (left, top, right, bottom), and `inch` the number of those units per inch.
// The library plays the filter's metafile into one of its own that starts
// with the window origin (left, top) and the extent (right - left,
// bottom - top), so the filter's records need no window set-up of their own.
// Metafile coordinates are 16-bit: the four values and both extents must lie
// within -32768..32767, and the box must not be empty; scale the drawing
// down (and `inch` with it) when it is larger.
//
// What the library plays: the records of platform/gdi/metafile.h (lines,
// polygons, rectangles, ellipses, arcs, TextOut text, pens, brushes, fonts,
// stretched DIBs). Dashed and dotted pens are drawn as such only at a width
// of 0 or 1, as on Windows.
//
// Registering a filter
// --------------------
// Filters are listed in the registry file (the file $REGISTRY_INI, else
// $XDG_CONFIG_HOME/tolvane/registry.ini followed by the registry.ini the
// installation put into share/tolvane/). Each filter is one section named
// after the key path and the file extension it reads (at most 9
// characters), with the description shown to the user (under 200 bytes) and
// the library's path (under 260 bytes; a relative path is taken from the
// folder of the registry file):
//
//   [HKEY_LOCAL_MACHINE\Software\Microsoft\Shared Tools\Graphics Filters\Import\PLT]
//   Name=HP-GL Plotter File
//   Path=/usr/lib/tolvane/hpgl32.so
//
// A filter needs only the platform library for the global memory blocks:
// compile with `pkg-config --cflags mirv32` and link with
// -ltolvane-platform (the GDI layer, -ltolvane-gdi, too for a filter that
// records a metafile handle).
#include <cstddef>
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/memory.h"
#include "platform/types.h"

#define MIRV32_FILTER_EXPORT extern "C" __attribute__((visibility("default")))

// The file to read: all bytes zero but the full path from byte 8 on.
struct IPFILTERFILESPEC {
    BYTE reserved[8];
    char path[128];
};
static_assert(sizeof(IPFILTERFILESPEC) == 136);
static_assert(offsetof(IPFILTERFILESPEC, path) == 8);

// The picture a filter hands back. The library clears it up to and
// including `inch` before the call.
struct IPFILTERPICTURE {
    void* handle;  // a global memory block of metafile bits, or an HMETAFILE
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
    WORD inch;  // metafile units per inch
    WORD reserved1;
    DWORD reserved2;
};
static_assert(offsetof(IPFILTERPICTURE, left) == sizeof(void*));
static_assert(offsetof(IPFILTERPICTURE, inch) == sizeof(void*) + 16);

// The two entry points, as the library calls them.
using IPFILTERIMPORT = WORD (*)(HDC dc, IPFILTERFILESPEC* file, IPFILTERPICTURE* picture,
                                void* preferences);
using IPFILTERINFO = WORD (*)(short version, char* iniSection, void** preferences,
                              void** fileTypes);
