"""The road: from the city to the shrine, 80 km on foot."""

from frame import GOLD, GOLD_LIGHT, INK, TEAL
from parts import (CREAM, backpack, chest, basin, battery, beam, birds, bottle, bowl, card, car_lights, clouds,
                   crowd, cup, figure, flashlight, folded_cloth, glow, hat, house, lamp_post,
                   land, lantern, medical_tent, moon, palm, phone, prayer_beads, road, rug, sack, shoes,
                   shrine, signboard, star_light, stars, sun, tap, tent, trash_bin, tray, vest)
from scenes.registry import scene


@scene("rah_road_to_the_shrine", "rah", "mvimatn1_57", "evening", horizon=520)
def road_to_the_shrine(s):
    stars(s, 4, 30, 300)
    moon(s, 280, 140, 16)
    shrine(s, 191, 512, 0.42, GOLD, glow_colour=GOLD_LIGHT)
    land(s, "plain", 512, "#2a3a40", ((0.2, 3),))
    road(s, 191, 512, 700, 150)
    for x, b, h in ((160, 560, 26), (120, 600, 40), (70, 650, 58), (232, 560, 26), (270, 600, 40), (320, 650, 58)):
        lamp_post(s, x, b, h, name=f"road-lamp-{x}")
    figure(s, 176, 600, 34, "walk", name="pilgrim-walking")


@scene("rah_leaving_home", "rah", "mvimatn6_74", "pre-dawn", horizon=560)
def leaving_home(s):
    stars(s, 5, 26, 300)
    star_light(s, 110, 150, 5, name="morning-star")
    land(s, "street", 610, "#2c3a52")
    house(s, 150, 610, 150, 150, "#3a3650", name="family-house")
    figure(s, 112, 612, 80, "stand", name="mother", veil=True, facing=1, rim=GOLD_LIGHT)
    figure(s, 254, 616, 90, "chest", name="traveller", facing=-1, rim=GOLD_LIGHT)
    sack(s, 292, 616, 24, name="light-bundle")


@scene("rah_light_bag", "rah", "mvihehh1copy204_78", "morning", horizon=600)
def light_bag(s):
    sun(s, 270, 150, 16)
    land(s, "ground", 620, "#8a7a58", ((0.0, 2),))
    backpack(s, 110, 640, 110, 140, name="light-backpack")
    bottle(s, 248, 640, 70, name="water-bottle")
    card(s, 200, 560, 60, 38, name="identity-card")
    chest(s, 270, 646, 60, 40, "#e8e4d8", name="first-aid-box")


@scene("rah_worn_shoes", "rah", "mvihehh1copy138_82", "indoor", horizon=600)
def worn_shoes(s):
    from parts import arched_door

    arched_door(s, 191, 420, 120, 250, inside="#0b1d2e", name="night-window")
    land(s, "floor", 600, "#3a2a1a")
    lantern(s, 280, 500, 14, name="night-lamp")
    basin(s, 250, 650, 100, name="foot-basin")
    shoes(s, 70, 650, 56, name="worn-shoes")
    folded_cloth(s, 80, 590, 70, 24, "#6a8aa0", name="spare-socks")


@scene("rah_cotton_and_warm_cloth", "rah", "mvihehh1copy137_90", "dusk", horizon=600)
def cotton_and_warm(s):
    sun(s, 100, 470, 18, colour="#fbd080", halo="#f4a45a")
    stars(s, 9, 14, 260)
    land(s, "desert", 600, "#9a7c4c", ((0.1, 6), (0.5, 3)))
    hat(s, 125, 596, 100, name="cotton-hat")
    folded_cloth(s, 70, 650, 110, 54, "#f0ece0", name="light-cotton-clothes")
    folded_cloth(s, 200, 650, 110, 40, "#5a4a7a", name="warm-shawl-for-the-night")


@scene("rah_water_every_hour", "rah", "mvihehh1copy64_92", "morning", horizon=540)
def water_every_hour(s):
    sun(s, 250, 130, 15)
    birds(s, ((120, 180, 8), (150, 170, 6)))
    land(s, "dunes", 560, "#a08a62", ((0.1, 8),))
    road(s, 120, 560, 700, 90, colour="#b8a078")
    bottle(s, 250, 660, 120, name="water-bottle")
    cup(s, 320, 660, 44, colour="#e8f4f8", name="cup-of-water")


