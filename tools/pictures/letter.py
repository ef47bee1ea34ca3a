#!/usr/bin/env python3
"""Letters the guide's controls (cover, menu, leave button and dialog) and two of its titles.

    python3 tools/pictures/letter.py            rewrites the lettering paths in layout/pictures/
    python3 tools/pictures/letter.py --check    fails, naming the file, where a committed lettering
                                                path is not what the table below draws (the
                                                build's test runs this)

A picture holds no text (it would be drawn in whatever font the system has), so its words are
outlines of the body font, layout/fonts/Scheherazade-Bold.ttf: HarfBuzz shapes the words
(hb-shape, Debian: libharfbuzz-bin) and fontTools reads the glyphs' outlines (Debian:
python3-fonttools). Each picture keeps its words as one path in its defs, and its lettering group
draws that path with the picture's own colours; this tool writes only the path: the outline and,
for a control, the width of the stroke that gives its words their weight.

To change a picture's words, edit LETTERING and run this; commit the table and the pictures.
"""

import json
import os
import re
import subprocess
import sys
from dataclasses import dataclass
from typing import Optional

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from svg import num

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PICTURES = os.path.join(ROOT, "layout", "pictures")
FONT = os.path.join(ROOT, "layout", "fonts", "Scheherazade-Bold.ttf")


@dataclass(frozen=True)
class Words:
    """Words set on one baseline, centred on `centre`, at `size` px or smaller to fit `width`.

    `text` is the words in reading order; a part in `small` (an honorific such as «(ع)») is set
    at SMALL of the words' size, as Persian books set it.
    """

    text: str
    centre: float
    baseline: float
    size: float
    width: float
    small: str = ""

    def runs(self):
        """The parts of the words in reading order, each with its size relative to the words."""
        if not self.small:
            return [(self.text, 1.0)]
        before, found, after = self.text.partition(self.small)
        if not found:
            raise SystemExit(f"«{self.small}» is not part of «{self.text}»")
        return [(part, scale) for part, scale in ((before, 1.0), (self.small, SMALL), (after, 1.0))
                if part]


@dataclass(frozen=True)
class Lettering:
    """The words of one picture's lettering path; `weight` strokes a control's words (None: the
    outline alone, as a title's large words have weight enough)."""

    picture: str
    path_id: str
    words: Words
    weight: Optional[float] = None


# An honorific's size beside its words.
SMALL = 0.72
# Strokes as wide as this, in the words' own colour, bring the body font's bold to the weight of
# a control's lettering.
WEIGHT = 1.4
# A button's three states share the words; a pressed button's face, words with it, sits 2 px lower.
PRESSED_DROP = 2


def button(name, words):
    pressed = Words(words.text, words.centre, words.baseline + PRESSED_DROP, words.size,
                    words.width, words.small)
    return [
        Lettering(f"{name}_up.svg", "lbl", words, WEIGHT),
        Lettering(f"{name}_over.svg", "lbl", words, WEIGHT),
        Lettering(f"{name}_down.svg", "lbl", pressed, WEIGHT),
    ]


def menu(name, text, small=""):
    """A menu button's words: one size for all six, smaller only where the words need the room."""
    return button(f"menu_{name}", Words(text, 105.5, 62, 58, 160, small))


def choice(name, text):
    """One of the leave dialog's two answers."""
    return Lettering(f"overlay_{name}.svg", "lbl", Words(text, 110, 46, 44, 170), WEIGHT)


# The menu's words and the road's title picture are the titles of the sections (layout/guide.layout,
# `section`) and, for the about screen, that screen's caption; the leave dialog calls the program
# the guide. The titles and controls are all in the body font; the title screens' subtitles keep
# the lighter face they were drawn in.
LETTERING = [
    Lettering("main.svg", "title", Words("راهنمای زائر", 640, 102, 76, 290)),
    *button("cover_button", Words("ورود", 140, 49, 60, 200)),
    Lettering("title_rah.svg", "title", Words("راه زیارت", 640, 173.7, 200, 560)),
    *menu("rah", "راه زیارت"),
    *menu("emamorvan", "حرم امام (ع)", small="(ع)"),
    *menu("tal", "تل"),
    *menu("margad", "مرقد"),
    *menu("hazrattiral", "زندگی‌نامه"),
    *menu("dar", "درباره پروژه"),
    *button("exit_button", Words("خروج", 53.5, 33, 32, 66)),
    # The card's group is moved 30 px into the card: the question is centred on the card's middle.
    Lettering("overlay_panel.svg", "q",
              Words("آیا می‌خواهید از راهنما خارج شوید؟", 320, 126, 50, 560), WEIGHT),
    choice("yes", "بله، خروج"),
    choice("no", "خیر، بازگشت"),
]


class Font:
    def __init__(self, path):
        self.path = path
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.units = self.font["head"].unitsPerEm

    def shape(self, text):
        """The glyphs of `text` in visual order, left to right, as (name, x, y) in font units,
        and the advance of them all."""
        output = subprocess.run(
            ["hb-shape", "--direction=rtl", "--script=arab", "--language=fa",
             "--output-format=json", self.path, text],
            check=True, capture_output=True, text=True).stdout
        placed, pen_x = [], 0
        for glyph in json.loads(output):
            placed.append((glyph["g"], pen_x + glyph["dx"], glyph["dy"]))
            pen_x += glyph["ax"]
        return placed, pen_x

    def outline(self, words):
        """The words' outline as path data: the first part in reading order stands rightmost."""
        shaped = [(self.shape(text), scale) for text, scale in reversed(words.runs())]
        advance = sum(run_advance * scale for (_, run_advance), scale in shaped)
        size = min(words.size, words.width * self.units / advance)
        left = words.centre - advance * size / self.units / 2
        pen = SVGPathPen(self.glyphs, ntos=num)
        for (placed, run_advance), scale in shaped:
            unit = size * scale / self.units
            for name, x, y in placed:
                transform = (unit, 0, 0, -unit, left + x * unit, words.baseline - y * unit)
                self.glyphs[name].draw(TransformPen(pen, transform))
            left += run_advance * unit
        return pen.getCommands()


def lettered(text, item, outline):
    """The picture with its lettering path drawn anew; its uses give the words their colours."""
    pattern = re.compile(r'<path id="' + re.escape(item.path_id) + r'"[^>]*/>')
    if len(pattern.findall(text)) != 1:
        raise SystemExit(f"{item.picture}: no single <path id=\"{item.path_id}\" .../> to letter")
    stroke = "" if item.weight is None else f'stroke-width="{num(item.weight)}" stroke-linejoin="round" '
    path = f'<path id="{item.path_id}" {stroke}d="{outline}"/>'
    return pattern.sub(lambda _: path, text)


def main(argv):
    check = argv[1:] == ["--check"]
    if argv[1:] and not check:
        raise SystemExit(__doc__)
    font = Font(FONT)
    stale = []
    for item in LETTERING:
        path = os.path.join(PICTURES, item.picture)
        with open(path, encoding="utf-8") as handle:
            committed = handle.read()
        drawn = lettered(committed, item, font.outline(item.words))
        if drawn == committed:
            continue
        if check:
            line = committed[: committed.index(f'<path id="{item.path_id}"')].count("\n") + 1
            stale.append(f"layout/pictures/{item.picture}:{line}: the lettering «{item.words.text}» is "
                         f"not what tools/pictures/letter.py draws; run it and commit the result")
        else:
            with open(path, "w", encoding="utf-8") as handle:
                handle.write(drawn)
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
