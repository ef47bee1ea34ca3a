"""The hill: a low rise near the shrine, its stone stairs, its view and what it recalls."""

from frame import GOLD, GOLD_DARK, GOLD_LIGHT, INK, TEAL
from parts import (CREAM, arched_door, birds, bottle, clouds, crowd, dome, figure, footprints, glow, hill,
                   land, lantern, minaret, moon, rain, rug, shrine, signboard, stairs, star_light, stars,
                   sun, tap, tulips, windswept_tree, winding_path)
from scenes.registry import scene
from svg import D, path


@scene("tal_a_low_hill", "tal", "mvikhemegah_199", "morning", horizon=560)
def a_low_hill(s):
    sun(s, 270, 150, 14)
    land(s, "plain", 600, "#8a7a58", ((0.2, 2),))
    hill(s, "hill", 191, 610, 190, 150, "#6a5a44", edge=CREAM, flat=60)
    figure(s, 180, 462, 20, "stand", name="pilgrim-on-top")
    figure(s, 204, 462, 16, "stand", name="child-on-top")
    crowd(s, 60, 50, 330, 650, 26, 6, name="pilgrims-on-the-plain")


@scene("tal_looking_out", "tal", "mvimatn3_65", "dusk", horizon=600)
def looking_out(s):
    stars(s, 59, 14, 200)
    shrine(s, 90, 560, 0.35, GOLD, glow_colour=GOLD_LIGHT)
    land(s, "plain-below", 560, "#2e2c3c")
    hill(s, "hilltop", 300, 700, 200, 170, "#1a1a28", edge=GOLD_DARK, flat=40)
    figure(s, 280, 530, 80, "stand", name="pilgrim-looking-out", facing=-1, rim=GOLD_LIGHT)


@scene("tal_stone_stairs", "tal", "mvihehh1copy65_162", "afternoon", horizon=520)
def stone_stairs(s):
    sun(s, 90, 150, 14)
    hill(s, "hillside", 191, 700, 260, 420, "#7a6a52", flat=30)
    stairs(s, "stone-stairs", 191, 700, 191, 300, 18, "#5a5044", "#a89a84", 200, 50, rail="right")
    figure(s, 205, 520, 60, "walk", name="pilgrim-climbing", facing=1)
    figure(s, 74, 652, 90, "stand", name="pilgrim-resting-aside", facing=1)


@scene("tal_landing_bench", "tal", "mvihehh1copy36_200", "morning", horizon=520)
def landing_bench(s):
    sun(s, 280, 130, 14)
    hill(s, "hillside", 160, 700, 280, 460, "#6a5a44")
    stairs(s, "stairs-below", 150, 700, 170, 560, 8, "#5a5044", "#a89a84", 180, 120)
    s.add("landing", path(str(D().poly(80, 560, 260, 560, 250, 530, 90, 530)), "#a89a84"))
    stairs(s, "stairs-above", 170, 530, 200, 250, 14, "#5a5044", "#a89a84", 110, 40)
    s.add("bench", path(str(D().rect(240, 508, 90, 8).rect(246, 516, 6, 20).rect(318, 516, 6, 20)), "#5a3a24"))
    figure(s, 276, 536, 96, "bench", name="pilgrim-catching-breath", facing=-1)


@scene("tal_wet_stairs", "tal", "mvihehh1copy48_165", "rain", horizon=520)
def wet_stairs(s):
    clouds(s, 63, 100, "#8a9aa4", count=4, alpha="0.6")
    rain(s, 63)
    hill(s, "hillside", 191, 700, 260, 420, "#3a4650", flat=30)
    stairs(s, "wet-stairs", 191, 700, 191, 300, 16, "#2a343c", "#6a7a84", 220, 60, rail="left")
    s.add("puddles", path(str(D().ellipse(150, 660, 30, 4).ellipse(230, 600, 20, 3).ellipse(180, 520, 14, 2)), "#c8d8e0", fill_opacity="0.7"))
    figure(s, 210, 640, 90, "walk", name="careful-pilgrim", facing=1)


@scene("tal_gentle_ramp", "tal", "mvihehh1copy42_167", "morning", horizon=520)
def gentle_ramp(s):
    sun(s, 90, 140, 14)
    hill(s, "hillside", 191, 700, 280, 380, "#7a6a52", flat=50)
    winding_path(s, "gentle-ramp", [(60, 690, 1.0), (290, 620, 0.8), (90, 540, 0.6), (270, 460, 0.45), (191, 330, 0.3)], 22, "#b8a68a")
    s.add("ramp-bench", path(str(D().rect(200, 590, 60, 6).rect(204, 596, 4, 14).rect(252, 596, 4, 14)), "#5a3a24"))
    tap(s, 110, 560, name="drinking-water")
    figure(s, 250, 650, 80, "walk", name="elderly-pilgrim", facing=-1)