@scene("rah_noon_shade", "rah", "mvihehh1copy143_94", "noon", horizon=560)
def noon_shade(s):
    sun(s, 191, 110, 22, colour="#fffbe8", halo="#fff2c0")
    land(s, "hot-sand", 590, "#c8a868", ((0.2, 4),))
    tent(s, 170, 640, 240, 150, "#2d5a4e", name="shade-awning", lit=False, shade="#8a7048")
    figure(s, 130, 640, 70, "sit", name="resting-pilgrim")
    hat(s, 215, 636, 40, name="hat-set-down")
    from svg import D, path

    s.add("sunglasses", path(str(D().ellipse(176, 634, 7, 5).ellipse(194, 634, 7, 5).rect(182, 632, 6, 1.5)), INK))
    bottle(s, 250, 640, 40, name="water-bottle")


@scene("rah_roadside_tent", "rah", "mvihehh1copy97_265", "dusk", horizon=560)
def roadside_tent(s):
    stars(s, 13, 16, 220)
    land(s, "roadside", 600, "#3a3436")
    tent(s, 191, 640, 280, 170, "#8a2a2a", name="mawkib-tent")
    for x in (90, 191, 292):
        lantern(s, x, 470, 9, name=f"tent-lantern-{x}")
    figure(s, 150, 640, 60, "sit", name="pilgrim-resting")
    cup(s, 230, 634, 20, tea=True, name="tea-glass")
    bowl(s, 262, 640, 36, name="warm-food")


@scene("rah_hosts_with_tea", "rah", "mvihehh1copy134_98", "sunset", horizon=580)
def hosts_with_tea(s):
    sun(s, 300, 470, 26, colour="#fbd080", halo="#f4a45a")
    land(s, "roadside", 600, "#4a3a3a")
    figure(s, 120, 650, 150, "carry", name="host-with-tray", rim=GOLD_LIGHT)
    tray(s, 174, 558, 60)
    for x in (160, 176, 192):
        cup(s, x, 556, 16, tea=True, name=f"tea-glass-{x}")
    figure(s, 270, 650, 120, "chest", name="pilgrim-thanking", facing=-1, veil=True, rim=GOLD_LIGHT)


@scene("rah_feet_up", "rah", "mvihehh1copy150_109", "afternoon", horizon=560)
def feet_up(s):
    sun(s, 280, 160, 14)
    palm(s, 90, 640, 220, "#1c3040", name="palm-shade")
    land(s, "ground", 610, "#9a7c4c", ((0.0, 2),))
    sack(s, 212, 642, 46, "#6a8a7a", name="bag-as-footrest")
    figure(s, 150, 644, 100, "feet-up", name="pilgrim-resting-feet-up")
    shoes(s, 60, 650, 34, name="shoes-taken-off")


@scene("rah_seen_at_night", "rah", "mvihehh1copy148_111", "deep-night", horizon=520)
def seen_at_night(s):
    stars(s, 17, 50, 420)
    land(s, "dark-plain", 520, "#0c1e2c")
    road(s, 250, 520, 700, 170, colour="#2a3440", edge="#6a7a80")
    car_lights(s, 250, 528)
    beam(s, 150, 560, 60, 660, 120, 680, name="torch-beam")
    figure(s, 110, 640, 110, "lamp", name="pilgrim-with-torch", facing=1)
    vest(s, 110, 548, 24)
    flashlight(s, 132, 564)


@scene("rah_roadside_safety", "rah", "mvihehh1copy149_113", "morning", horizon=520)
def roadside_safety(s):
    sun(s, 90, 150, 14)
    land(s, "plain", 520, "#8a7a58")
    road(s, 230, 520, 720, 150, colour="#5a5a5a", edge=CREAM)
    from svg import D, path

    zebra = D()
    for k in range(6):
        zebra.rect(150 + k * 30, 610, 18, 12)
    s.add("crossing", path(str(zebra), CREAM, fill_opacity="0.9"))
    figure(s, 70, 660, 110, "walk", name="parent", facing=1)
    figure(s, 104, 662, 64, "stand", name="child-held-close")
    signboard(s, 300, 480, 36, 36, "arrow", name="crossing-sign")


@scene("rah_meeting_point", "rah", "mvihehh1copy119_115", "evening", horizon=560)
def meeting_point(s):
    stars(s, 20, 24, 260)
    land(s, "square", 600, "#22303c")
    from svg import D, path

    s.add("meeting-pole", path(str(D().rect(189, 300, 5, 300)), INK), path(str(D().poly(194, 300, 264, 318, 194, 336)), "#2bb3a8"))
    lantern(s, 191, 290, 12, name="pole-lamp")
    crowd(s, 21, 50, 150, 640, 70, 4, name="companions", rim=GOLD_LIGHT)
    crowd(s, 22, 240, 330, 650, 60, 3, name="more-companions", rim=GOLD_LIGHT)


