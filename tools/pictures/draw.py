#!/usr/bin/env python3
"""Draws the pictures of the guide's text screens from their scenes (tools/pictures/scenes/).

    python3 tools/pictures/draw.py            writes them into layout/pictures/
    python3 tools/pictures/draw.py --check    draws them in memory and fails, naming the file and
                                              its first differing line, where layout/pictures/
                                              holds anything else (the build's test runs this)

The output is the same on every run: scattered stars and crowds come from seeded generators and
every number is written rounded. Edit a scene or a part, run this, and commit both.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import headings  # noqa: E402
import scenes  # noqa: E402,F401  (the scenes register themselves)
from scenes.registry import MARK, SCENES, render  # noqa: E402

PICTURES = os.path.normpath(os.path.join(HERE, "..", "..", "layout", "pictures"))
LAYOUT = os.path.normpath(os.path.join(HERE, "..", "..", "layout", "guide.layout"))


def misplaced():
    """Each scene is drawn for one text: the screen that places that text must show it."""
    pictures, texts = {}, {}
    with open(LAYOUT, encoding="utf-8") as handle:
        for number, line in enumerate(handle, start=1):
            words = line.split()
            if line.startswith("clip ") and words[1] != "MainSequence":
                break
            if words[:1] == ["picture"] and words[1].isdigit():
                pictures[int(words[1])] = (words[2][:-4], number)
            if words[:1] == ["place"] and words[2] == "-" and words[1].isdigit():
                texts.setdefault(words[3], int(words[1]))
    problems = []
    for name, (section, text, *_rest) in sorted(SCENES.items()):
        frame = texts.get(text)
        if frame is None:
            problems.append(f"{LAYOUT}:1: no screen places {text}, which the scene {name} is drawn for")
            continue
        shown, number = pictures.get(frame, (None, 1))
        if shown != name:
            problems.append(
                f"{LAYOUT}:{number}: screen {frame} places {text} on {shown}.svg; "
                f"the scene drawn for it is {name}.svg"
            )
    shown_on = {}
    for frame, (shown, number) in sorted(pictures.items()):
        if shown in SCENES and shown in shown_on:
            problems.append(f"{LAYOUT}:{number}: screen {frame} shows {shown}.svg, already shown on screen {shown_on[shown]}")
        shown_on.setdefault(shown, frame)
    return problems


def first_difference(committed, drawn):
    a, b = committed.split("\n"), drawn.split("\n")
    for number, (x, y) in enumerate(zip(a, b), start=1):
        if x != y:
            return number
    return min(len(a), len(b)) + 1


def check():
    problems = []
    for name in sorted(SCENES):
        file = os.path.join(PICTURES, name + ".svg")
        drawn = render(name)
        if not os.path.exists(file):
            problems.append(f"{file}:1: missing; the scene {name} draws it")
            continue
        with open(file, encoding="utf-8") as handle:
            committed = handle.read()
        if committed != drawn:
            problems.append(
                f"{file}:{first_difference(committed, drawn)}: not what the scene {name} draws"
            )
    for entry in sorted(os.listdir(PICTURES)):
        stem = entry[:-4]
        if entry.endswith(".svg") and stem not in SCENES:
            with open(os.path.join(PICTURES, entry), encoding="utf-8") as handle:
                if MARK in handle.read(400):
                    problems.append(f"{os.path.join(PICTURES, entry)}:2: no scene draws it any more")
    problems += misplaced()
    problems += headings.unknown({text for _section, text, *_rest in SCENES.values()})
    for problem in problems:
        print(problem)
    if problems:
        print("Draw the pictures again: python3 tools/pictures/draw.py")
    return 1 if problems else 0


def main(argv):
    if argv[1:] == ["--check"]:
        return check()
    if argv[1:]:
        print(__doc__)
        return 2
    for name in sorted(SCENES):
        with open(os.path.join(PICTURES, name + ".svg"), "w", encoding="utf-8", newline="\n") as handle:
            handle.write(render(name))
    for entry in sorted(os.listdir(PICTURES)):
        if entry.endswith(".svg") and entry[:-4] not in SCENES:
            with open(os.path.join(PICTURES, entry), encoding="utf-8") as handle:
                if MARK in handle.read(400):
                    os.remove(os.path.join(PICTURES, entry))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
