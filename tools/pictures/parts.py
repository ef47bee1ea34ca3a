"""The named parts the scenes are composed of: skies, lights, land, buildings, people and the
things a pilgrim carries. Each part appends one named group to a `Scene`; coordinates are the
stage's, inside the arched window (x 33 to 349, the foreground covering y from about 680).
"""

import math
import random

from frame import GOLD, GOLD_DARK, GOLD_LIGHT, INK, NIGHT, TEAL, WINDOW_LEFT, WINDOW_RIGHT, mix, star8
from svg import D, El, g, num, path

LEFT, RIGHT = WINDOW_LEFT - 2, WINDOW_RIGHT + 2
CREAM = "#f5efe1"

# The sky at each hour a text speaks of: top, middle and horizon colours, and the land's.
SKIES = {
    "night": ("#081828", "#12324a", "#2f5f6c", "#173a48"),
    "deep-night": ("#050f1a", "#0b1d2e", "#1c3b4d", "#10283a"),
    "moonlit": ("#0a1c30", "#1d4460", "#4d7f8c", "#1d4654"),
    "pre-dawn": ("#0e1f38", "#3a4a70", "#9a8aa0", "#2c3a52"),
    "dawn": ("#1c3550", "#7a6a8a", "#f0b27a", "#3c4656"),
    "sunrise": ("#2a4a6a", "#c98a6a", "#f6d488", "#5a5040"),
    "morning": ("#24587a", "#6e9cb0", "#d4d6c2", "#8a7a58"),
    "noon": ("#2e6e96", "#78aec4", "#eadfc0", "#b8985e"),
    "afternoon": ("#2a5e7a", "#8ea89e", "#dcb880", "#9a7c4c"),
    "sunset": ("#2a3058", "#b0606a", "#f4a45a", "#4a3a3a"),
    "dusk": ("#1b2a4a", "#6a4a6a", "#d08a5a", "#2e2c3c"),
    "evening": ("#0f2238", "#2a4a66", "#a87a5a", "#22303c"),
    "rain": ("#26343f", "#46566a", "#7a8a94", "#3a4650"),
    "indoor": ("#1a1410", "#3a2a1a", "#6a4a2a", "#2a1e14"),
    "indoor-teal": ("#0c2228", "#15414a", "#2a6a70", "#10303a"),
    "indoor-green": ("#0c2018", "#1a4030", "#3a7050", "#10281c"),
    "lamplight": ("#2a2010", "#6a5020", "#c8a050", "#4a3a20"),
    "rose-dusk": ("#2a1a2a", "#6a3a4a", "#c87a7a", "#3a2a30"),
    "indigo": ("#0a0a2a", "#1e2a5a", "#4a5a8a", "#1a2040"),
}


