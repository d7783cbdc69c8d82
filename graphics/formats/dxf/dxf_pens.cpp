/*
 * Keeps one created pen selected on the device and recreates it only when the colour or the line
 * type changes; line types are compared ignoring case. drop puts the replaced object back, resets
 * the text colour to 0 and deletes the pen.
 */
#include "dxf_pens.h"

#include <algorithm>
#include <cctype>

#include "dxf_names.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace mirv::dxf {

namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

void PenCache::drop(HDC dc) {
    if (!pen_) return;
    SelectObject(dc, replaced_);
    SetTextColor(dc, 0);
    DeleteObject(pen_);
    pen_ = nullptr;
    replaced_ = nullptr;
}

void PenCache::use(HDC dc, COLORREF colour, const std::string& line_type) {
    if (colour == colour_ && same_ignoring_case(line_type, line_type_)) return;
    colour_ = colour;
    line_type_ = line_type;
    int style = pen_style_of(line_type);
    drop(dc);
    // Colour 0 with a continuous line keeps the device's own pen. An unknown line type (-1) still
    // gets a pen, made solid by taking the max with 0.
    if (colour == 0 && style == 0) return;
    pen_ = CreatePen(std::max(style, 0), 1, colour);
    replaced_ = SelectObject(dc, pen_);
    SetTextColor(dc, colour);
}

void PenCache::release(HDC dc) {
    drop(dc);
    colour_ = 0;
    line_type_.clear();
}

}  // namespace mirv::dxf
