"""The imam's shrine: its doors, courtyards and porticoes, and the help it offers."""

from frame import GOLD, GOLD_DARK, GOLD_LIGHT, INK, TEAL
from parts import (CREAM, arcade, arched_door, basin, booth, bottle, camera, coin, crowd, cup, dome,
                   donation_box, feather_duster, figure, glow, land, lantern, lattice_screen, minaret,
                   moon, partition, phone, plate, rug, sack, shelf_of_shoes, shrine, signboard, star_light,
                   stars, sun, tap, token, wall, wheelchair)
from scenes.registry import scene
from svg import D, path


@scene("emamorvan_gate_of_the_shrine", "emamorvan", "mviemamorvan1copy44_135", "night", horizon=520)
def gate_of_the_shrine(s):
    stars(s, 31, 30, 260)
    dome(s, 191, 360, 150, GOLD, name="golden-dome", edge=GOLD_LIGHT)
    wall(s, "gate-wall", 31, 351, 360, 700, "#10303e", edge=GOLD)
    arched_door(s, 191, 700, 150, 280, inside=GOLD_LIGHT, inside_alpha="0.8", name="open-gate")
    figure(s, 191, 690, 80, "walk", name="pilgrim-stepping-in", facing=1)


@scene("emamorvan_courtyard_and_porticoes", "emamorvan", "mviemamorvan1copy45_133", "moonlit", horizon=560)
def courtyard_and_porticoes(s):
    moon(s, 100, 130, 14)
    stars(s, 32, 20, 250)
    minaret(s, 90, 470, 230, 12, fill="#10303e", cap=GOLD, name="minaret-right", lights=GOLD_LIGHT)
    minaret(s, 292, 470, 230, 12, fill="#10303e", cap=GOLD, name="minaret-left", lights=GOLD_LIGHT)
    dome(s, 191, 430, 130, GOLD, name="golden-dome", edge=GOLD_LIGHT)
    arcade(s, "portico", 31, 351, 560, 100, 5, "#12303e", GOLD_LIGHT, inside_alpha="0.7")
    land(s, "courtyard", 560, "#1d3a48", edge=GOLD)


@scene("emamorvan_named_doors", "emamorvan", "mvimatn5_71", "night", horizon=520)
def named_doors(s):
    stars(s, 34, 18, 200)
    wall(s, "wall", 31, 351, 220, 700, "#14343f", edge=GOLD)
    plate(s, 111, 250, 160, 44, name="door-name-plate")
    arched_door(s, 191, 700, 170, 340, inside="#f2cf7a", inside_alpha="0.75", name="named-door")
    figure(s, 130, 690, 90, "point", name="pilgrim-reading-the-name", facing=1)


@scene("emamorvan_ten_doors", "emamorvan", "mvihehh1copy66_137", "pre-dawn", horizon=560)
def ten_doors(s):
    stars(s, 35, 20, 240)
    star_light(s, 280, 120, 4, name="morning-star")
    dome(s, 191, 380, 110, GOLD, name="dome-behind-the-wall")
    arcade(s, "row-of-doors", 31, 351, 640, 200, 5, "#1a3a48", GOLD_LIGHT, inside_alpha="0.85")
    signboard(s, 60, 600, 44, 30, "arrow", name="door-sign")


@scene("emamorvan_ablution_before_entering", "emamorvan", "mvihehh1copy133_125", "dawn", horizon=560)
def ablution(s):
    stars(s, 36, 8, 180)
    wall(s, "ablution-wall", 31, 351, 420, 700, "#2e4654", edge=GOLD)
    for x in (90, 160, 230, 300):
        tap(s, x, 520, name=f"ablution-tap-{x}")
    basin(s, 191, 620, 300, water="#a8dcea", colour="#5a6a72", name="ablution-basin")
    figure(s, 120, 690, 110, "bow", name="pilgrim-washing", facing=1)


@scene("emamorvan_permission_to_enter", "emamorvan", "mvihehh1copy15_232", "deep-night", horizon=560)
def permission_to_enter(s):
    stars(s, 38, 40, 300)
    wall(s, "portal", 31, 351, 200, 700, "#0f2a36")
    arched_door(s, 191, 700, 200, 420, inside=GOLD_LIGHT, inside_alpha="0.9", name="threshold-light")
    lattice_screen(s, 131, 420, 120, 150, metal=GOLD_DARK, behind=GOLD_LIGHT, name="far-lattice")
    figure(s, 191, 700, 150, "chest", name="pilgrim-asking-leave", facing=1, rim=INK)


