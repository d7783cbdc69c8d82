#!/usr/bin/python3
"""Renders DXF drawings with our converter (mirv convert ... --render) and
with ezdxf's drawing add-on (matplotlib), both at the same size over the
drawing's extents, and compares the line pixels.

usage: compare_rendering.py MIRV OUT_DIR DRAWING...
Writes OUT_DIR/<name>_ours.png and OUT_DIR/<name>_ezdxf.png for each
drawing and prints, per drawing, the share of our line pixels that lie
within TOLERANCE pixels of a line pixel of ezdxf's rendering, and the other
way round. Exit status 0 when every share reaches MIN_SHARE, 1 when one
does not, 77 when ezdxf or matplotlib is missing.
"""
import os
import subprocess
import sys

SIZE = 1000
TOLERANCE = 3  # pixels
MIN_SHARE = 0.98
# Entities the converter leaves out by design; ezdxf leaves them out too.
NOT_DRAWN = {"SPLINE", "POINT"}

try:
    import numpy as np
    from PIL import Image
    from scipy import ndimage
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import ezdxf
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
except ImportError as missing:
    print("skipped:", missing)
    sys.exit(77)


def extents_of(doc):
    """The header extents, or the entities' bounding box when they are
    unusable (as the converter does)."""
    lo, hi = doc.header.get("$EXTMIN"), doc.header.get("$EXTMAX")
    if lo and hi and hi[0] >= lo[0] and hi[1] >= lo[1] and (hi[0] - lo[0]) + (hi[1] - lo[1]) > 0:
        return lo[0], lo[1], hi[0], hi[1]
    from ezdxf import bbox
    box = bbox.extents(doc.modelspace())
    return box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y


def render_ezdxf(path, png):
    try:
        doc = ezdxf.readfile(path)
    except ezdxf.DXFStructureError:  # a cut file: what ezdxf can recover
        from ezdxf import recover
        doc, _ = recover.readfile(path)
    xmin, ymin, xmax, ymax = extents_of(doc)
    fig = plt.figure(figsize=(SIZE / 100, SIZE / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    ctx.set_current_layout(doc.modelspace())
    # Black on white, as the metafile is rendered (colour 7 drawn black).
    ctx.current_layout_properties.set_colors("#FFFFFF", "#000000")
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(
        doc.modelspace(), finalize=True, layout_properties=ctx.current_layout_properties,
        filter_func=lambda entity: entity.dxftype() not in NOT_DRAWN)
    ax.set_xlim(xmin, xmax)
    ax.set_ylim(ymin, ymax)
    ax.set_aspect("auto")
    ax.axis("off")
    ax.set_position([0, 0, 1, 1])
    fig.set_size_inches(SIZE / 100, SIZE / 100)
    fig.savefig(png, dpi=100, facecolor="#FFFFFF", bbox_inches=None, pad_inches=0)
    plt.close(fig)


def render_ours(mirv, path, png):
    bmp = png[:-4] + ".bmp"
    subprocess.run([mirv, "convert", path, bmp, "--render", f"{SIZE}x{SIZE}"], check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    Image.open(bmp).convert("RGB").save(png)
    os.remove(bmp)


def ink(png):
    picture = Image.open(png).convert("RGB")
    if picture.size != (SIZE, SIZE):
        raise SystemExit(f"{png}: {picture.size[0]}x{picture.size[1]}, not {SIZE}x{SIZE}")
    rgb = np.asarray(picture, dtype=np.int32)
    dark = rgb.min(axis=2) < 200
    # Filled areas (solids) would outweigh the lines: only what a 5 x 5
    # square does not fit into counts.
    filled = ndimage.binary_opening(dark, structure=np.ones((5, 5), dtype=bool))
    return dark & ~filled


def share_near(a, b):
    """The share of a's ink within TOLERANCE of b's ink."""
    if not a.any():
        return 1.0 if not b.any() else 0.0
    distance = ndimage.distance_transform_edt(~b)
    return float((distance[a] <= TOLERANCE).sum()) / float(a.sum())


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    mirv, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    failed = False
    for path in sys.argv[3:]:
        name = os.path.splitext(os.path.basename(path))[0]
        ours_png = os.path.join(out, name + "_ours.png")
        theirs_png = os.path.join(out, name + "_ezdxf.png")
        render_ours(mirv, path, ours_png)
        try:
            render_ezdxf(path, theirs_png)
        except (RecursionError, ezdxf.DXFError) as error:
            print(f"{name}: ezdxf cannot render it ({type(error).__name__}), not compared")
            continue
        ours, theirs = ink(ours_png), ink(theirs_png)
        forward, backward = share_near(ours, theirs), share_near(theirs, ours)
        ok = forward >= MIN_SHARE and backward >= MIN_SHARE
        failed |= not ok
        print(f"{name}: ours near ezdxf {forward:.4f}, ezdxf near ours {backward:.4f}"
              f" ({int(ours.sum())} and {int(theirs.sum())} line pixels) {'ok' if ok else 'DIFFERENT'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
