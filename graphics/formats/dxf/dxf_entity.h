#pragma once
// The values collected for the entity being read, by group code, until the
// next code-0 group has it drawn.
#include <cstdint>
#include <string>

#include "dxf_group.h"
#include "mirv32.h"

namespace mirv::dxf {

inline constexpr std::size_t kTextLimit = 255;
inline constexpr std::size_t kNameLimit = 255;
inline constexpr std::size_t kLayerLimit = 29;
// Multi-line text is taken up to this many characters.
inline constexpr std::size_t kLongTextLimit = 4096;

struct Entity {
    int type = 0;                               // a Keyword, 0 while none
    double x[10] = {}, y[10] = {}, z[10] = {};  // codes 10-19, 20-29, 30-39
    double real[9] = {};                        // codes 40-48
    double angle[9] = {};                       // codes 50-58, degrees
    std::int32_t flag[9] = {};                  // codes 70-78
    std::string text, name, layer, line_type, face;
    COLORREF colour = 0;  // from group 62, 0 when none
    // Multi-line text: its chunks (groups 3) and last part (group 1).
    std::string long_text;
    // A light-weight polyline has read the X of a vertex not yet added.
    bool vertex_pending = false;

    // Clears what an entity must not pass on to the next; the Z values, the
    // text and the name stay.
    void reset();
};

// Stores a value of codes 10-48, 50-58 or 70-78; false for other codes.
bool store_number(Entity& e, const Group& g);
// Cuts `value` to `limit` characters.
std::string cut(const std::string& value, std::size_t limit);

}  // namespace mirv::dxf
