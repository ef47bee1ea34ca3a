"""The frame every text screen shares: the night-blue ground with its star lattice, the text
panel with its gold lines, the arched window on the left that holds the screen's own scene,
the foreground along the bottom and the frieze.

The window's scene is drawn in stage coordinates inside `WINDOW` (clipped to the arch).
"""

import math

from svg import D, El, g, num, path

GOLD = "#d9a441"
GOLD_LIGHT = "#f2cf7a"
GOLD_DARK = "#9c6c26"
TEAL = "#2bb3a8"
NIGHT = "#0b1d2e"
INK = "#071420"

# The arch's inner line (the window) and outer line, in stage coordinates.
WINDOW_LEFT, WINDOW_RIGHT, WINDOW_TOP, WINDOW_BOTTOM = 33, 349, 46, 770
WINDOW_CENTRE = (WINDOW_LEFT + WINDOW_RIGHT) / 2


def arch(left, right, top, shoulder=250, bottom=770):
    """A pointed (Persian) arch from `left` to `right`, its apex at `top`."""
    centre = (left + right) / 2
    half = (right - left) / 2
    rise = shoulder - top
    return (
        D()
        .M(left, bottom)
        .L(left, shoulder)
        .C(left, shoulder - rise * 0.62, centre - half * 0.4, shoulder - rise * 0.7, centre, top)
        .C(centre + half * 0.4, shoulder - rise * 0.7, right, shoulder - rise * 0.62, right, shoulder)
        .L(right, bottom)
        .Z()
    )


WINDOW_ARCH = arch(WINDOW_LEFT, WINDOW_RIGHT, WINDOW_TOP)
OUTER_ARCH = arch(20, 362, 28)


def star8(cx, cy, r, inner=0.76):
    """An eight-pointed star (two squares turned by 45°) as one outline."""
    d = D()
    for k in range(16):
        angle = math.pi * k / 8 - math.pi / 2
        radius = r if k % 2 == 0 else r * inner
        x, y = cx + radius * math.cos(angle), cy + radius * math.sin(angle)
        d.M(x, y) if k == 0 else d.L(x, y)
    return d.Z()


def rings(cx, cy, outer, inner_colour, outer_colour, count, clip_id):
    """A radial glow as solid rings, each within a level of the gradient it stands for."""
    shapes = []
    for k in range(count):
        t = k / count
        r = outer * (1 - t)
        shapes.append(path(str(D().circle(cx, cy, r)), mix(outer_colour, inner_colour, t + 0.5 / count)))
    return shapes


