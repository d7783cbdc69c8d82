/*
 * Readers for the HEADER, TABLES and BLOCKS sections, each pulling groups from the converter's
 * file until its section ends or an error is set. The header gives the drawing extents that set
 * the drawer's mapping. The tables give a colour per layer name. Each block definition is stored
 * whole by name, with its base point, for later replay by block expansion. The header uses the
 * converter's entity as scratch storage for coordinates.
 */
#include "dxf_sections.h"

#include "dxf_entity.h"
#include "dxf_names.h"

namespace mirv::dxf {

namespace {

enum HeaderVariable { kOther, kExtMin, kExtMax };

HeaderVariable variable_of(const std::string& name) {
    if (name == "$EXTMIN") return kExtMin;
    if (name == "$EXTMAX") return kExtMax;
    return kOther;
}

// Takes x[0] and y[0], the values of codes 10 and 20 stored while the variable was current.
void complete(HeaderVariable v, const Entity& e, Extents& ext) {
    if (v == kExtMin) {
        ext.xmin = e.x[0];
        ext.ymin = e.y[0];
    } else if (v == kExtMax) {
        ext.xmax = e.x[0];
        ext.ymax = e.y[0];
    }
}

// An ENDBLK ends the header and block-section loops just as an ENDSEC does.
bool ends_section(const Group& g) {
    if (g.code != 0) return false;
    Keyword k = keyword_of(g.text);
    return k == kEndSec || k == kEndBlk;
}

void add_layer(Converter& cv, const std::string& name, COLORREF colour) {
    // emplace keeps the first colour given for a layer name; a later entry with the same name is
    // ignored.
    cv.layers.emplace(name, colour);
}

// One block definition, after its BLOCK group; true when the section ended
// with it (a definition without ENDBLK).
bool capture_block(Converter& cv) {
    Block block;
    std::string name;
    bool named = false, in_header = true, section_ended = false;
    Group g;
    while (cv.error == 0 && cv.read(cv.file, g)) {
        // The first code-0 group after BLOCK ends the block's header, so only a 10 or 20 before
        // any entity sets the base point.
        if (g.code == 0) {
            Keyword k = keyword_of(g.text);
            if (k == kEndBlk || k == kEndSec) {
                section_ended = k == kEndSec;
                break;
            }
            in_header = false;
        }
        // Only the first code-2 group names the block and is left out of the stored groups. Later
        // code-2 groups, such as an INSERT's block name, are kept.
        if (g.code == 2 && !named) {
            name = g.text;
            named = true;
            continue;
        }
        if (in_header && g.code == 10) block.base.x = g.real;
        if (in_header && g.code == 20) block.base.y = g.real;
        block.groups.push_back(g);
    }
    // A block without a name sets an error, unless one is already set. It then reports the section
    // as ended, so read_blocks stops.
    if (!named) {
        if (cv.error == 0) cv.error = IPE_DXF;
        return true;
    }
    // emplace keeps the first definition of a name; a later one with the same name is discarded.
    cv.blocks.emplace(std::move(name), std::move(block));
    return section_ended;
}

}  // namespace

void read_header(Converter& cv) {
    HeaderVariable current = kOther;
    Extents ext;
    Group g;
    while (cv.error == 0 && cv.read(cv.file, g) && !ends_section(g)) {
        // A code-9 group closes the previous variable, applying the coordinates collected since,
        // and opens the next one.
        if (g.code == 9) {
            complete(current, cv.entity, ext);
            current = variable_of(g.text);
        } else {
            store_number(cv.entity, g);
        }
    }
    // The last variable of the section counts too.
    complete(current, cv.entity, ext);
    // Extents given by an earlier pass override the file's. Otherwise the header's extents set the
    // mapping only when usable, and no mapping is set here at all.
    if (cv.fallback)
        cv.drawer.set_mapping(*cv.fallback);
    else if (ext.usable())
        cv.drawer.set_mapping(ext);
}

void read_tables(Converter& cv) {
    std::string name;
    COLORREF colour = 0;
    bool in_layer = false;
    Group g;
    while (cv.error == 0 && cv.read(cv.file, g)) {
        // The name and colour carry over from group to group. A layer is added when the next LAYER
        // or ENDTAB arrives, so a layer without code 62 gets the previous layer's colour.
        if (g.code == 2) {
            name = cut(g.text, kLayerLimit);
        } else if (g.code == 62) {
            colour = colour_of_number(g.integer);
        } else if (g.code == 0) {
            Keyword k = keyword_of(g.text);
            if (k == kEndSec) break;
            if (k != kLayer && k != kEndTab) continue;
            if (in_layer) add_layer(cv, name, colour);
            in_layer = k == kLayer;
        }
    }
}

void read_blocks(Converter& cv) {
    Group g;
    while (cv.error == 0 && cv.read(cv.file, g) && !ends_section(g)) {
        // A true result from capture_block means the section has already ended or an error was
        // set, so the loop must not read on.
        if (g.code == 0 && keyword_of(g.text) == kBlock && capture_block(cv)) return;
    }
}

// Only applies extents passed in for the second pass; without them nothing changes.
void map_given_extents(Converter& cv) {
    if (cv.fallback) cv.drawer.set_mapping(*cv.fallback);
}

}  // namespace mirv::dxf
