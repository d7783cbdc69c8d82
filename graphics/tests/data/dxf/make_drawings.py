#!/usr/bin/python3
"""Writes the DXF drawings the converter tests read, made with ezdxf.

Each drawing has explicit extents (a square, so that a rendering at a square
size keeps its proportions) unless it is about missing extents. Run it from
any folder; it writes next to itself:  /usr/bin/python3 make_drawings.py
"""
import math
import os
import sys

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def set_extents(path, xmin, ymin, xmax, ymax):
    """Writes the extents into a saved drawing (ezdxf writes its own
    "nothing drawn" extents of 1e20 and -1e20 when saving)."""
    lines = open(path, newline="").read().split("\n")
    for i, line in enumerate(lines):
        if line.strip() in ("$EXTMIN", "$EXTMAX"):
            x, y = (xmin, ymin) if line.strip() == "$EXTMIN" else (xmax, ymax)
            lines[i + 2], lines[i + 4], lines[i + 6] = str(x), str(y), "0.0"
    open(path, "w", newline="").write("\n".join(lines))


def add_layers(doc):
    doc.layers.add("RED", color=1)
    doc.layers.add("GREEN", color=3)
    doc.layers.add("BLUE", color=5)
    doc.layers.add("MAGENTA", color=6)


def classic_entities(doc, msp):
    """The entities every DXF version has."""
    msp.add_line((5, 5), (95, 5), dxfattribs={"layer": "RED"})
    msp.add_line((5, 5), (5, 95), dxfattribs={"layer": "GREEN", "color": 5})
    msp.add_circle((25, 25), 10, dxfattribs={"layer": "BLUE"})
    msp.add_arc((75, 25), 12, 30, 200, dxfattribs={"layer": "RED"})
    # A closed polyline with a half circle (bulge 1) and a flatter arc.
    msp.add_polyline2d([(40, 40), (60, 40), (60, 55), (40, 55)], close=True,
                       dxfattribs={"layer": "MAGENTA"})
    pl = msp.add_polyline2d([], dxfattribs={"layer": "GREEN"})
    pl.append_formatted_vertices([(10, 60, 1.0), (30, 60, -0.4), (30, 80, 0), (10, 80, 0)],
                                 format="xyb")
    msp.add_solid([(70, 60), (90, 60), (70, 80), (90, 80)], dxfattribs={"color": 2})
    msp.add_solid([(60, 85), (70, 85), (65, 95)], dxfattribs={"color": 1})


def blocks(doc, msp):
    """A block with its base point off the origin, a nested block, and
    insertions with offsets, scale and rotation."""
    inner = doc.blocks.new("INNER", base_point=(0, 0))
    inner.add_line((0, 0), (4, 0), dxfattribs={"layer": "RED"})
    inner.add_line((0, 0), (0, 4), dxfattribs={"layer": "BLUE"})
    box = doc.blocks.new("BOX", base_point=(1, 1))
    box.add_polyline2d([(1, 1), (9, 1), (9, 5), (1, 5)], close=True,
                       dxfattribs={"layer": "GREEN"})
    box.add_circle((5, 3), 1.5, dxfattribs={"layer": "RED"})
    box.add_blockref("INNER", (2, 2))
    msp.add_blockref("BOX", (40, 65))
    msp.add_blockref("BOX", (40, 75), dxfattribs={"xscale": 2, "yscale": 1.5})
    msp.add_blockref("BOX", (85, 35), dxfattribs={"rotation": 90})


def r12_drawing(path):
    doc = ezdxf.new("R12")
    add_layers(doc)
    msp = doc.modelspace()
    classic_entities(doc, msp)
    blocks(doc, msp)
    doc.saveas(path)
    set_extents(path, 0, 0, 100, 100)


