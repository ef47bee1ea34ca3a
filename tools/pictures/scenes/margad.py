"""The burial place: its garden and tomb, the manners of the visit, and the way home."""

from frame import GOLD, GOLD_DARK, GOLD_LIGHT, INK, TEAL
from parts import (CREAM, arcade, arched_door, bookshelf, candles, crowd, cypress, dome, figure,
                   footprints, glow, open_hands, house, land, lantern, lattice_screen, moon, open_book,
                   partition, prayer_beads, rose, rug, shoes, signboard, star_light, stars, sun,
                   window_light, clock_arc, drop, wall)
from scenes.registry import scene
from svg import D, path

SILVER = "#c8d4d8"


def tomb(s, cx, base, w, h, metal=SILVER, name="tomb"):
    """The tomb inside its latticed screen, under a green cloth edge."""
    lattice_screen(s, cx - w / 2, base - h, w, h, metal=metal, behind="#2bb3a8", name=name + "-lattice")
    s.add(name + "-crown", path(str(D().rect(cx - w / 2 - 6, base - h - 14, w + 12, 8)), metal))


def mausoleum(s, cx, base, scale, name="mausoleum"):
    w = 200 * scale
    dome(s, cx, base - 90 * scale, w * 0.6, TEAL, name=name + "-dome", edge="#8ad8d0")
    arcade(s, name + "-arcade", cx - w / 2, cx + w / 2, base, 60 * scale, 3, "#e0d8c4", GOLD_LIGHT, inside_alpha="0.8")


@scene("margad_garden_of_the_tomb", "margad", "mvimatn2_62", "night", horizon=560)
def garden_of_the_tomb(s):
    stars(s, 84, 30, 260)
    moon(s, 270, 130, 14)
    mausoleum(s, 191, 600, 1.2)
    land(s, "garden", 600, "#10302e")
    for x, h in ((50, 200), (330, 190), (80, 140), (300, 130)):
        cypress(s, x, 660, h, "#0c2a26", name=f"cypress-{x}")


@scene("margad_pausing_at_the_threshold", "margad", "mvihehh1copy44_186", "indoor-teal", horizon=560)
def pausing_at_the_threshold(s):
    arched_door(s, 191, 690, 220, 480, inside=GOLD_LIGHT, inside_alpha="0.85", name="threshold")
    tomb(s, 191, 640, 110, 100)
    figure(s, 191, 696, 160, "chest", name="pilgrim-pausing", facing=1)


@scene("margad_walking_humbly", "margad", "mvihehh1copy93_188", "indoor", horizon=560)
def walking_humbly(s):
    glow(s, "far-light", 191, 360, 120, GOLD_LIGHT, 0.4)
    tomb(s, 191, 420, 70, 70)
    s.add("carpet-runner", path(str(D().poly(180, 420, 202, 420, 290, 700, 92, 700)), "#7a2a3a"), path(str(D().M(180, 420).L(92, 700).M(202, 420).L(290, 700)), "none", stroke=GOLD, stroke_width="2"))
    figure(s, 191, 620, 110, "walk", name="pilgrim-walking-slowly", facing=1)


@scene("margad_shoes_outside", "margad", "mvihehh1copy107_193", "evening", horizon=560)
def shoes_outside(s):
    stars(s, 88, 14, 200)
    wall(s, "tomb-wall", 31, 351, 300, 700, "#e0d8c4", edge=GOLD)
    arched_door(s, 191, 690, 140, 300, inside=GOLD_LIGHT, inside_alpha="0.8", name="door")
    shoes(s, 60, 690, 36, name="shoes-left-outside")
    shoes(s, 250, 690, 30, colour="#3a2a4a", name="more-shoes")
    figure(s, 191, 690, 130, "walk", name="woman-in-chador-going-in", veil=True, facing=1)


@scene("margad_first_a_greeting", "margad", "mvihehh1copy17_195", "indoor-teal", horizon=560)
def first_a_greeting(s):
    glow(s, "tomb-light", 220, 480, 160, TEAL, 0.4)
    tomb(s, 240, 640, 160, 200)
    figure(s, 110, 696, 170, "chest", name="pilgrim-greeting", facing=1, rim=GOLD_LIGHT)


@scene("margad_open_hours", "margad", "mvihehh1copy35_218", "sunset", horizon=560)
def open_hours(s):
    clock_arc(s, 191, 420, 140)
    sun(s, 60, 400, 16, colour="#fbd080", halo="#f4a45a")
    moon(s, 320, 410, 12, colour=CREAM)
    mausoleum(s, 191, 640, 1.0)
    land(s, "garden", 640, "#2a3030")


@scene("margad_sitting_in_silence", "margad", "mvihehh1copy135_225", "indoor-teal", horizon=560)
def sitting_in_silence(s):
    lattice_screen(s, 61, 200, 120, 180, metal=GOLD_DARK, behind="#f2cf7a", name="lattice-window")
    window_light(s, 61, 380, 120, 260)
    figure(s, 250, 690, 120, "sit", name="pilgrim-sitting-in-silence", facing=-1, rim=GOLD_LIGHT)


