#pragma once
// What the command does with metafiles: their bytes, their deletion, and
// the offscreen GUI application that rendering their text needs. All of it
// is in the module mirvqt.so (the GDI layer on QtGui), loaded only by a
// command that may meet a metafile, so that raster work maps no Qt.
#include "platform/gdi/types.h"

namespace mirv::cli {

class MetafileSupport {
public:
    // Loads the module and starts the application; false, said on stderr,
    // when the module cannot be loaded.
    bool start(char* program);
    ~MetafileSupport();

    unsigned byte_count(HMETAFILE metafile) const;
    void release(HMETAFILE metafile) const;

private:
    void (*stop_)() = nullptr;
    unsigned (*byte_count_)(HMETAFILE) = nullptr;
    void (*release_)(HMETAFILE) = nullptr;
};

}  // namespace mirv::cli
