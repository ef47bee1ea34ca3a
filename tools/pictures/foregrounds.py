"""The foreground along the stage's foot, one for each section, in front of the arch's foot."""

import zlib

from frame import INK, GOLD
from parts import Scene, land, palm, cypress, hill, lamp_post
from svg import D, path


def _collect(draw):
    s = Scene("night")
    s.shapes.clear()
    draw(s)
    return s.shapes


def dunes(name):
    def draw(s):
        land(s, "far-dunes", 682, "#15374a", ((0.1, 8), (0.6, 4)), bottom=770)
        s.shapes[-1] = _stretch(s.shapes[-1])
        palm(s, 520, 724, 66, "#071420", name="palm-near-panel")
        palm(s, 556, 724, 52, "#071420", lean=-0.06, name="palm-small")
        palm(s, 1180, 724, 70, "#071420", lean=-0.05, name="palm-right")
        land(s, "near-dunes", 712, "#0f2a3a", ((0.3, 6),), edge="#c8a46a", bottom=770)
        s.shapes[-1] = _stretch(s.shapes[-1])

    return _collect(draw)


def _stretch(group):
    """A band of land drawn across the window, stretched to the stage's width."""
    group.attributes["transform"] = "matrix(4.05 0 0 1 -125.6 0)"
    return group


def court(name):
    def draw(s):
        land(s, "court-floor", 700, "#12303e", ((0.0, 0),), edge="#d9a441", bottom=770)
        s.shapes[-1] = _stretch(s.shapes[-1])
        for x in (470, 1190):
            lamp_post(s, x, 716, 50, name=f"court-lamp-{x}")

    return _collect(draw)


def hills(name):
    def draw(s):
        land(s, "far-slopes", 676, "#1a3440", ((0.0, 10), (0.45, 5)), bottom=770)
        s.shapes[-1] = _stretch(s.shapes[-1])
        land(s, "near-slopes", 708, "#10242e", ((0.2, 7),), edge="#b38f5c", bottom=770)
        s.shapes[-1] = _stretch(s.shapes[-1])

    return _collect(draw)


def garden(name):
    def draw(s):
        land(s, "garden-bed", 700, "#0e2a2a", ((0.1, 4),), edge="#2bb3a8", bottom=770)
        s.shapes[-1] = _stretch(s.shapes[-1])
        for x, h in ((500, 70), (540, 52), (1170, 74), (1206, 56)):
            cypress(s, x, 722, h, "#0a2220", name=f"garden-cypress-{x}")

    return _collect(draw)


def lamps(name):
    def draw(s):
        land(s, "dark-floor", 706, "#0a1820", ((0.0, 0),), edge="#d9a441", bottom=770)
        s.shapes[-1] = _stretch(s.shapes[-1])
        for x in (500, 1200):
            lamp_post(s, x, 720, 44, name=f"floor-lamp-{x}")

    return _collect(draw)


FOREGROUNDS = {"rah": dunes, "emamorvan": court, "tal": hills, "margad": garden, "hazrattiral": lamps}
