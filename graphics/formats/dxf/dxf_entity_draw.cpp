/*
 * Turns the collected entity into drawing calls once its record is complete. draw_pending selects
 * a pen for the types that draw, dispatches on the type, and usually clears the entity afterwards.
 * VERTEX records feed the shared polyline builder one point at a time. POLYLINE only saves its
 * flags for the SEQEND that finish_polyline handles. INSERT and DIMENSION hand off to block
 * expansion, which clears the entity around the nested drawing. Every coordinate goes through the
 * drawer's mapping to logical points.
 */
#include "dxf_entity_draw.h"

#include <cmath>
#include <numbers>

#include "dxf_curves.h"
#include "dxf_entities.h"
#include "dxf_names.h"
#include "dxf_text.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace mirv::dxf {

namespace {

constexpr double kRadians = std::numbers::pi / 180;
// Line pitch of multi-line text, in text heights.
constexpr double kLinePitch = 5.0 / 3.0;

// Polyline flags: closed; vertex flags: spline frame point, face record.
constexpr std::int32_t kClosed = 1;
constexpr std::int32_t kFramePoint = 16;
constexpr std::int32_t kMeshVertex = 64;
constexpr std::int32_t kFaceRecord = 128;

Point point_of(const Entity& e, int i) { return {e.x[i], e.y[i]}; }

// The entity's own colour wins. Otherwise the colour recorded for its layer is used, and 0 when
// the layer was not listed in the tables.
COLORREF colour_of(const Converter& cv) {
    if (cv.entity.colour) return cv.entity.colour;
    auto it = cv.layers.find(cv.entity.layer);
    return it == cv.layers.end() ? 0 : it->second;
}

void draw_line(Converter& cv) {
    Drawer& d = cv.drawer;
    POINT a = d.map(point_of(cv.entity, 0)), b = d.map(point_of(cv.entity, 1));
    MoveToEx(d.dc(), a.x, a.y, nullptr);
    LineTo(d.dc(), b.x, b.y);
}

void draw_text_entity(Converter& cv) {
    const Entity& e = cv.entity;
    draw_text(cv.drawer, point_of(e, 0), {e.real[0], e.angle[0], e.face}, e.text);
}

void draw_mtext(Converter& cv) {
    const Entity& e = cv.entity;
    double h = e.real[0];
    double degrees = e.angle[0];
    // A direction vector in codes 11/21 overrides the rotation angle of code 50.
    if (e.x[1] != 0 || e.y[1] != 0) degrees = std::atan2(e.y[1], e.x[1]) / kRadians;
    std::vector<std::string> lines = plain_lines(e.long_text);
    double block = h + (lines.size() - 1) * h * kLinePitch;
    int attachment = e.flag[1];
    // The attachment flag (code 71) picks where the insertion point sits: below 4 at the top, 4-6
    // at the middle, 7 and up at the bottom. With height 3 and three lines the block is 3 +
    // 2*3*5/3 = 13. Attachment 8 then puts the baselines at rises 10, 5 and 0.
    double top = attachment >= 7 ? block : attachment >= 4 ? block / 2 : 0;
    // Unit vector perpendicular to the baseline, pointing up from the text; each line's rise is
    // measured along it.
    Point up{-std::sin(degrees * kRadians), std::cos(degrees * kRadians)};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double rise = top - h - i * h * kLinePitch;
        Point at{e.x[0] + up.x * rise, e.y[0] + up.y * rise};
        draw_text(cv.drawer, at, {h, degrees, e.face}, lines[i]);
    }
}

void draw_solid(Converter& cv) {
    const Entity& e = cv.entity;
    Drawer& d = cv.drawer;
    POINT p[5];
    for (int i = 0; i < 4; ++i) p[i] = d.map(point_of(e, i));
    // The corners go around as 1, 2, 4, 3.
    std::swap(p[2], p[3]);
    // When the third and fourth corners coincide, the SOLID is drawn as a triangle. The first
    // point is repeated after the last corner to close the outline.
    bool triangle = p[2].x == p[3].x && p[2].y == p[3].y;
    int count = triangle ? 3 : 4;
    p[count] = p[0];
    // The brush is selected only for this polygon and deleted once the previous object is back, so
    // no brush stays selected on the device.
    HBRUSH brush = CreateSolidBrush(e.colour);
    HGDIOBJ previous = SelectObject(d.dc(), brush);
    Polygon(d.dc(), p, count + 1);
    SelectObject(d.dc(), previous);
    DeleteObject(brush);
}

