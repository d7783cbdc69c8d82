#pragma once
// The pen in use: a new pen is made only when the colour or the line type
// of an entity differs from the last one's. Colour 0 with a solid line
// type draws with the device's own pen.
#include <string>

#include "mirv32.h"

namespace mirv::dxf {

class PenCache {
public:
    // Makes the pen of `colour` and `line_type` the current one.
    void use(HDC dc, COLORREF colour, const std::string& line_type);
    // Puts the device's pen back and forgets the pen, its colour and line
    // type.
    void release(HDC dc);

private:
    void drop(HDC dc);

    COLORREF colour_ = 0;
    std::string line_type_;
    HPEN pen_ = nullptr;
    HGDIOBJ replaced_ = nullptr;
};

}  // namespace mirv::dxf