@scene("rah_name_card", "rah", "mvihehh1copy83_119", "sunrise", horizon=600)
def name_card(s):
    sun(s, 80, 520, 24, colour="#ffe0a0")
    land(s, "ground", 610, "#5a5040")
    figure(s, 120, 660, 150, "give", name="grandmother", veil=True, rim=GOLD_LIGHT)
    figure(s, 250, 662, 86, "stand", name="child", facing=-1, rim=GOLD_LIGHT)
    card(s, 168, 520, 64, 40, name="card-with-name-and-address")


@scene("rah_phone_charged", "rah", "mvihehh1copy4_294", "night", horizon=600)
def phone_charged(s):
    stars(s, 22, 30, 300)
    moon(s, 90, 140, 12)
    land(s, "ground", 620, "#173a48")
    phone(s, 100, 340, 110, 200, name="phone")
    battery(s, 132, 400, 46, 90, 0.8, name="battery-kept-full")
    from svg import D, path

    s.add("spare-battery", path(str(D().rect(240, 520, 70, 110)), "#3a4a5a"), path(str(D().rect(250, 540, 50, 8).rect(250, 556, 50, 8).rect(250, 572, 50, 8)), "#6ad08a"))


@scene("rah_aid_station", "rah", "mvihehh1copy89_117", "noon", horizon=560)
def aid_station(s):
    sun(s, 250, 120, 18, colour="#fffbe8", halo="#fff2c0")
    land(s, "sand", 580, "#c8a868")
    medical_tent(s, 170, 640, 220, 180, name="aid-station")
    figure(s, 300, 650, 96, "walk", name="pilgrim-going-for-help", facing=-1)


@scene("rah_clean_road", "rah", "mvihehh1copy84_121", "morning", horizon=560)
def clean_road(s):
    sun(s, 290, 160, 14)
    land(s, "roadside", 600, "#8a7a58")
    trash_bin(s, 230, 656, 64, 86, name="bin")
    sack(s, 150, 654, 44, "#3a6a5a", name="bag-of-rubbish")
    figure(s, 100, 660, 130, "walk", name="pilgrim-carrying-rubbish", facing=1)
    tap(s, 300, 620, name="tap-turned-off")


@scene("rah_walking_in_remembrance", "rah", "mvihehh1copy82_123", "dusk", horizon=560)
def walking_in_remembrance(s):
    stars(s, 26, 14, 200)
    land(s, "plain", 580, "#2e2c3c", ((0.2, 4),))
    road(s, 191, 560, 700, 130, colour="#5a4a4a")
    figure(s, 140, 650, 130, "walk", name="pilgrim-helping", facing=1, rim=GOLD_LIGHT)
    figure(s, 210, 652, 110, "walk", name="tired-companion", facing=1, rim=GOLD_LIGHT)
    prayer_beads(s, 280, 300, 26)


@scene("rah_prayer_on_the_road", "rah", "mvihehh1copy77_271", "noon", horizon=580)
def prayer_on_the_road(s):
    sun(s, 191, 100, 20, colour="#fffbe8", halo="#fff2c0")
    land(s, "ground", 590, "#b8985e")
    tent(s, 191, 580, 300, 120, "#2d5a4e", name="mawkib-awning", lit=False)
    for k, x in enumerate((70, 150, 230, 310)):
        rug(s, x - 30, 640, 50, 20, ("#7a2a3a", "#2a4a7a", "#7a5a2a", "#2a6a5a")[k], name=f"prayer-rug-{k + 1}")
        figure(s, x, 642, 70, ("bow", "stand", "bow", "stand")[k], name=f"worshipper-{k + 1}", facing=-1)
    tap(s, 80, 560, name="ablution-tap")


@scene("rah_last_stretch", "rah", "mvihehh1copy103_277", "evening", horizon=520)
def last_stretch(s):
    stars(s, 29, 16, 220)
    shrine(s, 191, 470, 1.0, GOLD, glow_colour=GOLD_LIGHT)
    land(s, "near-the-shrine", 480, "#22303c")
    crowd(s, 30, 50, 330, 600, 60, 10, name="crowd-near-the-shrine", rim=GOLD_LIGHT, depth=20)
    crowd(s, 31, 40, 340, 660, 90, 7, name="crowd-in-front", depth=8)
