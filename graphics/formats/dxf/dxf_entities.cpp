/*
 * Reads the groups of an entity section or a stored block into the converter's current entity, and
 * draws that entity when the next 0 group starts another. read_entities loops until an error, the
 * end of input or ENDSEC. expand_block replays a block's stored groups through read_entities with
 * the insertion's placement composed onto the current one, and restores the outer placement
 * afterwards. A depth limit, a cycle check and a total group budget bound the expansion.
 */
#include "dxf_entities.h"

#include <algorithm>

#include "dxf_entity_draw.h"
#include "dxf_names.h"

namespace mirv::dxf {

namespace {

void append_bounded(std::string& to, const std::string& part) {
    // Appends only up to kLongTextLimit; once that is reached, further parts are dropped.
    if (to.size() < kLongTextLimit) to.append(part, 0, kLongTextLimit - to.size());
}

// A light-weight polyline repeats groups 10, 20 and 42 for every vertex:
// the X of the next vertex adds the one before.
void next_light_vertex(Converter& cv, const Group& g) {
    Entity& e = cv.entity;
    // Each 10 group after the first draws the previous vertex with its bulge (real[2]). The last
    // vertex stays pending for draw_pending.
    if (e.vertex_pending) {
        choose_pen(cv);
        cv.polyline.vertex(cv.drawer, {e.x[0], e.y[0]}, e.real[2]);
    }
    e.vertex_pending = true;
    e.x[0] = g.real;
    // The bulge is reset because a vertex need not carry a 42 group.
    e.real[2] = 0;
}

void store_group(Converter& cv, const Group& g) {
    Entity& e = cv.entity;
    if (g.code == 10 && e.type == kLwPolyline) return next_light_vertex(cv, g);
    // Numeric groups are taken by store_number first; only the others reach the switch.
    if (store_number(e, g)) return;
    switch (g.code) {
        case 1:
            e.text = cut(g.text, kTextLimit);
            // For MTEXT, pieces from groups 1 and 3 are appended to long_text in the order they
            // are read.
            if (e.type == kMText) append_bounded(e.long_text, g.text);
            break;
        case 3:
            if (e.type == kMText) append_bounded(e.long_text, g.text);
            break;
        case 2: e.name = cut(g.text, kNameLimit); break;
        case 8: e.layer = cut(g.text, kLayerLimit); break;
        case 6: e.line_type = cut(g.text, kLayerLimit); break;
        case 7:
            // An unknown style leaves the face unchanged.
            if (const char* face = face_of_style(g.text)) e.face = face;
            break;
        case 62: e.colour = colour_of_number(g.integer); break;
        default: break;
    }
}

// The entity type a keyword starts; -1 for keywords that leave it as is.
int type_of(Keyword k) {
    switch (k) {
        case kLine:
        case kArc:
        case kPolyline:
        case kVertex:
        case kInsert:
        case kCircle:
        case kText:
        case kDimension:
        case kSolid:
        case kLwPolyline:
        case kEllipse:
        // These keywords double as entity type values.
        case kMText: return k;
        case kBlock:
        case kEndBlk:
        case kTable:
        case kEndTab:
        case kSection:
        case kLayer: return -1;
        default:  // ATTDEF and entities not drawn
            return kSkipped;
    }
}

}  // namespace

// Clears both the entity and the polyline under construction.
void reset_entity(Converter& cv) {
    cv.entity.reset();
    cv.polyline.clear();
}

void read_entities(Converter& cv, GroupSource& source) {
    Group g;
    while (cv.error == 0 && cv.read(source, g)) {
        if (g.code != 0) {
            store_group(cv, g);
            continue;
        }
        // A 0 group ends the entity collected so far, so that entity is drawn before the keyword
        // is examined.
        draw_pending(cv);
        Keyword k = keyword_of(g.text);
        if (k == kEndSec) break;
        if (k == kSeqEnd) {
            finish_polyline(cv);
            continue;
        }
        // BLOCK, TABLE, SECTION and the like keep the current type.
        if (int type = type_of(k); type >= 0) cv.entity.type = type;
    }
    // The last entity is drawn only when no error occurred, but the pens are released in every
    // case.
    if (cv.error == 0) draw_pending(cv);
    cv.pens.release(cv.drawer.dc());
}

void expand_block(Converter& cv, const std::string& name, const Insertion* insertion) {
    auto it = cv.blocks.find(name);
    // An unknown block name is an error, while a cycle or too deep a nesting is skipped without
    // one.
    if (it == cv.blocks.end()) {
        cv.error = IPE_DXF;
        return;
    }
    const Block& block = it->second;
    if (cv.expanding.size() >= kBlockDepthLimit ||
        std::find(cv.expanding.begin(), cv.expanding.end(), &block) != cv.expanding.end())
        return;
    cv.expanded_groups += block.groups.size();
    // The budget counts groups across all expansions, including the block that exceeds it.
    if (cv.expanded_groups > kExpansionBudget) return;
    Placement outer = cv.drawer.placement();
    // Without an insertion, the block is drawn with the current placement.
    if (insertion)
        cv.drawer.set_placement(
            outer.then(insertion_placement(insertion->at, insertion->x_scale, insertion->y_scale,
                                           insertion->degrees, block.base)));
    cv.expanding.push_back(&block);
    StoredGroups groups(block.groups);
    read_entities(cv, groups);
    cv.expanding.pop_back();
    // The outer placement is restored so that later entities are not affected by this block's
    // placement.
    cv.drawer.set_placement(outer);
}

}  // namespace mirv::dxf