@scene("margad_greeting_from_where_you_are", "margad", "mvihehh1copy123_227", "indoor", horizon=560)
def greeting_from_where_you_are(s):
    glow(s, "tomb-light", 191, 380, 140, TEAL, 0.4)
    tomb(s, 191, 500, 150, 160)
    crowd(s, 92, 60, 320, 560, 64, 9, name="crowd-at-the-tomb", depth=4)
    figure(s, 90, 696, 130, "chest", name="pilgrim-standing-back", facing=1, rim=GOLD_LIGHT)


@scene("margad_reading_softly", "margad", "mvihehh1copy117_234", "indoor", horizon=560)
def reading_softly(s):
    candles(s, [(90, 560, 40), (290, 560, 50)])
    open_book(s, 191, 520, 180, name="book-of-visitation")


@scene("margad_praying_for_others", "margad", "mvihehh1copy155_239", "moonlit", horizon=560)
def praying_for_others(s):
    stars(s, 95, 50, 360)
    open_hands(s, 191, 600, 190)
    prayer_beads(s, 191, 330, 30)


@scene("margad_library", "margad", "mvihehh1copy156_241", "indoor", horizon=560)
def library(s):
    bookshelf(s, 45, 220, 290, 400, 6, 96, name="shelves-of-prayer-books")
    lantern(s, 191, 180, 10, name="library-lamp")


@scene("margad_tears", "margad", "Symbol1jhv_245", "pre-dawn", horizon=560)
def tears(s):
    stars(s, 97, 20, 260)
    rose(s, 150, 680, 140, name="rose-with-dew")
    drop(s, 140, 560, 12, name="tear")
    candles(s, [(260, 680, 60)])


@scene("margad_children_learn_by_you", "margad", "mvihehh1copy6_246", "indoor-teal", horizon=560)
def children_learn(s):
    tomb(s, 191, 440, 120, 120)
    figure(s, 140, 690, 110, "sit", name="parent-sitting", rim=GOLD_LIGHT)
    figure(s, 230, 690, 70, "sit", name="child-sitting-beside", rim=GOLD_LIGHT)


@scene("margad_early_or_late", "margad", "mvihehh1copy20_253", "dawn", horizon=560)
def early_or_late(s):
    star_light(s, 90, 150, 5, name="morning-star")
    mausoleum(s, 191, 620, 1.1)
    land(s, "empty-courtyard", 620, "#3c4656")
    figure(s, 270, 690, 80, "walk", name="early-pilgrim", facing=-1)


@scene("margad_men_and_women_apart", "margad", "mvihehh1copy125_255", "indoor-green", horizon=560)
def men_and_women_apart(s):
    tomb(s, 191, 520, 180, 200)
    partition(s, 191, 520, 700)
    signboard(s, 80, 560, 44, 44, "woman", name="women-sign")
    signboard(s, 258, 560, 44, 44, "man", name="men-sign")


@scene("margad_ending_with_prayer", "margad", "mvihehh1copy201_257", "night", horizon=560)
def ending_with_prayer(s):
    stars(s, 102, 20, 220)
    mausoleum(s, 191, 520, 0.8)
    rug(s, 90, 640, 200, 40, "#2a6a5a", name="prayer-rug")
    figure(s, 191, 654, 120, "bow", name="pilgrim-bowing", facing=-1)


@scene("margad_leaving_with_a_greeting", "margad", "mvihehh1copy202_259", "evening", horizon=560)
def leaving_with_a_greeting(s):
    stars(s, 103, 20, 240)
    mausoleum(s, 100, 580, 0.8)
    land(s, "path-out", 600, "#22303c")
    figure(s, 270, 690, 140, "chest", name="pilgrim-turning-back-to-greet", facing=-1, rim=GOLD_LIGHT)


@scene("margad_peace_taken_home", "margad", "mvihehh1copy126_261", "morning", horizon=560)
def peace_taken_home(s):
    sun(s, 90, 520, 20, colour="#ffe0a0")
    house(s, 210, 620, 120, 90, "#5a4a3a", name="home-ahead")
    land(s, "road-home", 620, "#5a5040")
    figure(s, 150, 690, 100, "walk", name="pilgrim-going-home", facing=1)
    figure(s, 190, 692, 64, "walk", name="child-going-home", facing=1)


@scene("margad_goodness_remains", "margad", "mvimatn8_77", "dusk", horizon=560)
def goodness_remains(s):
    stars(s, 105, 12, 200)
    candles(s, [(110, 680, 30)])
    cypress(s, 250, 690, 360, "#10302e", name="evergreen-cypress", edge=GOLD_LIGHT)


@scene("margad_closing_word", "margad", "mviintermm_250", "sunrise", horizon=600)
def closing_word(s):
    sun(s, 191, 580, 30, colour="#ffe6a8", halo="#f6c878")
    mausoleum(s, 191, 620, 0.6)
    land(s, "plain", 620, "#5a5040")
    figure(s, 110, 690, 110, "pray", name="pilgrim-praying-for-all", rim=GOLD_LIGHT)
