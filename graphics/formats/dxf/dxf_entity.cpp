/*
 * Collects numeric group values into the entity's arrays by code, clears an entity between
 * records, and shortens strings to a length limit.
 */
#include "dxf_entity.h"

#include <algorithm>

namespace mirv::dxf {

void Entity::reset() {
    type = 0;
    std::fill(std::begin(x), std::end(x), 0.0);
    std::fill(std::begin(y), std::end(y), 0.0);
    std::fill(std::begin(real), std::end(real), 0.0);
    std::fill(std::begin(angle), std::end(angle), 0.0);
    std::fill(std::begin(flag), std::end(flag), 0);
    layer.clear();
    face.clear();
    line_type.clear();
    colour = 0;
    long_text.clear();
    vertex_pending = false;
}

// Each code range maps onto its array by subtracting its base, so code 12 goes to x[2] and code 73
// to flag[3]. Codes 49, 59 and 60-69 match no range and give false.
bool store_number(Entity& e, const Group& g) {
    int c = g.code;
    if (c >= 10 && c <= 19)
        e.x[c - 10] = g.real;
    else if (c >= 20 && c <= 29)
        e.y[c - 20] = g.real;
    else if (c >= 30 && c <= 39)
        e.z[c - 30] = g.real;
    else if (c >= 40 && c <= 48)
        e.real[c - 40] = g.real;
    else if (c >= 50 && c <= 58)
        e.angle[c - 50] = g.real;
    else if (c >= 70 && c <= 78)
        e.flag[c - 70] = g.integer;
    else
        return false;
    return true;
}

std::string cut(const std::string& value, std::size_t limit) {
    return value.size() > limit ? value.substr(0, limit) : value;
}

}  // namespace mirv::dxf