@scene("tal_view_from_the_top", "tal", "mvihehh1copy51_169", "sunset", horizon=560)
def view_from_the_top(s):
    sun(s, 270, 470, 24, colour="#fbd080", halo="#f4a45a")
    birds(s, ((110, 200, 8), (140, 185, 6), (160, 210, 5)))
    shrine(s, 191, 560, 0.55, GOLD, glow_colour=GOLD_LIGHT)
    land(s, "wide-plain", 560, "#4a3a3a", ((0.1, 2),))
    land(s, "near-plain", 620, "#3a2e30")
    hill(s, "hill-edge", 40, 700, 150, 90, "#1a1418", flat=60)
    figure(s, 60, 612, 70, "stand", name="pilgrim-on-the-edge", facing=1)


@scene("tal_sunrise_on_the_hill", "tal", "mvihehh1copy53_171", "sunrise", horizon=580)
def sunrise_on_the_hill(s):
    sun(s, 191, 560, 40, colour="#ffe6a8", halo="#f6c878")
    clouds(s, 67, 260, "#f6c8a0", count=3, alpha="0.45")
    hill(s, "hill-at-dawn", 191, 700, 300, 110, "#3a2e2a", edge="#f6c878", flat=80)
    figure(s, 150, 592, 60, "stand", name="pilgrim-at-sunrise")
    figure(s, 240, 592, 54, "stand", name="companion-at-sunrise", veil=True, facing=-1)


@scene("tal_place_of_remembrance", "tal", "mvihehh1copy54_173", "evening", horizon=560)
def place_of_remembrance(s):
    stars(s, 69, 26, 260)
    hill(s, "hilltop", 191, 700, 280, 260, "#1e2a34", edge=GOLD_DARK, flat=120)
    for k, x in enumerate((110, 150, 191, 232, 272)):
        figure(s, x, 442, 54, ("stand", "chest", "stand", "chest", "stand")[k], name=f"gathered-{k + 1}", veil=k % 2 == 1, rim=GOLD_LIGHT)
    lantern(s, 191, 370, 9, name="gathering-lantern")


@scene("tal_they_stood_firm", "tal", "mvihehh1copy52_175", "dusk", horizon=560)
def they_stood_firm(s):
    clouds(s, 70, 140, "#6a4a6a", count=4, alpha="0.6")
    hill(s, "hill", 191, 700, 280, 230, "#1e1a26", edge="#d08a5a", flat=40)
    windswept_tree(s, 200, 474, 200, name="tree-standing-in-the-wind")
    winding_path(s, "path-still-walked", [(90, 690, 1.0), (160, 600, 0.7), (190, 480, 0.4)], 16, "#5a4a4a")


@scene("tal_prayer_for_those_gone", "tal", "mvihehh1copy112_177", "morning", horizon=560)
def prayer_for_those_gone(s):
    # a morning of hope over the hill where the reader recites for those gone
    sun(s, 292, 430, 16)
    hill(s, "hill", 191, 700, 290, 170, "#2e4a40", flat=60)
    tulips(s, [(70, 640, 30), (95, 650, 24), (280, 630, 32), (305, 646, 26), (255, 660, 22)])
    figure(s, 191, 560, 110, "pray", name="pilgrim-reciting", rim=GOLD_LIGHT)


@scene("tal_a_quiet_place", "tal", "mvihehh1copy76_179", "moonlit", horizon=560)
def a_quiet_place(s):
    stars(s, 73, 40, 300)
    moon(s, 250, 150, 16)
    hill(s, "hill", 191, 700, 280, 200, "#1d3a48", edge=CREAM, flat=70)
    lantern(s, 150, 470, 10, name="single-lamp")
    figure(s, 210, 500, 60, "chest", name="pilgrim-in-silence", facing=-1)


