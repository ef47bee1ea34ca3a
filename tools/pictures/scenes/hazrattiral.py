"""The life of the revered figure: scenes of the virtues each screen tells of, lamp-lit."""

from frame import GOLD, GOLD_DARK, GOLD_LIGHT, INK, TEAL
from parts import (CREAM, bowl, bread, candles, chest, clouds, crowd, cypress, dome, figure, footprints,
                   glow, house, key, lamp_post, land, lantern, moon, open_book, rain, road, rose, rug, sack,
                   scales, star_light, stars, sun, windswept_tree, winding_path, arched_door, bookshelf)
from scenes.registry import scene
from svg import D, path


@scene("hazrattiral_a_child_with_the_book", "hazrattiral", "mvihehh1copy68_184", "indoor", horizon=560)
def a_child_with_the_book(s):
    lantern(s, 270, 300, 12, name="oil-lamp")
    open_book(s, 160, 560, 120, name="the-book-on-its-stand")
    figure(s, 160, 690, 80, "sit", name="child-reading", rim=GOLD_LIGHT)


@scene("hazrattiral_a_pious_home", "hazrattiral", "mvimatn4_68", "evening", horizon=560)
def a_pious_home(s):
    stars(s, 107, 20, 240)
    house(s, 60, 620, 260, 180, "#3a3448", name="family-home")
    land(s, "yard", 620, "#22303c")
    figure(s, 110, 692, 130, "stand", name="father", rim=GOLD_LIGHT)
    figure(s, 250, 692, 120, "stand", name="mother", veil=True, facing=-1, rim=GOLD_LIGHT)
    figure(s, 180, 692, 70, "stand", name="child-between-them", rim=GOLD_LIGHT)


@scene("hazrattiral_a_circle_of_learning", "hazrattiral", "mvihehh1copy147_88", "indoor-teal", horizon=560)
def a_circle_of_learning(s):
    bookshelf(s, 60, 200, 260, 200, 3, 108, name="shelf-of-books")
    figure(s, 191, 620, 110, "sit", name="teacher", rim=GOLD_LIGHT)
    for k, (x, h) in enumerate(((70, 80), (130, 60), (252, 84), (312, 58))):
        figure(s, x, 690, h, "sit", name=f"student-{k + 1}", facing=1 if x < 191 else -1)


@scene("hazrattiral_nights_of_prayer", "hazrattiral", "mvihehh1copy142_96", "deep-night", horizon=560)
def nights_of_prayer(s):
    stars(s, 110, 60, 420)
    moon(s, 100, 150, 18)
    rug(s, 130, 640, 140, 34, "#2a4a6a", name="prayer-rug")
    figure(s, 200, 652, 110, "prostrate", name="praying-at-night", facing=-1, rim=GOLD_LIGHT)
    lantern(s, 300, 560, 10, name="night-lamp")


@scene("hazrattiral_bread_shared", "hazrattiral", "mvihehh1copy132_100", "dusk", horizon=560)
def bread_shared(s):
    stars(s, 111, 10, 180)
    s.add("cloth-on-the-ground", path(str(D().poly(70, 640, 310, 640, 330, 680, 50, 680)), "#e8dcc0"))
    bread(s, 191, 652, 40)
    figure(s, 90, 690, 110, "give", name="sharing-his-bread", rim=GOLD_LIGHT)
    figure(s, 290, 690, 100, "sit", name="poor-neighbour", facing=-1, rim=GOLD_LIGHT)


@scene("hazrattiral_giving_in_secret", "hazrattiral", "mvihehh1copy79_104", "moonlit", horizon=560)
def giving_in_secret(s):
    stars(s, 112, 20, 300)
    moon(s, 280, 140, 16, phase="full")
    house(s, 150, 660, 200, 160, "#1e2a3a", window_light="#5a5a4a", name="needy-house")
    sack(s, 262, 660, 34, "#c8b890", name="bundle-left-at-the-door")
    figure(s, 70, 690, 110, "walk", name="giver-leaving-unseen", colour="#050c14", facing=-1)


@scene("hazrattiral_the_orphans", "hazrattiral", "mvihehh1copy87_267", "sunset", horizon=560)
def the_orphans(s):
    sun(s, 280, 460, 20, colour="#fbd080", halo="#f4a45a")
    land(s, "yard", 600, "#4a3a3a")
    figure(s, 130, 692, 170, "give", name="hand-on-the-orphans-head", rim=GOLD_LIGHT)
    figure(s, 200, 694, 86, "stand", name="orphan", facing=-1, rim=GOLD_LIGHT)
    figure(s, 260, 694, 70, "stand", name="younger-orphan", facing=-1, veil=True, rim=GOLD_LIGHT)


@scene("hazrattiral_patience_in_hard_days", "hazrattiral", "mvihehh1copy96_269", "rain", horizon=560)
def patience_in_hard_days(s):
    clouds(s, 114, 100, "#5a6a74", count=5, alpha="0.7")
    rain(s, 114)
    land(s, "bare-ground", 620, "#2a343c")
    windswept_tree(s, 160, 630, 260, name="tree-that-holds-in-the-storm")


