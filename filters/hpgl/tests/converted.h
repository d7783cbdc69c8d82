#pragma once
// Converting a plotter program in the tests: the picture, its records read
// back, and the check that the GDI layer accepts the bits.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "convert.h"
#include "metafile_walk.h"
#include "platform/gdi/metafile.h"

namespace hpgl::test {

struct Converted {
    std::optional<Picture> picture;
    Walked walked;
    bool accepted = false;  // by SetMetaFileBitsEx
};

inline Converted convert_program(const std::string& program) {
    Converted c;
    c.picture = convert({reinterpret_cast<const std::uint8_t*>(program.data()), program.size()});
    if (!c.picture) return c;
    c.walked = walk(c.picture->metafile);
    HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(c.picture->metafile.size()),
                                     c.picture->metafile.data());
    c.accepted = mf != nullptr;
    if (mf) DeleteMetaFile(mf);
    return c;
}

}  // namespace hpgl::test