@scene("tal_keep_to_the_right", "tal", "mvihehh1copy45_181", "sunset", horizon=520)
def keep_to_the_right(s):
    sun(s, 80, 440, 18, colour="#fbd080", halo="#f4a45a")
    hill(s, "hillside", 191, 700, 260, 420, "#8a7456", flat=30)
    stairs(s, "busy-stairs", 191, 700, 191, 300, 16, "#5a5044", "#b0a088", 220, 60)
    # each keeps to their own right: those climbing, seen from behind, on the right; those
    # coming down, toward us, on the left
    for k, (x, y, h) in enumerate(((232, 650, 70), (214, 560, 50), (205, 470, 36))):
        figure(s, x, y, h, "walk", name=f"climbing-on-the-right-{k + 1}", facing=1)
    for k, (x, y, h) in enumerate(((142, 660, 72), (166, 570, 52), (178, 480, 36))):
        figure(s, x, y, h, "walk", name=f"coming-down-on-the-left-{k + 1}", facing=-1, colour="#1c3a5a")
    signboard(s, 290, 520, 40, 30, "arrow", name="keep-right-sign")


@scene("tal_children_near", "tal", "mvihehh1copy12_202", "morning", horizon=560)
def children_near(s):
    sun(s, 90, 140, 14)
    land(s, "plain-far-below", 600, "#8a7a58")
    hill(s, "hilltop", 150, 700, 230, 160, "#7a6a52", edge=CREAM, flat=150)
    s.add("fence", path(str(D().rect(260, 520, 4, 34).rect(300, 530, 4, 30).rect(256, 524, 60, 3).rect(256, 538, 60, 3)), "#5a3a24"))
    figure(s, 120, 540, 130, "give", name="parent", facing=1)
    figure(s, 172, 540, 74, "stand", name="child-held-by-the-hand", facing=-1)


@scene("tal_no_shade_at_noon", "tal", "mvihehh1copy24_204", "noon", horizon=560)
def no_shade_at_noon(s):
    sun(s, 191, 110, 24, colour="#fffbe8", halo="#fff2c0")
    hill(s, "bare-hill", 191, 700, 300, 190, "#c0a070", edge=CREAM, flat=100)
    bottle(s, 250, 660, 100, name="water-bottle")
    figure(s, 120, 690, 110, "stand", name="pilgrim-waiting-below", facing=1)


@scene("tal_water_and_prayer_room", "tal", "mvihehh1copy11_209", "afternoon", horizon=520)
def water_and_prayer_room(s):
    sun(s, 280, 130, 12)
    hill(s, "slope", 250, 700, 260, 300, "#8a7456")
    s.add("prayer-room", path(str(D().rect(60, 540, 130, 100)), "#e0d8c4"))
    dome(s, 125, 540, 70, TEAL, name="prayer-room-dome")
    arched_door(s, 125, 640, 40, 60, inside=GOLD_LIGHT, inside_alpha="0.8", name="prayer-room-door")
    for x in (220, 262, 304):
        tap(s, x, 640, name=f"water-station-{x}")


@scene("tal_prayer_on_the_top", "tal", "mvihehh1copy37_211", "night", horizon=560)
def prayer_on_the_top(s):
    stars(s, 79, 70, 480)
    moon(s, 110, 150, 18)
    glow(s, "light-over-the-hill", 191, 600, 160, GOLD_LIGHT, 0.3)
    hill(s, "hilltop", 191, 720, 300, 120, "#2a4a56", edge=GOLD_LIGHT, flat=120)
    figure(s, 191, 600, 120, "pray", name="pilgrim-praying", rim=GOLD_LIGHT)


@scene("tal_two_units_of_prayer", "tal", "mvihehh1copy10_214", "dawn", horizon=560)
def two_units_of_prayer(s):
    star_light(s, 260, 160, 4, name="morning-star")
    hill(s, "hilltop", 191, 720, 300, 150, "#3c4656", edge="#f0b27a", flat=140)
    rug(s, 110, 560, 150, 30, "#7a2a3a", name="prayer-rug")
    figure(s, 170, 572, 90, "prostrate", name="pilgrim-prostrating", facing=1)


@scene("tal_almost_there", "tal", "mvikljh_216", "sunset", horizon=560)
def almost_there(s):
    sun(s, 110, 420, 20, colour="#fbd080", halo="#f4a45a")
    hill(s, "hill", 260, 700, 220, 300, "#4a3a3a", edge="#f4a45a", flat=40)
    figure(s, 262, 396, 30, "stand", name="someone-on-top", facing=-1)
    footprints(s, [(80, 680, 14, 1), (100, 660, 13, -1), (124, 636, 12, 1), (150, 610, 11, -1), (178, 580, 10, 1), (204, 548, 9, -1), (226, 514, 8, 1)])