def mix(a, b, t):
    """The colour a fraction `t` of the way from `a` to `b`."""
    t = min(max(t, 0.0), 1.0)
    ca = [int(a[i : i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def tile_row(tile_id, step, count, defs):
    """Groups in `defs` that repeat one tile 2, 4, 8 … times along a row; returns the ids."""
    ids = {1: tile_id}
    n = 1
    while n * 2 <= count:
        defs.append(
            El(
                "g",
                [El("use", href=f"#{ids[n]}"), El("use", href=f"#{ids[n]}", x=num(step * n))],
                id=f"{tile_id}-{n * 2}",
            )
        )
        ids[n * 2] = f"{tile_id}-{n * 2}"
        n *= 2
    return ids


def run(ids, step, x, y, count):
    """`use` elements that lay `count` tiles from x along the row at y."""
    uses = []
    for n in sorted(ids, reverse=True):
        while count >= n:
            uses.append(El("use", href=f"#{ids[n]}", x=num(x), y=num(y)))
            x += step * n
            count -= n
    return uses


class Palette:
    """The frame's colours for one section: the ground's glow and its foreground."""

    def __init__(self, glow_inner, glow_outer, lattice, foreground, foreground_edge):
        self.glow_inner = glow_inner
        self.glow_outer = glow_outer
        self.lattice = lattice
        self.foreground = foreground
        self.foreground_edge = foreground_edge


def backdrop(palette, defs):
    """The stage's ground: a glow behind the panel and a faint lattice of stars."""
    defs.append(
        path(
            str(star8(32, 32, 22)) + str(star8(32, 32, 18.5)) + str(star8(0, 0, 9)) + str(star8(0, 0, 7)),
            palette.lattice,
            id="lattice",
            fill_opacity="0.07",
            fill_rule="evenodd",
        )
    )
    ids = tile_row("lattice", 64, 16, defs)
    defs.append(El("clipPath", [El("rect", width=1280, height=800)], id="stage"))
    uses = []
    for y in range(0, 800, 64):
        if 96 <= y <= 640:
            uses += run(ids, 64, 0, y, 1) + run(ids, 64, 320, y, 15)
        else:
            uses += run(ids, 64, 0, y, 20)
    return g(
        "backdrop",
        El("rect", width=1280, height=800, fill=palette.glow_outer),
        g("glow", *rings(840, 320, 780, palette.glow_inner, palette.glow_outer, 12, "glow")),
        g("lattice-stars", *uses, clip_path="url(#stage)"),
    )


def panel():
    """The text panel: a darker field with a faint gold line and a star in each corner."""
    corners = D()
    for x, y in ((390, 46), (1246, 46), (390, 616), (1246, 616)):
        corners.parts.append(str(star8(x, y, 6, 0.7)))
    return g(
        "text-panel",
        path(
            "M390 26L1246 26A20 20 0 0 1 1266 46L1266 616A20 20 0 0 1 1246 636L390 636"
            "A20 20 0 0 1 370 616L370 46A20 20 0 0 1 390 26Z",
            INK,
            fill_opacity="0.4",
            stroke=GOLD,
            stroke_opacity="0.09",
            stroke_width="1.5",
        ),
        path(
            "M392 34L1244 34A14 14 0 0 1 1258 48L1258 614A14 14 0 0 1 1244 628L392 628"
            "A14 14 0 0 1 378 614L378 48A14 14 0 0 1 392 34Z",
            "none",
            stroke=GOLD,
            stroke_opacity="0.1",
            stroke_width="1",
        ),
        path(str(corners), GOLD, fill_opacity="0.3"),
    )


def arch_frame(defs):
    """The band between the arch's two lines, beaded with small gold stars."""
    defs.append(path(str(star8(7, 7, 3.2, 0.7)), GOLD, id="bead", fill_opacity="0.6"))
    ids = tile_row("bead", 14, 16, defs)
    defs.append(El("clipPath", [path(str(OUTER_ARCH), None)], id="arch-band"))
    beads = []
    for y in range(28, 770, 14):
        beads += run(ids, 14, 14, y, 2) + run(ids, 14, 336, y, 2)
    for y in range(28, 252, 14):
        beads += run(ids, 14, 42, y, 22)
    return [
        g(
            "arch-band",
            El("rect", x=20, y=28, width=342, height=742, fill=NIGHT),
            *beads,
            clip_path="url(#arch-band)",
        ),
    ]


def arch_lines():
    return g(
        "arch-lines",
        path(str(WINDOW_ARCH), "none", stroke=GOLD, stroke_width="3"),
        path(str(OUTER_ARCH), "none", stroke=GOLD_DARK, stroke_width="1.5"),
        path(str(star8(WINDOW_CENTRE, 37, 7)), GOLD_LIGHT),
    )


def frieze(defs):
    """The band along the stage's foot: rosettes and diamonds on night blue under a gold line."""
    defs.append(path(str(star8(16, 16, 11, 0.72)), "#17776f", id="rosette"))
    defs.append(path(str(D().poly(0, 10.2, 3.8, 16, 0, 21.8, -3.8, 16)), GOLD_DARK, id="diamond"))
    defs.append(path(str(D().circle(16, 16, 2.9)), NIGHT, id="rosette-eye"))
    uses = []
    for tile in ("rosette", "diamond", "rosette-eye"):
        ids = tile_row(tile, 32, 32, defs)
        uses += run(ids, 32, 0, 768, 41)
    defs.append(El("clipPath", [El("rect", x=0, y=768, width=1280, height=32)], id="frieze"))
    return g(
        "frieze",
        g("frieze-tiles", El("rect", x=0, y=768, width=1280, height=32, fill=NIGHT), *uses, clip_path="url(#frieze)"),
        path("M0 767L1280 767L1280 770L0 770Z", GOLD),
    )


def screen(palette, scene, foreground, heading=None):
    """A whole text screen: the frame around `scene` (shapes in the window) and `foreground`,
    with `heading` (a rule under the text's heading, headings.py) on the panel."""
    defs = []
    body = [backdrop(palette, defs), panel()]
    if heading is not None:
        body.append(heading)
    defs.append(El("clipPath", [path(str(WINDOW_ARCH), None)], id="window"))
    scene_defs, scene_shapes = scene
    defs += scene_defs
    body.append(
        g(
            "arch",
            *arch_frame(defs),
            g("scene", *scene_shapes, clip_path="url(#window)"),
            arch_lines(),
        )
    )
    body.append(g("foreground", *foreground))
    body.append(frieze(defs))
    return defs, body