class Scene:
    """The shapes of one window, and the gradients they use."""

    def __init__(self, sky, horizon=560):
        self.defs = []
        self.shapes = []
        self.sky_name = sky
        self.top, self.middle, self.low, self.land = SKIES[sky]
        self.horizon = horizon
        self.add("sky", self._sky())

    def add(self, name, *elements):
        self.shapes.append(g(name, *elements))
        return self

    def gradient(self, name, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        self.defs.append(
            El(
                "linearGradient",
                [El("stop", offset=o, stop_color=c, stop_opacity=a) for o, c, a in stops],
                id=name,
                x1=num(x1),
                y1=num(y1),
                x2=num(x2),
                y2=num(y2),
                gradientUnits=units,
            )
        )
        return f"url(#{name})"

    def _sky(self):
        fill = self.gradient(
            "sky",
            [(0, self.top, None), (0.55, self.middle, None), (1, self.low, None)],
            y1=46,
            y2=self.horizon,
            units="userSpaceOnUse",
        )
        return El("rect", x=LEFT, y=40, width=RIGHT - LEFT, height=740, fill=fill)

    def lit(self):
        """Whether the hour is light enough for shapes to stand dark against the sky."""
        return self.sky_name in ("morning", "noon", "afternoon", "sunrise", "sunset", "dawn", "dusk")


# --- Sky and light ---------------------------------------------------------------------------


def stars(s, seed, count=40, bottom=420, colour=CREAM):
    rng = random.Random(seed)
    groups = {}
    for _ in range(count):
        x, y = rng.uniform(LEFT, RIGHT), rng.uniform(60, bottom)
        r = rng.choice((0.6, 0.8, 1.0, 1.3, 1.7))
        alpha = rng.choice(("0.5", "0.7", "0.9"))
        groups.setdefault(alpha, D()).circle(x, y, r)
    s.add("stars", *[path(str(d), colour, fill_opacity=a) for a, d in sorted(groups.items())])


def glow(s, name, x, y, r, colour, strength=0.35, steps=5):
    """A soft light as solid translucent discs, the largest faintest."""
    discs = []
    for k in range(steps):
        rr = r * (1 - k / steps)
        discs.append(path(str(D().circle(x, y, rr)), colour, fill_opacity=f"{strength / steps:.2f}"))
    s.add(name, *discs)


def moon(s, x, y, r, phase="crescent", colour=GOLD_LIGHT):
    glow(s, "moonlight", x, y, r * 3.2, colour, 0.3)
    if phase == "full":
        s.add("moon", path(str(D().circle(x, y, r)), CREAM), path(str(D().circle(x + r * 0.3, y - r * 0.2, r * 0.22)), GOLD_LIGHT, fill_opacity="0.5"))
    else:
        d = D().M(x + r * 0.2, y - r).A(r, x + r * 0.2, y + r, large=1, sweep=0).A(r * 0.8, x + r * 0.2, y - r, large=0, sweep=1, ry=r * 1.0)
        s.add("moon", path(str(d.Z()), colour))


def sun(s, x, y, r, colour="#fff2c0", halo="#f6d488"):
    glow(s, "sunlight", x, y, r * 4, halo, 0.5)
    rays = D()
    for k in range(12):
        a = math.pi * 2 * k / 12
        c, sn = math.cos(a), math.sin(a)
        rays.poly(x + c * r * 1.25 - sn * 2.5, y + sn * r * 1.25 + c * 2.5, x + c * r * 1.9, y + sn * r * 1.9, x + c * r * 1.25 + sn * 2.5, y + sn * r * 1.25 - c * 2.5)
    s.add("sun", path(str(rays), colour, fill_opacity="0.8"), path(str(D().circle(x, y, r)), colour))


def clouds(s, seed, y, colour, count=3, alpha="0.5"):
    rng = random.Random(seed)
    d = D()
    for _ in range(count):
        cx, w = rng.uniform(LEFT + 20, RIGHT - 20), rng.uniform(50, 90)
        for k in range(4):
            d.ellipse(cx - w / 2 + k * w / 3, y + rng.uniform(-6, 6) - (k % 2) * 8, w / 3.2, 10 + (k % 2) * 5)
        y += rng.uniform(18, 40)
    s.add("clouds", path(str(d), colour, fill_opacity=alpha))


def rain(s, seed, colour="#b8c8d4"):
    rng = random.Random(seed)
    d = D()
    for _ in range(70):
        x, y = rng.uniform(LEFT, RIGHT), rng.uniform(60, 660)
        d.M(x, y).L(x - 4, y + 16)
    s.add("rain", path(str(d), "none", stroke=colour, stroke_opacity="0.45", stroke_width="1.2"))


def birds(s, points, colour=INK):
    d = D()
    for x, y, w in points:
        d.M(x - w, y - w * 0.3).Q(x - w * 0.4, y - w * 0.5, x, y).Q(x + w * 0.4, y - w * 0.5, x + w, y - w * 0.3)
    s.add("birds", path(str(d), "none", stroke=colour, stroke_width="1.4", stroke_opacity="0.8"))


# --- Land --------------------------------------------------------------------------------------


def land(s, name, y, colour, waves=((0.0, 0),), edge=None, bottom=780):
    """A band of land from `y` down, its top line rising and falling by `waves` (phase, height)."""
    d = D().M(LEFT, bottom).L(LEFT, y)
    steps = 16
    for k in range(1, steps + 1):
        t = k / steps
        x = LEFT + (RIGHT - LEFT) * t
        yy = y + sum(h * math.sin(math.pi * 2 * (t + p)) for p, h in waves)
        d.L(x, yy)
    top_line = D()
    top_line.parts = d.parts[1:]
    top_line.parts[0] = "M" + top_line.parts[0][1:]
    d.L(RIGHT, bottom).Z()
    shapes = [path(str(d), colour)]
    if edge:
        shapes.append(path(str(top_line), "none", stroke=edge, stroke_opacity="0.35", stroke_width="1.2"))
    s.add(name, *shapes)


def hill(s, name, cx, base, half, height, colour, edge=None, flat=0.0):
    """A hill: a broad mound, with a flat top `flat` wide where a text asks for one."""
    d = D().M(cx - half, base)
    d.C(cx - half * 0.55, base, cx - half * 0.45 - flat / 2, base - height, cx - flat / 2, base - height)
    d.L(cx + flat / 2, base - height)
    d.C(cx + half * 0.45 + flat / 2, base - height, cx + half * 0.55, base, cx + half, base)
    d.L(cx + half, 800).L(cx - half, 800).Z()
    shapes = [path(str(d), colour)]
    if edge:
        shapes.append(path(str(d), "none", stroke=edge, stroke_opacity="0.5", stroke_width="1.5"))
    s.add(name, *shapes)


def road(s, vanish_x, vanish_y, bottom_y, half_width, colour="#9a8762", edge=GOLD):
    d = D().poly(vanish_x - 3, vanish_y, vanish_x + 3, vanish_y, vanish_x + half_width, bottom_y, vanish_x - half_width, bottom_y)
    lines = D()
    for k in range(6):
        t0, t1 = (k / 6) ** 2, ((k + 0.45) / 6) ** 2
        y0, y1 = vanish_y + (bottom_y - vanish_y) * t0, vanish_y + (bottom_y - vanish_y) * t1
        lines.poly(vanish_x - 0.5 - 2.5 * t0, y0, vanish_x + 0.5 + 2.5 * t0, y0, vanish_x + 0.5 + 2.5 * t1, y1, vanish_x - 0.5 - 2.5 * t1, y1)
    s.add(
        "road",
        path(str(d), colour),
        path(str(D().M(vanish_x - 3, vanish_y).L(vanish_x - half_width, bottom_y).M(vanish_x + 3, vanish_y).L(vanish_x + half_width, bottom_y)), "none", stroke=edge, stroke_opacity="0.6", stroke_width="1.5"),
        path(str(lines), CREAM, fill_opacity="0.5"),
    )


def winding_path(s, name, points, width, colour, edge=None):
    """A path that winds through `points` (x, y, half-width factor), narrowing with distance."""
    left, right = [], []
    for x, y, f in points:
        left.append((x - width * f, y))
        right.append((x + width * f, y))
    d = D().M(*left[0])
    for x, y in left[1:]:
        d.L(x, y)
    for x, y in reversed(right):
        d.L(x, y)
    shapes = [path(str(d.Z()), colour)]
    if edge:
        shapes.append(path(str(d), "none", stroke=edge, stroke_opacity="0.5", stroke_width="1.2"))
    s.add(name, *shapes)


def palm(s, x, base, height, colour=INK, lean=0.08, name="palm", edge=None):
    top_x, top_y = x + height * lean, base - height
    trunk = D().M(x - 4, base).Q(x + height * lean * 0.3, base - height * 0.5, top_x - 2, top_y).L(top_x + 2, top_y).Q(x + height * lean * 0.3 + 5, base - height * 0.5, x + 4, base).Z()
    fronds = D()
    for k in range(9):
        a = math.pi * (0.05 + k / 8 * 0.9)
        length = height * (0.42 if k in (0, 8) else 0.5)
        ex, ey = top_x - math.cos(a) * length, top_y - math.sin(a) * length * 0.55 + length * 0.35
        mx, my = top_x - math.cos(a) * length * 0.5, top_y - math.sin(a) * length * 0.7
        fronds.M(top_x, top_y).Q(mx, my - 6, ex, ey).Q(mx, my + 4, top_x, top_y + 2).Z()
    shapes = [path(str(trunk), colour), path(str(fronds), colour)]
    if edge:
        shapes.append(path(str(fronds), "none", stroke=edge, stroke_opacity="0.55", stroke_width="1"))
    s.add(name, *shapes)


def cypress(s, x, base, height, colour="#123a34", name="cypress", edge=None):
    w = height * 0.16
    d = D().M(x, base - height).C(x + w * 1.2, base - height * 0.6, x + w, base - height * 0.15, x + w * 0.3, base).L(x - w * 0.3, base).C(x - w, base - height * 0.15, x - w * 1.2, base - height * 0.6, x, base - height).Z()
    shapes = [path(str(d), colour)]
    if edge:
        shapes.append(path(str(D().M(x, base - height).C(x + w * 1.2, base - height * 0.6, x + w, base - height * 0.15, x + w * 0.3, base)), "none", stroke=edge, stroke_opacity="0.5", stroke_width="1.2"))
    s.add(name, *shapes)


def round_tree(s, x, base, height, colour="#1d4a3a", name="tree", trunk=INK):
    r = height * 0.32
    crown = D().circle(x, base - height + r, r).circle(x - r * 0.6, base - height + r * 1.5, r * 0.7).circle(x + r * 0.6, base - height + r * 1.4, r * 0.75)
    s.add(name, path(str(D().rect(x - 3, base - height * 0.45, 6, height * 0.45)), trunk), path(str(crown), colour))


def windswept_tree(s, x, base, height, colour=INK, name="windswept-tree"):
    d = D().M(x - 5, base).Q(x - 2, base - height * 0.5, x + height * 0.18, base - height * 0.85).L(x + height * 0.2, base - height * 0.8).Q(x + 4, base - height * 0.45, x + 5, base).Z()
    crown = D()
    cx, cy = x + height * 0.2, base - height * 0.85
    for k, (dx, dy, rx, ry) in enumerate(((0, 0, 40, 16), (30, -10, 34, 12), (55, 6, 26, 10), (-20, 10, 22, 9))):
        crown.ellipse(cx + dx * height / 200, cy + dy * height / 200, rx * height / 200, ry * height / 200)
    s.add(name, path(str(d), colour), path(str(crown), colour))


def tulips(s, points, colour="#c8383a"):
    stems, heads = D(), D()
    for x, base, h in points:
        stems.M(x - 0.8, base).L(x - 0.8, base - h).L(x + 0.8, base - h).L(x + 0.8, base).Z()
        stems.M(x, base - h * 0.4).Q(x + 7, base - h * 0.6, x + 9, base - h * 0.9).Q(x + 3, base - h * 0.6, x, base - h * 0.3).Z()
        heads.M(x - 5, base - h).Q(x - 6, base - h - 10, x - 3, base - h - 12).L(x, base - h - 7).L(x + 3, base - h - 12).Q(x + 6, base - h - 10, x + 5, base - h).Q(x, base - h + 4, x - 5, base - h).Z()
    s.add("tulips", path(str(stems), "#2e5a3a"), path(str(heads), colour))


# --- Buildings ---------------------------------------------------------------------------------


def dome(s, cx, base, w, fill, name="dome", drum=0.28, finial=True, edge=None, body=None):
    """An onion dome on a drum, `w` wide, standing on `base`."""
    h = w * 0.95
    drum_h = w * drum
    top = base - drum_h - h
    d = D().M(cx - w / 2, base - drum_h).C(cx - w * 0.62, base - drum_h - h * 0.55, cx - w * 0.1, top + h * 0.15, cx, top).C(cx + w * 0.1, top + h * 0.15, cx + w * 0.62, base - drum_h - h * 0.55, cx + w / 2, base - drum_h).Z()
    shapes = [path(str(D().rect(cx - w * 0.46, base - drum_h, w * 0.92, drum_h)), body or "#173844"), path(str(D().rect(cx - w * 0.46, base - 4, w * 0.92, 2)), GOLD, fill_opacity="0.7"), path(str(d), fill)]
    if edge:
        shapes.append(path(str(d), "none", stroke=edge, stroke_opacity="0.7", stroke_width="1.2"))
    if finial:
        shapes.append(path(str(D().rect(cx - 1, top - w * 0.16, 2, w * 0.16).circle(cx, top - w * 0.1, w * 0.025)), GOLD_LIGHT))
    s.add(name, *shapes)
    return top


def minaret(s, x, base, height, w=12, fill=INK, cap=GOLD, name="minaret", lights=None):
    d = D().poly(x - w / 2, base, x - w * 0.4, base - height, x + w * 0.4, base - height, x + w / 2, base)
    balcony = D().rect(x - w * 0.8, base - height * 0.78, w * 1.6, 4).rect(x - w * 0.7, base - height * 0.5, w * 1.4, 3)
    capd = D().M(x - w * 0.5, base - height).Q(x - w * 0.4, base - height - w * 1.6, x, base - height - w * 2.6).Q(x + w * 0.4, base - height - w * 1.6, x + w * 0.5, base - height).Z()
    shapes = [path(str(d), fill), path(str(balcony), fill), path(str(capd), cap)]
    if lights:
        shapes.append(path(str(D().rect(x - w * 0.8, base - height * 0.78 - 1, w * 1.6, 1.5)), lights, fill_opacity="0.9"))
    s.add(name, *shapes)


def arched_door(s, cx, base, w, h, frame=GOLD, inside="#f2cf7a", name="door", inside_alpha="1", wall=None):
    """A pointed-arch doorway; `inside` is the light or the dark seen through it."""
    from frame import arch

    shapes = []
    if wall:
        shapes.append(path(str(arch(cx - w * 0.75, cx + w * 0.75, base - h - w * 0.3, shoulder=base - h * 0.55, bottom=base)), wall))
    opening = arch(cx - w / 2, cx + w / 2, base - h, shoulder=base - h + w * 0.55, bottom=base)
    shapes.append(path(str(opening), inside, fill_opacity=inside_alpha))
    shapes.append(path(str(opening), "none", stroke=frame, stroke_width="2.5"))
    s.add(name, *shapes)


def wall(s, name, left, right, top, base, colour, edge=None):
    shapes = [path(str(D().rect(left, top, right - left, base - top)), colour)]
    if edge:
        shapes.append(path(str(D().M(left, top).L(right, top)), "none", stroke=edge, stroke_width="2", stroke_opacity="0.7"))
    s.add(name, *shapes)


def arcade(s, name, left, right, base, h, n, wall_colour, inside, frame=GOLD, inside_alpha="1"):
    """A row of `n` arches in a wall from `left` to `right`."""
    from frame import arch

    top = base - h - 24
    shapes = [path(str(D().rect(left, top, right - left, base - top)), wall_colour)]
    step = (right - left) / n
    openings = D()
    for k in range(n):
        cx = left + step * (k + 0.5)
        openings.parts.append(str(arch(cx - step * 0.34, cx + step * 0.34, base - h, shoulder=base - h + step * 0.4, bottom=base)))
    shapes.append(path(str(openings), inside, fill_opacity=inside_alpha))
    shapes.append(path(str(openings), "none", stroke=frame, stroke_width="1.4", stroke_opacity="0.8"))
    shapes.append(path(str(D().rect(left, top, right - left, 3)), frame, fill_opacity="0.8"))
    s.add(name, *shapes)


def shrine(s, cx, base, scale, dome_fill, body=INK, name="shrine", minarets=True, glow_colour=None, lights=GOLD_LIGHT):
    """A shrine seen from afar: a portal (iwan) and its dome, with two minarets."""
    from frame import arch

    w = 90 * scale
    if glow_colour:
        glow(s, name + "-glow", cx, base - 40 * scale, 110 * scale, glow_colour, 0.35)
    dome(s, cx, base - 30 * scale, w * 0.7, dome_fill, name=name + "-dome", body=body)
    if minarets:
        minaret(s, cx - w * 0.75, base, 120 * scale, 9 * scale, body, dome_fill, name=name + "-minaret-right", lights=lights)
        minaret(s, cx + w * 0.75, base, 120 * scale, 9 * scale, body, dome_fill, name=name + "-minaret-left", lights=lights)
    portal = D().rect(cx - w * 0.62, base - 46 * scale, w * 1.24, 46 * scale)
    s.add(
        name + "-portal",
        path(str(portal), body),
        path(str(arch(cx - w * 0.2, cx + w * 0.2, base - 38 * scale, shoulder=base - 24 * scale, bottom=base)), lights, fill_opacity="0.85"),
        path(str(D().rect(cx - w * 0.62, base - 46 * scale, w * 1.24, 2 * scale)), GOLD, fill_opacity="0.8"),
    )


def house(s, x, base, w, h, colour, window_light=GOLD_LIGHT, name="house", door=True):
    body = D().rect(x, base - h, w, h)
    shapes = [path(str(body), colour), path(str(D().rect(x - 3, base - h - 4, w + 6, 5)), mix(colour, "#000000", 0.3))]
    lights = D().rect(x + w * 0.15, base - h * 0.72, w * 0.22, h * 0.26)
    if door:
        lights.M(x + w * 0.58, base).L(x + w * 0.58, base - h * 0.5).Q(x + w * 0.7, base - h * 0.64, x + w * 0.82, base - h * 0.5).L(x + w * 0.82, base).Z()
    shapes.append(path(str(lights), window_light, fill_opacity="0.9"))
    s.add(name, *shapes)


def tent(s, cx, base, w, h, colour="#7a2a2a", stripe=CREAM, name="tent", lit=True, shade="#3a3026"):
    """A roadside tent (mawkib): a ridged canvas roof on poles, its inside lit."""
    roof = D().poly(cx - w / 2, base - h * 0.55, cx - w * 0.3, base - h, cx + w * 0.3, base - h, cx + w / 2, base - h * 0.55)
    stripes = D()
    for k in range(5):
        t = (k + 0.5) / 5
        x0 = cx - w * 0.3 + w * 0.6 * t
        x1 = cx - w / 2 + w * t
        stripes.poly(x0 - 3, base - h, x0 + 3, base - h, x1 + 5, base - h * 0.55, x1 - 5, base - h * 0.55)
    inside = D().rect(cx - w * 0.46, base - h * 0.55, w * 0.92, h * 0.55)
    poles = D().rect(cx - w * 0.47, base - h * 0.55, 3, h * 0.55).rect(cx + w * 0.47 - 3, base - h * 0.55, 3, h * 0.55)
    s.add(
        name,
        path(str(inside), GOLD_LIGHT if lit else shade, fill_opacity="0.55" if lit else "1"),
        path(str(roof), colour),
        path(str(stripes), stripe, fill_opacity="0.35"),
        path(str(poles), INK),
    )


def lantern(s, x, y, size=10, name="lantern", light=GOLD_LIGHT):
    glow(s, name + "-light", x, y, size * 3, light, 0.45)
    body = D().M(x, y - size).L(x + size * 0.55, y - size * 0.3).L(x + size * 0.45, y + size * 0.6).L(x - size * 0.45, y + size * 0.6).L(x - size * 0.55, y - size * 0.3).Z()
    s.add(name, path(str(body), light), path(str(D().rect(x - size * 0.5, y + size * 0.6, size, 2).rect(x - 1, y - size * 1.6, 2, size * 0.6)), GOLD_DARK))


def lamp_post(s, x, base, h, name="lamp-post", colour=INK):
    s.add(name, path(str(D().rect(x - 1.5, base - h, 3, h)), colour))
    lantern(s, x, base - h - 6, max(4, h / 12), name=name + "-lamp")


def candles(s, points, name="candles"):
    bodies, flames = D(), D()
    for x, base, h in points:
        bodies.rect(x - 4, base - h, 8, h)
        flames.M(x, base - h - 14).Q(x + 5, base - h - 5, x, base - h - 1).Q(x - 5, base - h - 5, x, base - h - 14).Z()
        glow(s, f"{name}-glow-{num(x)}", x, base - h - 7, 22, GOLD_LIGHT, 0.4, 3)
    s.add(name, path(str(bodies), CREAM, fill_opacity="0.9"), path(str(flames), "#ffd27a"))


def lattice_screen(s, left, top, w, h, metal=GOLD, behind="#f2cf7a", name="lattice", cell=16):
    """A latticed screen (the grille around a tomb): diagonal bars over a lit inside."""
    d = D()
    k = -h
    while k < w + h:
        d.M(left + k, top).L(left + k + h, top + h).M(left + k + h, top).L(left + k, top + h)
        k += cell
    s.defs.append(El("clipPath", [path(str(D().rect(left, top, w, h)), None)], id=name + "-clip"))
    s.add(
        name,
        path(str(D().rect(left, top, w, h)), behind, fill_opacity="0.55"),
        g(name + "-bars", path(str(d), "none", stroke=metal, stroke_width="2.2"), clip_path=f"url(#{name}-clip)"),
        path(str(D().rect(left - 4, top - 6, w + 8, 6).rect(left - 4, top + h, w + 8, 6).rect(left - 4, top, 4, h).rect(left + w, top, 4, h)), metal),
    )


def stairs(s, name, x0, y0, x1, y1, steps, colour, tread, width0, width1, rail=None):
    """A flight of stone steps climbing from (x0, y0), wide, to (x1, y1), narrow, seen from its
    foot: each step a riser of laid stones under a lit tread, nearer steps taller as the eye sees
    them, between two stone curbs; `rail` ("left" or "right") sets a handrail on that curb."""
    ratio = (width1 / width0) ** (1 / steps)
    total = (1 - ratio**steps) / (1 - ratio)

    def at(k):
        """Where the edge of step k lies: its centre, its y and its width."""
        t = (1 - ratio**k) / (1 - ratio) / total
        return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width0 * ratio**k

    risers, treads, noses, shadows, joints = D(), D(), D(), D(), D()
    for k in range(steps):
        (cx0, cy0, w0), (cx1, cy1, w1) = at(k), at(k + 1)
        nose = cy0 + (cy1 - cy0) * 0.62
        risers.poly(cx0 - w0 / 2, cy0, cx0 + w0 / 2, cy0, cx0 + w0 / 2, nose, cx0 - w0 / 2, nose)
        treads.poly(cx0 - w0 / 2, nose, cx0 + w0 / 2, nose, cx1 + w1 / 2, cy1, cx1 - w1 / 2, cy1)
        depth = (cy0 - nose) * 0.22
        shadows.poly(cx0 - w0 / 2, nose, cx0 + w0 / 2, nose, cx0 + w0 / 2, nose + depth, cx0 - w0 / 2, nose + depth)
        noses.M(cx0 - w0 / 2, nose).L(cx0 + w0 / 2, nose)
        for j in (0.2, 0.47, 0.74) if k % 2 else (0.33, 0.6, 0.87):
            jx = cx0 - w0 / 2 + w0 * j
            joints.M(jx, cy0).L(jx, nose + depth)
    stone_line = max(0.6, width0 / 220)
    shapes = [
        path(str(risers), colour),
        path(str(treads), tread),
        path(str(shadows), mix(colour, INK, 0.45), fill_opacity="0.7"),
        path(str(joints), "none", stroke=mix(colour, INK, 0.4), stroke_width=num(stone_line), stroke_opacity="0.8"),
        path(str(noses), "none", stroke=mix(tread, CREAM, 0.45), stroke_width=num(stone_line * 1.4), stroke_opacity="0.85"),
    ]
    (fx, fy, fw), (tx, ty, tw) = at(0), at(steps)
    curb, curb_top = mix(colour, INK, 0.25), mix(tread, CREAM, 0.2)
    for side in (-1, 1):
        inner0, inner1 = fx + side * fw / 2, tx + side * tw / 2
        outer0, outer1 = inner0 + side * fw * 0.09, inner1 + side * tw * 0.09
        rise0, rise1 = fw * 0.06, tw * 0.06
        body = D().poly(inner0, fy, outer0, fy, outer1, ty - rise1, inner1, ty - rise1)
        top = D().poly(inner0, fy - rise0, outer0, fy - rise0 * 0.6, outer1, ty - rise1 * 1.6, inner1, ty - rise1 * 2)
        shapes += [path(str(body), curb), path(str(top), curb_top)]
    if rail:
        side = 1 if rail == "right" else -1
        posts, bar, light = D(), D(), D()
        tops = []
        for k in range(0, steps + 1, 2):
            cx, cy, w = at(k)
            px = cx + side * w * 0.545
            height, thick = w * 0.3, max(1.6, w * 0.022)
            posts.rect(px - thick / 2, cy - w * 0.05 - height, thick, height)
            tops.append((px, cy - w * 0.05 - height, thick))
        (ax, ay, at0), (bx, by, bt) = tops[0], tops[-1]
        bar.poly(ax, ay - at0, bx, by - bt, bx, by + bt * 0.6, ax, ay + at0 * 0.6)
        light.M(ax, ay - at0).L(bx, by - bt)
        shapes += [
            path(str(posts), INK),
            path(str(bar), INK),
            path(str(light), "none", stroke=GOLD_LIGHT, stroke_width=num(max(1.0, at0 * 0.45)), stroke_opacity="0.9"),
        ]
    s.add(name, *shapes)


def rug(s, x, y, w, h, colour="#7a2a3a", name="prayer-rug"):
    from frame import arch

    s.add(
        name,
        path(str(D().poly(x, y, x + w, y, x + w + h * 0.3, y + h, x - h * 0.3, y + h)), colour),
        path(str(D().poly(x + 4, y + 2, x + w - 4, y + 2, x + w + h * 0.3 - 6, y + h - 2, x - h * 0.3 + 6, y + h - 2)), "none", stroke=GOLD, stroke_width="1.2", stroke_opacity="0.8"),
    )


# --- People ------------------------------------------------------------------------------------


class Outline:
    """A closed outline of lines and quadratic curves, written always turning clockwise on the
    stage, so that the overlapping pieces of one shape (a robe, its sleeve, a head) fill as one
    under the nonzero rule whichever way the shape faces."""

    def __init__(self, x, y):
        self.start, self.segments = (x, y), []

    def L(self, *points):
        for x, y in zip(points[::2], points[1::2]):
            self.segments.append(((x, y),))
        return self

    def Q(self, cx, cy, x, y):
        self.segments.append(((cx, cy), (x, y)))
        return self

    def into(self, d):
        nodes = [self.start] + [segment[-1] for segment in self.segments]
        points = [self.start] + [p for segment in self.segments for p in segment]
        turn = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
        if turn >= 0:
            d.M(*self.start)
            for segment in self.segments:
                d.Q(*segment[0], *segment[1]) if len(segment) == 2 else d.L(*segment[0])
        else:
            d.M(*nodes[-1])
            for k in range(len(self.segments) - 1, -1, -1):
                segment = self.segments[k]
                d.Q(*segment[0], *nodes[k]) if len(segment) == 2 else d.L(*nodes[k])
        return d.Z()


def figure(s, x, base, h, pose="stand", colour=INK, name="pilgrim", veil=False, facing=1, rim=None):
    """A pilgrim in a long robe, `h` tall when standing, drawn in profile facing right (`facing`
    1) or left (-1): head, shoulders, robe to the ankles and feet, the near arm in the pose's
    gesture, and for a woman the chador from the crown of the head to the ground. Poses: stand,
    walk (with a staff when large enough), pray (hands raised), chest (hand on the heart), carry,
    give, point, lamp; sit (kneeling on the heels), bench (on a seat), feet-up (on the ground,
    legs resting on something), bow and prostrate."""
    f, u = facing, h

    def P(dx, dy):
        return x + f * dx * u, base - dy * u

    def outline(*points):
        """An outline through stage points given as (dx, dy) pairs of the figure's height; a
        point written as a pair of pairs is a curve's control point and the point it reaches."""
        shape = Outline(*P(*points[0]))
        for point in points[1:]:
            if isinstance(point[0], tuple):
                shape.Q(*P(*point[0]), *P(*point[1]))
            else:
                shape.L(*P(*point))
        return shape

    pieces = []
    head_r = 0.062 * u
    stride = 1.0 if pose == "walk" else 0.0
    if pose in ("stand", "walk", "pray", "chest", "carry", "point", "lamp", "give"):
        head = P(0.02, 0.915)
        pieces.append(outline((-0.03, 0.86), ((-0.1, 0.85), (-0.105, 0.77)), (-0.1, 0.5), (-0.135 - 0.06 * stride, 0.035),
                              ((0.0, -0.01), (0.14 + 0.08 * stride, 0.035)), (0.11, 0.5), ((0.125, 0.72), (0.09, 0.8)),
                              ((0.06, 0.85), (0.03, 0.86))))
        for toe in (0.07 + 0.11 * stride, -0.05 - 0.07 * stride):
            pieces.append(outline((toe - 0.05, 0.0), (toe - 0.05, 0.035), (toe + 0.03, 0.03), (toe + 0.06, 0.0)))
        shoulder = (0.05, 0.8)
        elbow, hand = {
            "stand": ((0.1, 0.62), (0.1, 0.5)),
            "walk": ((0.14, 0.64), (0.2, 0.56)),
            "pray": ((0.15, 0.66), (0.18, 0.86)),
            "chest": ((0.16, 0.62), (0.04, 0.72)),
            "carry": ((0.14, 0.62), (0.3, 0.6)),
            "give": ((0.14, 0.62), (0.3, 0.6)),
            "point": ((0.18, 0.74), (0.34, 0.85)),
            "lamp": ((0.14, 0.64), (0.24, 0.68)),
        }[pose]
        if pose == "walk" and u >= 40:
            pieces.append(outline((0.215, 0.0), (0.235, 0.0), (0.205, 0.93), (0.185, 0.93)))
    elif pose == "sit":
        head = P(0.03, 0.6)
        pieces.append(outline((-0.2, 0.0), (-0.19, 0.045), ((-0.14, 0.09), (-0.1, 0.2)), (-0.085, 0.47),
                              ((-0.06, 0.545), (0.0, 0.545)), (0.05, 0.54), ((0.105, 0.53), (0.1, 0.44)), (0.085, 0.23),
                              (0.28, 0.175), ((0.335, 0.16), (0.325, 0.08)), (0.315, 0.0)))
        shoulder, elbow, hand = (0.05, 0.5), (0.1, 0.3), (0.22, 0.2)
    elif pose == "bench":
        head = P(0.03, 0.69)
        pieces.append(outline((-0.12, 0.22), (-0.1, 0.52), ((-0.09, 0.6), (-0.03, 0.625)), (0.03, 0.625),
                              ((0.09, 0.61), (0.1, 0.52)), (0.09, 0.37), (0.28, 0.34), ((0.33, 0.33), (0.31, 0.25)),
                              (0.3, 0.035), (0.37, 0.025), (0.37, 0.0), (0.23, 0.0), (0.22, 0.22)))
        shoulder, elbow, hand = (0.04, 0.57), (0.08, 0.41), (0.24, 0.35)
    elif pose == "feet-up":
        head = P(-0.05, 0.59)
        pieces.append(outline((-0.12, 0.0), (-0.15, 0.28), ((-0.16, 0.48), (-0.09, 0.52)), (0.0, 0.52),
                              ((0.05, 0.5), (0.05, 0.4)), (0.06, 0.16), (0.3, 0.33), ((0.34, 0.36), (0.38, 0.34)),
                              (0.58, 0.33), (0.62, 0.42), (0.65, 0.4), (0.63, 0.28), (0.5, 0.27), (0.3, 0.25), (0.14, 0.0)))
        shoulder, elbow, hand = (-0.05, 0.47), (0.0, 0.3), (0.16, 0.22)
    elif pose == "bow":
        head = P(0.34, 0.6)
        pieces.append(outline((-0.06, 0.0), (-0.1, 0.5), ((-0.1, 0.66), (0.05, 0.665)), (0.27, 0.645),
                              ((0.305, 0.59), (0.26, 0.54)), (0.1, 0.52), (0.1, 0.0)))
        pieces.append(outline((0.1, 0.0), (0.1, 0.03), (0.18, 0.025), (0.2, 0.0)))
        shoulder, elbow, hand = (0.22, 0.6), (0.19, 0.45), (0.14, 0.32)
    elif pose == "prostrate":
        head = (P(0.36, 0.0)[0], base - head_r)
        pieces.append(outline((-0.22, 0.0), ((-0.25, 0.24), (-0.1, 0.3)), ((0.06, 0.31), (0.22, 0.14)), ((0.29, 0.08), (0.3, 0.0))))
        shoulder, elbow, hand = (0.2, 0.12), (0.28, 0.04), (0.44, 0.01)
    else:
        raise ValueError(pose)
    # the near arm: a wide sleeve from the shoulder to the elbow, then the forearm to the hand
    def limb(a, b, wa, wb):
        (ax, ay), (bx, by) = P(*a), P(*b)
        length = math.hypot(bx - ax, by - ay) or 1.0
        nx, ny = (ay - by) / length * u, (bx - ax) / length * u
        shape = Outline(ax + nx * wa, ay + ny * wa)
        return shape.L(bx + nx * wb, by + ny * wb, bx - nx * wb, by - ny * wb, ax - nx * wa, ay - ny * wa)

    sleeve = 0.045
    pieces.append(limb(shoulder, elbow, sleeve, sleeve * 0.7))
    pieces.append(limb(elbow, hand, 0.026, 0.018))
    if veil:
        pieces.insert(0, outline((0.01, 0.985), ((0.09, 0.985), (0.085, 0.9)), (0.072, 0.862), ((0.15, 0.8), (0.145, 0.62)),
                                 (0.175, 0.03), ((0.0, -0.015), (-0.17, 0.03)), (-0.125, 0.5), ((-0.13, 0.8), (-0.075, 0.93)),
                                 ((-0.045, 0.99), (0.01, 0.985))))
    d = D()
    for piece in pieces:
        piece.into(d)
    d.circle(*head, head_r).circle(*P(*elbow), sleeve * 0.7 * u).circle(*P(*hand), 0.022 * u)
    shapes = []
    if rim:
        # drawn under the fill, so that only its outer half shows: a light along the silhouette
        shapes.append(path(str(d), "none", stroke=rim, stroke_opacity="0.6", stroke_width="2", stroke_linejoin="round"))
    shapes.append(path(str(d), colour))
    s.add(name, *shapes)


def crowd(s, seed, left, right, base, h, count, colour=INK, name="crowd", rim=None, depth=0.0):
    rng = random.Random(seed)
    for k in range(count):
        t = k / max(1, count - 1)
        x = left + (right - left) * t + rng.uniform(-6, 6)
        b = base + rng.uniform(-depth, depth)
        figure(s, x, b, h * rng.uniform(0.88, 1.08), pose=rng.choice(("walk", "stand", "walk")), colour=colour, name=f"{name}-{k + 1}", veil=rng.random() < 0.4, facing=rng.choice((1, -1)), rim=rim)


# --- Things ------------------------------------------------------------------------------------


def shoes(s, x, base, size, colour="#5a3a24", name="shoes", worn=True):
    d = D()
    for dx in (0, size * 1.15):
        d.M(x + dx, base).L(x + dx, base - size * 0.35).Q(x + dx + size * 0.15, base - size * 0.55, x + dx + size * 0.4, base - size * 0.45).L(x + dx + size * 0.55, base - size * 0.3).Q(x + dx + size, base - size * 0.3, x + dx + size, base).Z()
    s.add(name, path(str(d), colour), path(str(D().M(x, base - 1).L(x + size * 2.15, base - 1)), "none", stroke=INK, stroke_width="2"))


def backpack(s, x, base, w, h, colour="#2d5a4e", name="backpack"):
    body = D().M(x, base).L(x, base - h * 0.7).Q(x, base - h, x + w / 2, base - h).Q(x + w, base - h, x + w, base - h * 0.7).L(x + w, base).Z()
    pocket = D().rect(x + w * 0.18, base - h * 0.42, w * 0.64, h * 0.32)
    s.add(name, path(str(body), colour), path(str(pocket), mix(colour, "#000000", 0.3)), path(str(D().M(x + w * 0.3, base - h * 0.98).Q(x + w / 2, base - h * 1.15, x + w * 0.7, base - h * 0.98)), "none", stroke=INK, stroke_width="3"))


def bottle(s, x, base, h, colour="#7fc4d8", name="water-bottle"):
    w = h * 0.34
    body = D().M(x - w / 2, base).L(x - w / 2, base - h * 0.7).Q(x - w / 2, base - h * 0.82, x - w * 0.2, base - h * 0.86).L(x - w * 0.2, base - h).L(x + w * 0.2, base - h).L(x + w * 0.2, base - h * 0.86).Q(x + w / 2, base - h * 0.82, x + w / 2, base - h * 0.7).L(x + w / 2, base).Z()
    s.add(name, path(str(body), colour, fill_opacity="0.85"), path(str(D().rect(x - w * 0.24, base - h - 5, w * 0.48, 6)), TEAL), path(str(D().rect(x - w / 2, base - h * 0.45, w, h * 0.12)), CREAM, fill_opacity="0.6"))


def card(s, x, y, w, h, colour=CREAM, name="card", lines=3):
    d = D()
    for k in range(lines):
        d.rect(x + w * 0.4, y + h * (0.25 + k * 0.2), w * 0.5, 2.5)
    s.add(name, path(str(D().rect(x, y, w, h)), colour), path(str(D().rect(x + w * 0.08, y + h * 0.22, w * 0.24, h * 0.5)), TEAL, fill_opacity="0.7"), path(str(d), INK, fill_opacity="0.6"))


def phone(s, x, y, w, h, screen="#1c4a5a", name="phone"):
    s.add(name, path(str(D().rect(x, y, w, h)), INK), path(str(D().rect(x + 4, y + 8, w - 8, h - 18)), screen))


def battery(s, x, y, w, h, charge, colour="#6ad08a", name="battery"):
    bars = D()
    n = 5
    for k in range(round(charge * n)):
        bars.rect(x + 3, y + h - 3 - (k + 1) * (h - 6) / n + 1, w - 6, (h - 6) / n - 2)
    s.add(name, path(str(D().rect(x, y, w, h).rect(x + w * 0.3, y - 4, w * 0.4, 4)), "none", stroke=CREAM, stroke_width="2"), path(str(bars), colour))


def hat(s, x, y, w, colour="#e8dcc0", name="hat"):
    s.add(name, path(str(D().ellipse(x, y, w / 2, w * 0.12)), colour), path(str(D().M(x - w * 0.28, y).Q(x - w * 0.26, y - w * 0.36, x, y - w * 0.36).Q(x + w * 0.26, y - w * 0.36, x + w * 0.28, y).Z()), colour), path(str(D().rect(x - w * 0.28, y - w * 0.1, w * 0.56, w * 0.07)), GOLD_DARK))


def folded_cloth(s, x, base, w, h, colour, name="folded-cloth"):
    d = D()
    layers = 3
    for k in range(layers):
        d.rect(x, base - h * (k + 1) / layers, w, h / layers - 2)
    s.add(name, path(str(d), colour), path(str(D().rect(x, base - h, w, 3)), CREAM, fill_opacity="0.4"))


def cup(s, x, base, h, colour=CREAM, tea=False, name="cup"):
    w = h * 0.7
    if tea:
        d = D().M(x - w / 2, base - h).Q(x - w * 0.3, base - h / 2, x - w * 0.45, base).L(x + w * 0.45, base).Q(x + w * 0.3, base - h / 2, x + w / 2, base - h).Z()
        s.add(name, path(str(d), "#f5efe1", fill_opacity="0.35"), path(str(D().M(x - w * 0.4, base - h * 0.7).Q(x - w * 0.32, base - h / 2, x - w * 0.42, base - 2).L(x + w * 0.42, base - 2).Q(x + w * 0.32, base - h / 2, x + w * 0.4, base - h * 0.7).Z()), "#b8442a"), path(str(D().ellipse(x, base + 2, w * 0.75, 3)), GOLD))
    else:
        d = D().poly(x - w / 2, base - h, x + w / 2, base - h, x + w * 0.38, base, x - w * 0.38, base)
        s.add(name, path(str(d), colour))


def tray(s, x, y, w, name="tray"):
    s.add(name, path(str(D().ellipse(x, y, w / 2, 4)), GOLD))


def basin(s, cx, base, w, water="#7fc4d8", colour="#8a7a66", name="basin"):
    d = D().M(cx - w / 2, base - w * 0.22).Q(cx - w * 0.45, base, cx, base).Q(cx + w * 0.45, base, cx + w / 2, base - w * 0.22).Z()
    s.add(name, path(str(d), colour), path(str(D().ellipse(cx, base - w * 0.22, w / 2, w * 0.06)), water))


def tap(s, x, y, name="tap", water="#a8dcea"):
    d = D().rect(x - 2, y - 24, 4, 24).rect(x - 2, y - 24, 14, 4)
    s.add(name, path(str(d), "#c0b8a8"), path(str(D().rect(x + 9, y - 20, 2, 34)), water, fill_opacity="0.8"))


def open_book(s, cx, y, w, page=CREAM, name="book", stand=True):
    h = w * 0.32
    d = D().M(cx, y + 4).Q(cx - w * 0.25, y - 4, cx - w / 2, y).L(cx - w / 2, y + h).Q(cx - w * 0.25, y + h - 6, cx, y + h + 4).Q(cx + w * 0.25, y + h - 6, cx + w / 2, y + h).L(cx + w / 2, y).Q(cx + w * 0.25, y - 4, cx, y + 4).Z()
    lines = D()
    for k in range(4):
        yy = y + h * (0.25 + k * 0.17)
        lines.rect(cx - w * 0.42, yy, w * 0.34, 1.5).rect(cx + w * 0.08, yy, w * 0.34, 1.5)
    shapes = [path(str(d), page), path(str(lines), INK, fill_opacity="0.45")]
    if stand:
        shapes.append(path(str(D().poly(cx - w * 0.35, y + h + 28, cx - w * 0.05, y + h + 2, cx + w * 0.05, y + h + 2, cx + w * 0.35, y + h + 28, cx + w * 0.28, y + h + 28, cx, y + h + 10, cx - w * 0.28, y + h + 28)), "#6a4a2a"))
    s.add(name, *shapes)


def bookshelf(s, left, top, w, h, rows, seed, name="bookshelf"):
    rng = random.Random(seed)
    frame = D().rect(left, top, w, h)
    books = {c: D() for c in ("#7a2a2a", "#2d5a4e", "#1c4a6a", "#8a6a2a", "#5a3a5a")}
    row_h = h / rows
    for r in range(rows):
        x = left + 5
        bottom = top + row_h * (r + 1) - 3
        while x < left + w - 10:
            bw = rng.uniform(5, 9)
            bh = row_h * rng.uniform(0.6, 0.85)
            books[rng.choice(list(books))].rect(x, bottom - bh, bw, bh)
            x += bw + 1
    shelves = D()
    for r in range(rows + 1):
        shelves.rect(left, top + row_h * r - 3, w, 3)
    s.add(name, path(str(frame), "#2a1c12"), *[path(str(d), c) for c, d in books.items()], path(str(shelves), "#6a4a2a"))


def scales(s, cx, top, w, colour=GOLD, name="balance"):
    d = D().rect(cx - 2, top, 4, w * 0.9).rect(cx - w / 2, top + 6, w, 3).rect(cx - w * 0.25, top + w * 0.9, w * 0.5, 5)
    pans = D()
    for side in (-1, 1):
        px = cx + side * w * 0.45
        pans.M(px, top + 8).L(px - w * 0.15, top + w * 0.4).L(px + w * 0.15, top + w * 0.4).Z()
        pans.M(px - w * 0.18, top + w * 0.4).Q(px, top + w * 0.52, px + w * 0.18, top + w * 0.4).Z()
    s.add(name, path(str(d), colour), path(str(pans), "none", stroke=colour, stroke_width="1.4"), path(str(D().circle(cx, top - 3, 4)), GOLD_LIGHT))


def chest(s, x, base, w, h, colour="#6a3a1e", name="chest"):
    lid = D().M(x, base - h * 0.6).L(x, base - h * 0.8).Q(x + w / 2, base - h * 1.1, x + w, base - h * 0.8).L(x + w, base - h * 0.6).Z()
    s.add(name, path(str(D().rect(x, base - h * 0.6, w, h * 0.6)), colour), path(str(lid), mix(colour, "#000000", 0.15)), path(str(D().rect(x, base - h * 0.62, w, 3).rect(x + w * 0.44, base - h * 0.66, w * 0.12, h * 0.2)), GOLD))


def key(s, x, y, size, name="key"):
    d = D().circle(x, y, size * 0.3).rect(x + size * 0.25, y - size * 0.06, size, size * 0.12).rect(x + size * 1.0, y, size * 0.1, size * 0.25).rect(x + size * 0.8, y, size * 0.1, size * 0.2)
    s.add(name, path(str(d), GOLD_LIGHT, fill_rule="evenodd"))


def bread(s, cx, cy, r, name="bread"):
    s.add(name, path(str(D().ellipse(cx, cy, r, r * 0.35)), "#c8955a"), path(str(D().ellipse(cx, cy - r * 0.05, r * 0.7, r * 0.2)), "#e0b070", fill_opacity="0.8"))


def bowl(s, cx, base, w, colour="#3a7a8a", name="bowl", steam=True):
    d = D().M(cx - w / 2, base - w * 0.3).Q(cx - w * 0.45, base, cx, base).Q(cx + w * 0.45, base, cx + w / 2, base - w * 0.3).Z()
    shapes = [path(str(d), colour)]
    if steam:
        st = D()
        for k in (-1, 0, 1):
            st.M(cx + k * w * 0.15, base - w * 0.35).Q(cx + k * w * 0.15 + 5, base - w * 0.5, cx + k * w * 0.15, base - w * 0.65)
        shapes.append(path(str(st), "none", stroke=CREAM, stroke_opacity="0.5", stroke_width="1.5"))
    s.add(name, *shapes)


def camera(s, x, y, w, name="camera"):
    h = w * 0.65
    s.add(name, path(str(D().rect(x, y, w, h).rect(x + w * 0.3, y - h * 0.2, w * 0.35, h * 0.2)), INK), path(str(D().circle(x + w / 2, y + h / 2, h * 0.32)), "#3a6a7a"), path(str(D().circle(x + w / 2, y + h / 2, h * 0.16)), CREAM, fill_opacity="0.7"))


def wheelchair(s, x, base, size, colour="#c0c8cc", name="wheelchair"):
    wheel = D().circle(x, base - size * 0.4, size * 0.4).circle(x, base - size * 0.4, size * 0.33)
    frame = D().rect(x - size * 0.1, base - size * 0.95, size * 0.08, size * 0.6).rect(x - size * 0.1, base - size * 0.45, size * 0.6, size * 0.07).rect(x + size * 0.45, base - size * 0.45, size * 0.06, size * 0.4)
    s.add(name, path(str(wheel), colour, fill_rule="evenodd"), path(str(frame), colour), path(str(D().circle(x + size * 0.5, base - size * 0.06, size * 0.07)), colour))


def signboard(s, x, y, w, h, icon, name="sign"):
    """A plate on a post; its sign is drawn, never written: 'woman', 'man', 'arrow', 'crescent'…"""
    shapes = [path(str(D().rect(x + w / 2 - 2, y + h, 4, 60)), INK), path(str(D().rect(x, y, w, h)), "#1c5a4a"), path(str(D().rect(x + 3, y + 3, w - 6, h - 6)), "none", stroke=CREAM, stroke_width="1.2", stroke_opacity="0.8")]
    cx, cy = x + w / 2, y + h / 2
    d = D()
    if icon == "arrow":
        d.poly(cx - w * 0.3, cy - 3, cx + w * 0.1, cy - 3, cx + w * 0.1, cy - 9, cx + w * 0.32, cy, cx + w * 0.1, cy + 9, cx + w * 0.1, cy + 3, cx - w * 0.3, cy + 3)
    elif icon == "crescent":
        d.M(cx + 4, cy - h * 0.32).A(h * 0.32, cx + 4, cy + h * 0.32, large=1, sweep=0).A(h * 0.26, cx + 4, cy - h * 0.32, sweep=1).Z()
    elif icon in ("woman", "man"):
        d.circle(cx, cy - h * 0.22, h * 0.1)
        if icon == "woman":
            d.poly(cx - h * 0.08, cy - h * 0.12, cx + h * 0.08, cy - h * 0.12, cx + h * 0.2, cy + h * 0.35, cx - h * 0.2, cy + h * 0.35)
        else:
            d.rect(cx - h * 0.1, cy - h * 0.1, h * 0.2, h * 0.45)
    elif icon == "info":
        d.circle(cx, cy - h * 0.22, h * 0.07).rect(cx - h * 0.05, cy - h * 0.08, h * 0.1, h * 0.38)
    shapes.append(path(str(d), CREAM))
    s.add(name, *shapes)


def footprints(s, points, colour=CREAM, name="footprints"):
    d = D()
    for x, y, size, side in points:
        d.ellipse(x + side * size * 0.4, y, size * 0.28, size * 0.5)
    s.add(name, path(str(d), colour, fill_opacity="0.5"))


def beam(s, x, y, x1, y1, x2, y2, colour=GOLD_LIGHT, name="beam", alpha="0.3"):
    s.add(name, path(str(D().poly(x, y, x1, y1, x2, y2)), colour, fill_opacity=alpha))


def car_lights(s, x, y, name="headlights"):
    glow(s, name + "-glow", x, y, 30, "#fff2c0", 0.5, 4)
    s.add(name, path(str(D().circle(x - 8, y, 3).circle(x + 8, y, 3)), "#fff8e0"))


def drop(s, x, y, size, colour="#a8dcea", name="drop"):
    d = D().M(x, y - size).Q(x + size * 0.7, y, x, y + size * 0.6).Q(x - size * 0.7, y, x, y - size).Z()
    s.add(name, path(str(d), colour, fill_opacity="0.9"))


def rose(s, x, base, h, name="rose"):
    stem = D().rect(x - 1, base - h, 2, h)
    leaves = D().ellipse(x - 8, base - h * 0.45, 8, 3.5).ellipse(x + 8, base - h * 0.6, 8, 3.5)
    head = D().circle(x, base - h - 8, 10).circle(x - 5, base - h - 4, 6).circle(x + 5, base - h - 4, 6)
    s.add(name, path(str(stem), "#2e5a3a"), path(str(leaves), "#3a7a4a"), path(str(head), "#c8384a"), path(str(D().M(x - 4, base - h - 10).Q(x, base - h - 16, x + 4, base - h - 10)), "none", stroke="#f08090", stroke_width="1.2"))


def clock_arc(s, cx, cy, r, name="day-arc"):
    """The sun's way over the sky from morning to night: a dotted arc."""
    d = D()
    for k in range(13):
        a = math.pi * (1 - k / 12)
        d.circle(cx + r * math.cos(a), cy - r * math.sin(a), 1.6)
    s.add(name, path(str(d), CREAM, fill_opacity="0.6"))


def plate(s, x, y, w, h, name="plate"):
    """A name plate above a door: a gold frame with a line of calligraphy drawn as strokes."""
    strokes = D().M(x + w * 0.15, y + h * 0.6).Q(x + w * 0.3, y + h * 0.2, x + w * 0.45, y + h * 0.6).Q(x + w * 0.6, y + h * 0.9, x + w * 0.72, y + h * 0.4).M(x + w * 0.78, y + h * 0.25).L(x + w * 0.8, y + h * 0.7)
    s.add(name, path(str(D().rect(x, y, w, h)), "#10424a"), path(str(D().rect(x, y, w, h)), "none", stroke=GOLD, stroke_width="2"), path(str(strokes), "none", stroke=CREAM, stroke_width="2.2"))


def vest(s, cx, top, w, name="reflective-vest"):
    d = D().poly(cx - w / 2, top, cx - w * 0.2, top, cx, top + w * 0.3, cx + w * 0.2, top, cx + w / 2, top, cx + w / 2, top + w * 1.1, cx - w / 2, top + w * 1.1)
    s.add(name, path(str(d), "#f08a2a"), path(str(D().rect(cx - w / 2, top + w * 0.6, w, w * 0.1).rect(cx - w / 2, top + w * 0.85, w, w * 0.1)), "#f4f0d0"))


def flashlight(s, x, y, name="flashlight"):
    s.add(name, path(str(D().rect(x, y - 4, 24, 8).rect(x + 22, y - 6, 6, 12)), "#c0c8cc"))


def trash_bin(s, x, base, w, h, colour="#2d6a4e", name="bin"):
    s.add(name, path(str(D().poly(x, base - h, x + w, base - h, x + w * 0.9, base, x + w * 0.1, base)), colour), path(str(D().rect(x - 3, base - h - 6, w + 6, 6)), mix(colour, "#000000", 0.3)))


def sack(s, x, base, w, colour="#c8c0b0", name="bag"):
    d = D().M(x - w / 2, base).Q(x - w * 0.6, base - w * 0.7, x - w * 0.12, base - w * 0.85).L(x - w * 0.2, base - w * 1.0).L(x + w * 0.2, base - w * 1.0).L(x + w * 0.12, base - w * 0.85).Q(x + w * 0.6, base - w * 0.7, x + w / 2, base).Z()
    s.add(name, path(str(d), colour))


def medical_tent(s, cx, base, w, h, name="aid-tent"):
    body = D().poly(cx - w / 2, base, cx - w / 2, base - h * 0.6, cx, base - h, cx + w / 2, base - h * 0.6, cx + w / 2, base)
    door = D().poly(cx - w * 0.14, base, cx, base - h * 0.55, cx + w * 0.14, base)
    s.add(name, path(str(body), "#e8e4d8"), path(str(door), GOLD_LIGHT, fill_opacity="0.8"))
    cres = D().M(cx + 3, base - h * 0.9).A(h * 0.13, cx + 3, base - h * 0.64, large=1, sweep=0).A(h * 0.1, cx + 3, base - h * 0.9, sweep=1).Z()
    s.add(name + "-crescent", path(str(cres), "#c8383a"))


def window_light(s, left, top, w, h, colour=GOLD_LIGHT, name="window-light"):
    """Light falling through a latticed window onto the floor, as a slanting band."""
    s.add(name, path(str(D().poly(left, top, left + w, top, left + w + h * 0.6, top + h, left + h * 0.6, top + h)), colour, fill_opacity="0.14"))


def shelf_of_shoes(s, left, top, w, rows, cols, seed, name="shoe-shelves"):
    rng = random.Random(seed)
    frame = D().rect(left, top, w, rows * 34)
    cells = D()
    pairs = D()
    cw = w / cols
    for r in range(rows):
        for c in range(cols):
            cells.rect(left + c * cw + 3, top + r * 34 + 3, cw - 6, 28)
            if rng.random() < 0.7:
                x = left + c * cw + 8
                b = top + r * 34 + 28
                pairs.rect(x, b - 8, cw * 0.28, 8).rect(x + cw * 0.34, b - 8, cw * 0.28, 8)
    s.add(name, path(str(frame), "#4a3420"), path(str(cells), "#1c140c"), path(str(pairs), "#8a6a4a"))


def token(s, x, y, r, name="number-token"):
    s.add(name, path(str(D().circle(x, y, r)), GOLD), path(str(D().circle(x, y, r * 0.7)), "none", stroke=INK, stroke_width="1.2"), path(str(D().rect(x - r * 0.08, y - r * 0.4, r * 0.16, r * 0.8)), INK))


def booth(s, x, base, w, h, colour="#2a4a5a", name="booth", light=GOLD_LIGHT):
    s.add(name, path(str(D().rect(x, base - h, w, h)), colour), path(str(D().rect(x + w * 0.15, base - h * 0.8, w * 0.7, h * 0.35)), light, fill_opacity="0.8"), path(str(D().rect(x - 4, base - h - 6, w + 8, 6)), GOLD_DARK), path(str(D().rect(x - 6, base - h * 0.42, w + 12, 5)), "#8a7a66"))


def feather_duster(s, x, y, length, name="feather-duster"):
    d = D().rect(x - 1.5, y, 3, length)
    plume = D()
    for k, colour in enumerate(("#2bb3a8", "#d9a441", "#c8383a", "#4a7ad0", "#6ad08a")):
        a = -math.pi / 2 + (k - 2) * 0.25
        ex, ey = x + math.cos(a) * 30, y + math.sin(a) * 30
        plume.M(x, y).Q(ex - 6, ey + 6, ex, ey).Q(ex + 6, ey + 6, x, y).Z()
    s.add(name, path(str(d), GOLD_DARK), path(str(plume), "#2bb3a8"))


def donation_box(s, cx, base, w, h, name="donation-box"):
    s.add(name, path(str(D().rect(cx - w / 2, base - h, w, h)), "#1c5a4a"), path(str(D().rect(cx - w / 2, base - h, w, h)), "none", stroke=GOLD, stroke_width="2.5"), path(str(D().rect(cx - w * 0.3, base - h + 8, w * 0.6, 4)), INK), path(str(D().rect(cx - w * 0.4, base - h * 0.55, w * 0.8, h * 0.3)), "none", stroke=GOLD, stroke_width="1.2", stroke_opacity="0.7"))


def coin(s, x, y, r, name="coin"):
    s.add(name, path(str(D().circle(x, y, r)), GOLD_LIGHT))


def partition(s, x, top, base, name="partition"):
    s.add(name, path(str(D().rect(x - 3, top, 6, base - top)), "#6a4a2a"), path(str(D().rect(x - 1, top, 2, base - top)), GOLD, fill_opacity="0.6"))


def open_hands(s, cx, cy, size, skin="#c8966a", sleeve="#1c3a4a", name="open-hands"):
    """Two hands raised side by side in prayer, palms up and open toward the sky, fingers
    together and thumbs in, the wrists in the robe's sleeves; `size` is the height of a hand."""
    shade, crease = mix(skin, INK, 0.35), mix(skin, INK, 0.22)
    pieces = []
    for side in (-1, 1):
        tilt = math.radians(-side * 9)

        def P(dx, dy):
            # a point of the right hand, wrist at the origin, y up, mirrored for the left hand
            lx, ly = side * dx * size, -dy * size
            return (cx + side * size * 0.36 + lx * math.cos(tilt) - ly * math.sin(tilt),
                    cy + lx * math.sin(tilt) + ly * math.cos(tilt))

        def rounded(left, right, bottom, top):
            """A finger: a band from `bottom` up to a rounded tip at `top`."""
            r = (right - left) / 2 * size
            d = D().M(*P(left, bottom)).L(*P(left, top - (right - left) / 2))
            return d.A(r, *P(right, top - (right - left) / 2), sweep=1 if side > 0 else 0).L(*P(right, bottom)).Z()

        fingers = D()
        for k, (left, top) in enumerate(((-0.19, 0.9), (-0.095, 1.0), (0.0, 0.97), (0.095, 0.86))):
            fingers.parts += rounded(left + 0.004, left + 0.091, 0.45, top).parts
        palm = D().M(*P(-0.2, 0.5)).Q(*P(-0.03, 0.56), *P(0.19, 0.5)).L(*P(0.17, 0.12))
        palm.Q(*P(0.14, -0.02), *P(0.0, -0.02)).Q(*P(-0.16, -0.02), *P(-0.2, 0.12)).Z()
        thumb = D().M(*P(-0.17, 0.12)).Q(*P(-0.29, 0.26), *P(-0.33, 0.5)).Q(*P(-0.35, 0.6), *P(-0.28, 0.59))
        thumb.Q(*P(-0.22, 0.45), *P(-0.12, 0.33)).Z()
        lines = D().M(*P(-0.14, 0.4)).Q(*P(0.0, 0.36), *P(0.14, 0.42))
        lines.M(*P(-0.11, 0.14)).Q(*P(-0.02, 0.26), *P(0.02, 0.4))
        cuff = D().M(*P(-0.25, 0.08)).L(*P(0.23, 0.08)).L(*P(0.27, -0.45)).L(*P(-0.31, -0.45)).Z()
        pieces.append((side, fingers, palm, thumb, lines, cuff))
    shapes = []
    for side, fingers, palm, thumb, lines, cuff in pieces:
        shapes += [
            path(str(fingers), skin, stroke=shade, stroke_width="1.2"),
            path(str(palm), skin, stroke=shade, stroke_width="1.2"),
            path(str(thumb), skin, stroke=shade, stroke_width="1.2"),
            path(str(lines), "none", stroke=crease, stroke_width="1", stroke_linecap="round"),
            path(str(cuff), sleeve, stroke=GOLD, stroke_width="1", stroke_opacity="0.6"),
        ]
    s.add(name, *shapes)


def prayer_beads(s, cx, cy, r, name="prayer-beads"):
    d = D()
    for k in range(33):
        a = math.pi * 2 * k / 33
        d.circle(cx + r * math.cos(a), cy + r * 0.7 * math.sin(a), 2.4)
    d.rect(cx - 1.5, cy + r * 0.7, 3, 14).circle(cx, cy + r * 0.7 + 16, 3)
    s.add(name, path(str(d), "#5a9a8a"))


def star_light(s, x, y, r, colour=GOLD_LIGHT, name="star"):
    glow(s, name + "-glow", x, y, r * 4, colour, 0.35, 3)
    s.add(name, path(str(star8(x, y, r, 0.45)), colour))