def r2000_drawing(path):
    doc = ezdxf.new("R2000")
    add_layers(doc)
    msp = doc.modelspace()
    classic_entities(doc, msp)
    blocks(doc, msp)
    msp.add_lwpolyline([(10, 30, 0, 0, 0.5), (20, 40, 0, 0, 0), (30, 30, 0, 0, 0)],
                       format="xyseb", close=True, dxfattribs={"layer": "BLUE"})
    msp.add_ellipse((50, 20), major_axis=(12, 4), ratio=0.4, dxfattribs={"layer": "GREEN"})
    msp.add_ellipse((50, 20), major_axis=(0, 5), ratio=0.5, start_param=0,
                    end_param=math.pi, dxfattribs={"layer": "RED"})
    msp.add_spline([(60, 90), (70, 99), (80, 90), (90, 99)], dxfattribs={"layer": "RED"})
    doc.saveas(path)
    set_extents(path, 0, 0, 100, 100)


def text_drawing(path):
    doc = ezdxf.new("R2000")
    add_layers(doc)
    msp = doc.modelspace()
    msp.add_text("Straight", dxfattribs={"height": 5, "layer": "RED"}).set_pos((10, 80))
    msp.add_text("Turned", dxfattribs={"height": 5, "rotation": 45}).set_pos((20, 20))
    msp.add_mtext("Two\\Plines", dxfattribs={"char_height": 4, "layer": "BLUE",
                                            "insert": (60, 60)})
    doc.saveas(path)
    set_extents(path, 0, 0, 100, 100)


def dimension_drawing(path):
    doc = ezdxf.new("R2000", setup=True)
    msp = doc.modelspace()
    msp.add_line((10, 20), (90, 20))
    dim = msp.add_linear_dim(base=(50, 40), p1=(10, 20), p2=(90, 20),
                             dxfattribs={"color": 1})
    dim.render()
    doc.saveas(path)
    set_extents(path, 0, 0, 100, 100)


def self_inserting_drawing(path):
    doc = ezdxf.new("R12")
    loop = doc.blocks.new("LOOP")
    loop.add_line((0, 0), (10, 0))
    loop.add_blockref("LOOP", (1, 1))
    ping = doc.blocks.new("PING")
    ping.add_line((0, 0), (0, 10))
    ping.add_blockref("PONG", (2, 0))
    pong = doc.blocks.new("PONG")
    pong.add_line((0, 0), (5, 5))
    pong.add_blockref("PING", (0, 2))
    msp = doc.modelspace()
    msp.add_blockref("LOOP", (10, 10))
    msp.add_blockref("PING", (50, 50))
    # The extents stay as ezdxf writes them: unusable, so the converter
    # takes them from the entities.
    doc.saveas(path)


def drop_header(source, path):
    """The same drawing without its HEADER section."""
    lines = open(source, newline="").read().split("\n")
    out, i = [], 0
    while i < len(lines):
        if (lines[i].strip() == "0" and i + 3 < len(lines) and lines[i + 1].strip() == "SECTION"
                and lines[i + 3].strip() == "HEADER"):
            while not (lines[i].strip() == "0" and lines[i + 1].strip() == "ENDSEC"):
                i += 2
            i += 2
            continue
        out.append(lines[i])
        i += 1
    open(path, "w", newline="").write("\n".join(out))


def cut_in_entities(source, path):
    """The drawing cut off after its first few entities."""
    data = open(source, newline="").read()
    start = data.index("ENTITIES")
    at = start
    for _ in range(4):  # after the third entity's keyword
        at = data.index("\n  0\n", at + 1)
    open(path, "w", newline="").write(data[:at + 3])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    r12 = os.path.join(out, "r12_entities.dxf")
    r12_drawing(r12)
    r2000_drawing(os.path.join(out, "r2000_entities.dxf"))
    text_drawing(os.path.join(out, "text.dxf"))
    dimension_drawing(os.path.join(out, "dimension.dxf"))
    self_inserting_drawing(os.path.join(out, "self_insert.dxf"))
    drop_header(r12, os.path.join(out, "no_header.dxf"))
    cut_in_entities(r12, os.path.join(out, "cut.dxf"))


if __name__ == "__main__":
    main()