@scene("emamorvan_inspection", "emamorvan", "mvihehh1copy120_127", "morning", horizon=560)
def inspection(s):
    sun(s, 280, 140, 14)
    dome(s, 120, 470, 90, GOLD, name="dome-beyond")
    land(s, "entrance", 580, "#6a6050")
    booth(s, 190, 680, 120, 150, name="inspection-booth")
    sack(s, 150, 680, 36, "#5a4a3a", name="small-bag")
    figure(s, 90, 690, 120, "stand", name="pilgrim-waiting", facing=1)


@scene("emamorvan_shoe_keeping", "emamorvan", "mvihehh1copy122_129", "indoor", horizon=560)
def shoe_keeping(s):
    shelf_of_shoes(s, 45, 300, 290, 7, 5, 40, name="shoe-shelves")
    token(s, 270, 600, 22, name="shoe-number")
    from parts import shoes

    shoes(s, 60, 680, 40, name="shoes-handed-in")


@scene("emamorvan_quiet_please", "emamorvan", "mvihehh1copy121_131", "indoor-teal", horizon=560)
def quiet_please(s):
    arcade(s, "prayer-hall", 31, 351, 520, 260, 3, "#15414a", GOLD_LIGHT, inside_alpha="0.25")
    rug(s, 70, 600, 90, 40, "#7a2a3a", name="prayer-rug-1")
    rug(s, 220, 600, 90, 40, "#2a4a7a", name="prayer-rug-2")
    figure(s, 115, 600, 90, "prostrate", name="worshipper", facing=-1)
    phone(s, 230, 560, 50, 86, screen="#0b1d2e", name="phone-silenced")
    s.add("silent-sign", path(str(D().circle(255, 600, 14)), "none", stroke="#c8383a", stroke_width="3"), path(str(D().M(245, 590).L(265, 610)), "none", stroke="#c8383a", stroke_width="3"))


@scene("emamorvan_noon_prayer_in_the_courtyard", "emamorvan", "mvihehh1copy2_290", "noon", horizon=520)
def noon_prayer(s):
    sun(s, 191, 100, 18, colour="#fffbe8", halo="#fff2c0")
    minaret(s, 80, 520, 260, 12, fill="#1a3a48", cap=GOLD, name="minaret-calling")
    dome(s, 220, 500, 120, GOLD, name="golden-dome")
    land(s, "courtyard-paving", 520, "#c0b090", edge=GOLD_DARK)
    # the rows bow together, as a congregation does
    for row, (base, h) in enumerate(((596, 46), (644, 58), (694, 72))):
        for k in range(5):
            x = 52 + k * 64 + row * 8
            figure(s, x, base, h, "bow", name=f"row-{row + 1}-worshipper-{k + 1}", facing=1)


@scene("emamorvan_separate_doors", "emamorvan", "mvihehh1copy67_139", "evening", horizon=520)
def separate_doors(s):
    stars(s, 44, 14, 200)
    wall(s, "entrance-wall", 31, 351, 300, 700, "#1a3444", edge=GOLD)
    arched_door(s, 110, 700, 110, 260, inside=GOLD_LIGHT, inside_alpha="0.75", name="women-door")
    arched_door(s, 272, 700, 110, 260, inside="#a8dcea", inside_alpha="0.6", name="men-door")
    signboard(s, 88, 330, 44, 44, "woman", name="women-sign")
    signboard(s, 250, 330, 44, 44, "man", name="men-sign")
    figure(s, 110, 696, 100, "walk", name="woman-in-chador", veil=True, facing=1)
    figure(s, 272, 696, 104, "walk", name="man", facing=-1)


@scene("emamorvan_greeting_from_afar", "emamorvan", "mvihehh1copy47_143", "indoor", horizon=560)
def greeting_from_afar(s):
    glow(s, "light-of-the-tomb", 191, 420, 180, GOLD_LIGHT, 0.4)
    lattice_screen(s, 101, 330, 180, 190, metal=GOLD, behind=GOLD_LIGHT, name="golden-lattice")
    crowd(s, 45, 70, 310, 560, 70, 9, name="crowd-at-the-lattice", depth=6)
    figure(s, 250, 690, 140, "chest", name="pilgrim-greeting-from-afar", facing=-1, rim=GOLD_LIGHT)


@scene("emamorvan_wheelchairs", "emamorvan", "mvihehh1copy41_146", "afternoon", horizon=560)
def wheelchairs(s):
    sun(s, 90, 160, 14)
    dome(s, 260, 460, 90, GOLD, name="dome-ahead")
    land(s, "courtyard", 570, "#9a8a6a", edge=GOLD_DARK)
    wheelchair(s, 160, 690, 120, name="wheelchair")
    figure(s, 152, 640, 80, "sit", name="elderly-pilgrim")
    figure(s, 270, 694, 140, "carry", name="servant-pushing", facing=-1)


