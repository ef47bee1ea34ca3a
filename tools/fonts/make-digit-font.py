#!/usr/bin/python3
"""Derives the digit font of the guide's digit runs from the body font.

The digit runs keep ASCII digits in their text and are set in a font class of their own; this
font draws those digits with the body font's own Persian digits, so that both sit at one height
and one weight. The result holds the space and the ten digits only, under a family name of its
own: the body font's licence reserves its name for the original.

    tools/fonts/make-digit-font.py layout/fonts/Scheherazade-Bold.ttf layout/fonts/GuideDigits-Bold.ttf

Needs fontTools (Debian: python3-fonttools).
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Guide Digits"
STYLE = "Bold"
PERSIAN_ZERO = 0x06F0
# Names that carry the source's reserved name; all are written anew.
RENAMED = {1: FAMILY, 2: STYLE, 3: f"{FAMILY} {STYLE}: derived for the Pilgrim Guide",
           4: f"{FAMILY} {STYLE}", 6: "GuideDigits-Bold", 16: FAMILY, 17: STYLE}
GRAPHITE_TABLES = ["Silf", "Glat", "Gloc", "Feat", "Sill", "Silt"]


def derive(source_path, target_path):
    font = TTFont(source_path, recalcTimestamp=False)
    cmap = font.getBestCmap()
    digits = {ord("0") + i: cmap[PERSIAN_ZERO + i] for i in range(10)}

    options = subset.Options()
    options.drop_tables += GRAPHITE_TABLES
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=[cmap[0x20]] + list(digits.values()), unicodes=[0x20])
    subsetter.subset(font)

    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = {0x20: cmap[0x20], **digits}
    name = font["name"]
    for record in list(name.names):
        if record.nameID in RENAMED:
            name.setName(RENAMED[record.nameID], record.nameID, record.platformID,
                         record.platEncID, record.langID)
        elif record.nameID not in (0, 7, 8, 9, 11, 12, 13, 14):
            name.removeNames(nameID=record.nameID)
    name.setName("Derived from Scheherazade Bold: its Persian digits on the ASCII digit code "
                 "points, renamed as the licence asks of a modified version.", 10, 3, 1, 0x409)
    font["OS/2"].usFirstCharIndex = 0x20
    font["OS/2"].usLastCharIndex = ord("9")
    # A fixed build date keeps the file the same from one run to the next.
    font["head"].modified = font["head"].created
    font.save(target_path, reorderTables=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    derive(sys.argv[1], sys.argv[2])