@scene("hazrattiral_evil_answered_with_good", "hazrattiral", "mvihehh1copy104_279", "morning", horizon=560)
def evil_answered_with_good(s):
    sun(s, 191, 150, 14)
    land(s, "ground", 620, "#8a7a58")
    figure(s, 110, 692, 150, "give", name="offering-his-hand", rim=GOLD_LIGHT)
    figure(s, 270, 692, 150, "give", name="former-foe", facing=-1, colour="#2a2a3a")


@scene("hazrattiral_trusts_kept", "hazrattiral", "mvihehh1copy105_281", "lamplight", horizon=560)
def trusts_kept(s):
    lantern(s, 100, 280, 11, name="lamp")
    chest(s, 110, 660, 170, 140, name="chest-of-trusts")
    key(s, 240, 460, 60, name="key-kept-safe")


@scene("hazrattiral_justice_for_all", "hazrattiral", "mvihehh1copy106_283", "night", horizon=560)
def justice_for_all(s):
    stars(s, 119, 26, 300)
    glow(s, "light-of-justice", 191, 420, 150, GOLD_LIGHT, 0.3)
    scales(s, 191, 330, 220, name="even-balance")


@scene("hazrattiral_plain_words", "hazrattiral", "mvihehh1copy_288", "afternoon", horizon=560)
def plain_words(s):
    sun(s, 290, 150, 12)
    land(s, "courtyard", 620, "#9a7c4c")
    figure(s, 90, 692, 150, "point", name="speaking-plainly", rim=GOLD_LIGHT)
    for k, (x, h, veil) in enumerate(((190, 110, False), (236, 80, True), (280, 124, False), (322, 60, False))):
        figure(s, x, 694, h, "stand", name=f"listener-{k + 1}", facing=-1, veil=veil)


@scene("hazrattiral_pilgrims_from_afar", "hazrattiral", "mvihehh1copy3_292", "dusk", horizon=520)
def pilgrims_from_afar(s):
    stars(s, 121, 16, 200)
    dome(s, 191, 430, 80, TEAL, name="dome-they-come-to", edge="#8ad8d0")
    land(s, "plain", 430, "#2e2c3c")
    for k, (x0, f) in enumerate(((40, 1.0), (191, 1.0), (340, 1.0))):
        winding_path(s, f"road-{k + 1}", [(x0, 700, 1.0), ((x0 + 191) / 2, 560, 0.6), (191, 440, 0.15)], 30, "#6a5a5a")
    crowd(s, 122, 70, 310, 640, 40, 6, name="pilgrims-on-the-roads")


@scene("hazrattiral_lesson_taken_home", "hazrattiral", "mvihehh1copy28_299", "noon", horizon=560)
def lesson_taken_home(s):
    sun(s, 80, 160, 14)
    dome(s, 80, 560, 70, TEAL, name="dome-behind")
    house(s, 230, 620, 100, 80, "#8a6a4a", name="home-ahead")
    land(s, "road-home", 620, "#8a7a58")
    figure(s, 170, 690, 120, "walk", name="pilgrim-carrying-the-lesson", facing=1)
    open_book(s, 190, 570, 40, stand=False, name="book-under-the-arm")


@scene("hazrattiral_kindness_to_neighbours", "hazrattiral", "mvihehh1copy8_301", "evening", horizon=560)
def kindness_to_neighbours(s):
    stars(s, 124, 20, 240)
    house(s, 40, 640, 130, 130, "#3a3448", name="his-house")
    house(s, 220, 640, 120, 120, "#34404a", name="neighbours-house")
    land(s, "lane", 640, "#22303c")
    figure(s, 150, 694, 120, "give", name="giving-a-bowl", rim=GOLD_LIGHT)
    bowl(s, 196, 620, 26)
    figure(s, 240, 694, 110, "stand", name="neighbour", veil=True, facing=-1, rim=GOLD_LIGHT)


@scene("hazrattiral_a_small_step", "hazrattiral", "mvihehh1copy19_303", "pre-dawn", horizon=560)
def a_small_step(s):
    star_light(s, 191, 200, 8, name="light-ahead")
    winding_path(s, "his-way", [(191, 700, 1.0), (150, 560, 0.7), (210, 420, 0.4), (191, 260, 0.1)], 40, "#4a5a72")
    footprints(s, [(180, 680, 16, 1), (196, 640, 15, -1), (170, 600, 14, 1), (160, 560, 12, -1), (180, 520, 11, 1), (200, 480, 10, -1)])


@scene("hazrattiral_a_lamp_for_pilgrims", "hazrattiral", "mvihazrattiral1copy17_183", "indigo", horizon=560)
def a_lamp_for_pilgrims(s):
    stars(s, 128, 50, 360)
    road(s, 191, 440, 700, 160, colour="#3a3a40", edge=GOLD)
    lamp_post(s, 100, 640, 260, name="tall-lamp")
    crowd(s, 129, 170, 260, 600, 40, 4, name="pilgrims-in-its-light", rim=GOLD_LIGHT)