void add_vertex(Converter& cv) {
    Entity& e = cv.entity;
    std::int32_t f = e.flag[0];
    // Face records of a polyface mesh (flag 128 without 64) and spline frame points (16) are not
    // added. The bulge (code 42) is zeroed either way, so it does not pass to a following vertex
    // that lacks code 42.
    bool face = (f & kFaceRecord) && !(f & kMeshVertex);
    if (!face && !(f & kFramePoint)) cv.polyline.vertex(cv.drawer, point_of(e, 0), e.real[2]);
    e.real[2] = 0;
}

void finish_light_polyline(Converter& cv) {
    Entity& e = cv.entity;
    // A pending vertex already has its values but has not been added, so it is added here before
    // the polyline is recorded.
    if (e.vertex_pending) cv.polyline.vertex(cv.drawer, point_of(e, 0), e.real[2]);
    cv.polyline.finish(cv.drawer, e.flag[0] & kClosed);
}

// The name and placement are copied out before reset_entity, because the nested expansion reuses
// the same entity. Zero scales become 1. A DIMENSION passes no insertion, so its block is drawn
// where it was defined.
void expand(Converter& cv, bool inserted) {
    const Entity& e = cv.entity;
    std::string name = e.name;
    Insertion insertion{point_of(e, 0), e.real[1] != 0 ? e.real[1] : 1.0,
                        e.real[2] != 0 ? e.real[2] : 1.0, e.angle[0]};
    reset_entity(cv);
    expand_block(cv, name, inserted ? &insertion : nullptr);
    reset_entity(cv);
}

bool draws_something(int type) {
    switch (type) {
        case kLine:
        case kArc:
        case kCircle:
        case kText:
        case kSolid:
        case kVertex:
        case kLwPolyline:
        case kEllipse:
        case kMText: return true;
        default: return false;
    }
}

}  // namespace

void choose_pen(Converter& cv) { cv.pens.use(cv.drawer.dc(), colour_of(cv), cv.entity.line_type); }

// Closing follows the flags saved from the POLYLINE record, not the SEQEND's own flags. Those
// saved flags are then cleared for the next polyline.
void finish_polyline(Converter& cv) {
    cv.polyline.finish(cv.drawer, cv.polyline_flags & kClosed);
    cv.polyline_flags = 0;
    cv.entity.flag[0] = 0;
    reset_entity(cv);
}

void draw_pending(Converter& cv) {
    int type = cv.entity.type;
    // Only the types that draw select a pen; POLYLINE, INSERT, DIMENSION and kSkipped leave the
    // current pen in place.
    if (draws_something(type)) choose_pen(cv);
    // VERTEX and POLYLINE return without clearing the entity, and INSERT and DIMENSION clear it
    // inside expand. A type outside the switch, kNone included, leaves it untouched. The drawn
    // types and kSkipped end in reset_entity.
    switch (type) {
        case kLine: draw_line(cv); break;
        case kArc: draw_arc(cv.drawer, cv.entity); break;
        case kCircle: draw_circle(cv.drawer, cv.entity); break;
        case kText: draw_text_entity(cv); break;
        case kSolid: draw_solid(cv); break;
        case kEllipse: draw_ellipse(cv.drawer, cv.entity); break;
        case kMText: draw_mtext(cv); break;
        case kLwPolyline: finish_light_polyline(cv); break;
        case kVertex: add_vertex(cv); return;
        case kPolyline: cv.polyline_flags = cv.entity.flag[0]; return;
        case kInsert: expand(cv, true); return;
        case kDimension: expand(cv, false); return;
        case kSkipped: break;
        default: return;
    }
    reset_entity(cv);
}

}  // namespace mirv::dxf