@scene("emamorvan_servants_guide", "emamorvan", "mvihehh1copy71_148", "dusk", horizon=560)
def servants_guide(s):
    stars(s, 48, 10, 180)
    arcade(s, "portico", 31, 351, 560, 140, 3, "#2e2c3c", GOLD_LIGHT, inside_alpha="0.6")
    figure(s, 130, 694, 160, "point", name="servant-in-uniform", colour="#1c3a5a", facing=1, rim=GOLD_LIGHT)
    feather_duster(s, 108, 560, 60, name="servant-feather-duster")
    figure(s, 270, 694, 120, "stand", name="pilgrim-asking", facing=-1, veil=True)


@scene("emamorvan_lost_and_found", "emamorvan", "mvihehh1copy152_150", "night", horizon=540)
def lost_and_found(s):
    stars(s, 49, 24, 260)
    booth(s, 80, 690, 220, 260, colour="#1c4a56", name="lost-and-found-office")
    signboard(s, 160, 330, 60, 40, "info", name="office-sign")
    sack(s, 130, 690, 40, "#7a5a3a", name="found-bag")
    figure(s, 250, 694, 90, "stand", name="child-waiting", facing=-1)


@scene("emamorvan_guide_office", "emamorvan", "mvihehh1copy72_152", "sunrise", horizon=560)
def guide_office(s):
    sun(s, 260, 520, 20, colour="#ffe0a0")
    wall(s, "main-gate-wall", 31, 351, 380, 700, "#3a4452", edge=GOLD)
    arched_door(s, 260, 700, 110, 240, inside=GOLD_LIGHT, inside_alpha="0.7", name="main-gate")
    booth(s, 50, 700, 120, 170, colour="#1c5a4a", name="pilgrims-guide-desk")
    signboard(s, 86, 450, 50, 40, "info", name="guide-sign")
    figure(s, 200, 700, 110, "chest", name="pilgrim-at-the-desk", facing=-1)


@scene("emamorvan_clinic", "emamorvan", "mvihehh1copy110_154", "deep-night", horizon=540)
def clinic(s):
    stars(s, 52, 34, 320)
    moon(s, 280, 120, 12)
    wall(s, "clinic", 31, 351, 380, 700, "#c8c4b8")
    from parts import house

    arched_door(s, 191, 700, 110, 200, inside=GOLD_LIGHT, inside_alpha="0.9", name="clinic-door")
    s.add("red-crescent", path(str(D().M(200, 400).A(26, 200, 452, large=1, sweep=0).A(20, 200, 400, sweep=1).Z()), "#c8383a"))
    lantern(s, 110, 470, 10, name="door-lamp")


@scene("emamorvan_water_fountain", "emamorvan", "mvihehh1copy46_156", "night", horizon=540)
def water_fountain(s):
    stars(s, 53, 18, 220)
    wall(s, "courtyard-wall", 31, 351, 300, 700, "#14343f", edge=GOLD)
    arched_door(s, 191, 640, 200, 300, frame=GOLD, inside="#1c5a6a", name="fountain-niche")
    for x in (130, 170, 210, 250):
        tap(s, x, 500, name=f"fountain-tap-{x}")
    basin(s, 191, 600, 200, water="#a8dcea", colour="#2a6a70", name="fountain-basin")
    for x in (120, 150, 232, 262):
        cup(s, x, 640, 22, colour="#e8e4d8", name=f"cup-{x}")


@scene("emamorvan_vows_and_alms", "emamorvan", "mvihehh1copy49_158", "indoor-teal", horizon=560)
def vows_and_alms(s):
    lattice_screen(s, 41, 200, 300, 180, metal="#2bb3a8", behind="#15414a", name="wall-lattice")
    donation_box(s, 191, 660, 170, 220, name="official-alms-box")
    coin(s, 191, 400, 10, name="coin-falling")
    s.add("hand-giving", path(str(D().M(120, 380).Q(160, 370, 190, 380).L(192, 392).Q(160, 396, 120, 396).Z()), "#c89a70"))


@scene("emamorvan_photographs", "emamorvan", "mvihehh1copy50_160", "sunset", horizon=560)
def photographs(s):
    sun(s, 90, 500, 22, colour="#fbd080", halo="#f4a45a")
    dome(s, 230, 520, 120, GOLD, name="golden-dome")
    minaret(s, 140, 560, 220, 11, fill="#2a2436", cap=GOLD, name="minaret")
    land(s, "courtyard", 570, "#4a3a3a", edge=GOLD)
    camera(s, 150, 600, 90, name="camera")
