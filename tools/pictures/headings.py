"""The gold rule under a text's heading.

A heading is the first line of its text, white and of the body's size like the lines after it,
and no space parts it from them (the texts' markup fixes all three). The picture sets it apart
instead: a gold rule, the gold of the frames, under the heading from the text's right edge to a
little past the heading's end, where it ends in a small lozenge; it runs in the gap between the
heading's descenders and the next line's ascenders.

The rule stands where the text does: its place in layout/guide.layout, its block's width, its
heading's words, size and tracking in src/content/catalogue.txt, the heading's length as HarfBuzz
shapes it in the body font (hb-shape, Debian: libharfbuzz-bin). Move a text or change its
heading and draw the pictures again.
"""

import functools
import json
import os
import re
import subprocess

from frame import GOLD
from svg import D, g, path

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUT = os.path.normpath(os.path.join(HERE, "..", "..", "layout", "guide.layout"))
CATALOGUE = os.path.normpath(os.path.join(HERE, "..", "..", "src", "content", "catalogue.txt"))
FONT = os.path.normpath(os.path.join(HERE, "..", "..", "layout", "fonts", "Scheherazade-Bold.ttf"))

# The text clips whose text opens with a heading line.
HEADED = {
    "mvimatn6_74",  # پیش از آغاز سفر
    "mvihehh1copy134_98",  # میزبانان این راه
    "mvihehh1copy149_113",  # ایمنی در کنار جاده
    "mviemamorvan1copy45_133",  # صحن و رواق
    "mvimatn5_71",  # نام درها
    "mvihehh1copy47_143",  # آداب زیارت کنار ضریح
    "mvihehh1copy71_148",  # نکته:
    "mvihehh1copy49_158",  # نذر و صدقه
    "mvihehh1copy68_184",  # کودکی و جوانی
    "mviintermm_250",  # سخن پایانی
}

# A block's text sits inside its padding; its lines are as tall as the markup's line height.
PADDING = 2
LINE_HEIGHT = 1.158974
# Below the heading's line box, in ems of its size: the middle of the gap between the heading's
# descenders and the next line's ascenders, at the sizes the headings have (40 to 45 px).
BELOW_LINE = 0.263
# The body font's units per em, in which hb-shape gives advances.
UNITS_PER_EM = 2048
# How far the rule runs past the heading's end, to the lozenge's centre.
PAST_END = 12
THICKNESS = 2
LOZENGE = 4


def heading_rule(y, x0, x1):
    """A gold rule along `y` from `x1` leftwards to `x0`, where it ends in a lozenge."""
    half = THICKNESS / 2
    line = D().poly(x0 + LOZENGE, y - half, x1, y - half, x1, y + half, x0 + LOZENGE, y + half)
    lozenge = D().poly(x0 - LOZENGE, y, x0, y - LOZENGE * 0.7, x0 + LOZENGE, y, x0, y + LOZENGE * 0.7)
    return g("heading-rule", path(str(line) + str(lozenge), GOLD))


@functools.cache
def _placements():
    """Each text clip's first place on the main sequence's screens: (x, y)."""
    places = {}
    with open(LAYOUT, encoding="utf-8") as handle:
        for line in handle:
            words = line.split()
            if line.startswith("clip ") and words[1] != "MainSequence":
                break
            if words[:1] == ["place"] and words[2] == "-":
                places.setdefault(words[3], (float(words[4]), float(words[5])))
    return places


@functools.cache
def _headings():
    """Each text clip's first block: (its width, and its first paragraph's words, size and
    tracking in ems)."""
    blocks, clip = {}, None
    with open(CATALOGUE, encoding="utf-8") as handle:
        lines = iter(handle)
        for line in lines:
            words = line.split()
            if words[:1] == ["clip"]:
                clip = words[1]
            elif words[:1] == ["block"] and clip not in blocks:
                paragraph = re.search(r"<p [^>]*>(.*?)</p>", next(lines)).group(1)
                text = re.sub(r"<[^>]*>", "", paragraph)
                size = float(re.search(r'fontSize="([0-9.]+)"', paragraph).group(1))
                tracking = re.search(r'trackingRight="(-?[0-9.]+)%"', paragraph)
                tracking = float(tracking.group(1)) / 100 if tracking else 0.0
                blocks[clip] = (float(words[4]), text, size, tracking)
    return blocks


def _length(text, size, tracking):
    """The heading's length in px: its shaped advance, each character moved by the tracking."""
    output = subprocess.run(
        ["hb-shape", "--direction=rtl", "--script=arab", "--language=fa", "--output-format=json", FONT, text],
        check=True, capture_output=True, text=True,
    ).stdout
    advance = sum(glyph["ax"] for glyph in json.loads(output))
    return advance * size / UNITS_PER_EM + tracking * size * len(text)


def unknown(texts):
    """Problems with the table: a headed clip that no scene is drawn for, or that no screen places."""
    return [
        f"{os.path.abspath(__file__)}:1: the headed text {clip} is "
        + ("placed on no screen" if clip not in _placements() else "the text of no scene")
        for clip in sorted(HEADED)
        if clip not in texts or clip not in _placements()
    ]


def rule_for(text):
    """The heading rule of the screen that shows the text clip `text`, or None."""
    if text not in HEADED or text not in _placements():
        return None
    x, y = _placements()[text]
    width, heading, size, tracking = _headings()[text]
    right = x + width - PADDING
    below = y + PADDING + size * (LINE_HEIGHT + BELOW_LINE)
    return heading_rule(below, right - _length(heading, size, tracking) - PAST_END, right)
