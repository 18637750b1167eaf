#!/usr/bin/env python3
"""Writes the game's vector sprites under content/sprites: scenery themes (backgrounds, road
tiles, roadside decorations, their Halloween variants), the watcher's eye and cone marker, the
start icon, the flying coin, and one collection icon per item of tables/ItemData.json.

Sprite coordinates are pixels, origin top-left, y down, at 100 pixels per world unit.
Run it again after changing the items; its output is committed. With --check it only tells
whether the committed sprites are current.
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
OUT = os.path.join(ROOT, "sprites")
PPU = 100

# Scenery themes, changing every ten levels: sky top, sky bottom, far shapes, ground.
THEMES = [
    ("#7ec8f0", "#d8f0ff", "#8fbf6a", "#5f8f46"),   # park
    ("#f4a66a", "#ffe3b8", "#c98a5a", "#8a5a3a"),   # sunset town
    ("#3a4a7a", "#7a8ac0", "#2a3358", "#1e2540"),   # night city
    ("#9fe0d0", "#e8fff8", "#6fb0a0", "#3f8070"),   # seaside
    ("#c8b0f0", "#f0e8ff", "#9a80c8", "#6a5098"),   # lavender hills
    ("#f0e070", "#fffbe0", "#c0a040", "#907020"),   # desert
]
HALLOWEEN = ("#2a1840", "#6a3a70", "#1a1028", "#120a1c")

# 15 x 18 world units: the portrait view with room on both sides, so that a screen up to square
# and the win's zoom towards the cat never see past the edges. The hills of the middle ten units
# come first from the shared random numbers; the side margins have numbers of their own.
BG_SIZE = (1500, 1800)
BG_MIDDLE = 1000
ROAD_SIZE = (1200, 300)     # 12 x 3 world units; the cat walks on its top edge
DECO_SIZE = (120, 160)


def rect(x, y, w, h, color):
    return {"type": "rect", "rect": [x, y, w, h], "color": color}


def poly(points, color):
    return {"type": "polygon", "points": [[round(px, 1), round(py, 1)] for px, py in points], "color": color}


def circle(cx, cy, r, color):
    return {"type": "circle", "center": [cx, cy], "radius": r, "color": color}


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def write(path, size, shapes, pivot=(0.5, 0.5)):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump({"size": list(size), "pixelsPerUnit": PPU, "pivot": list(pivot), "shapes": shapes}, f,
                  separators=(",", ":"))
        f.write("\n")


def background(theme, rng, margin_rng, spooky=False):
    top, bottom, far, ground = theme
    w, h = BG_SIZE
    left = (w - BG_MIDDLE) / 2
    shapes = []
    bands = 12
    for i in range(bands):  # a banded sky gradient
        shapes.append(rect(0, h * i / bands, w, h / bands + 1, mix(top, bottom, i / (bands - 1))))
    if spooky:
        shapes.append(circle(left + BG_MIDDLE * 0.75, h * 0.18, 90, "#f8e8a0"))
    else:
        shapes.append(circle(left + BG_MIDDLE * 0.8, h * 0.15, 70, "#fff6c8"))
    horizon = h * 0.62

    def far_shape(x, bw, bh):  # hills or blocks
        if spooky:
            return poly([(x, horizon), (x + bw / 2, horizon - bh), (x + bw, horizon)], far)
        return rect(x, horizon - bh, bw - 8, bh + 2, far)

    x = left
    while x < left + BG_MIDDLE:
        bw = rng.randint(90, 180)
        shapes.append(far_shape(x, bw, rng.randint(120, 320)))
        x += bw
    while x < w:
        bw = margin_rng.randint(90, 180)
        shapes.append(far_shape(x, bw, margin_rng.randint(120, 320)))
        x += bw
    x = left
    while x > 0:
        bw = margin_rng.randint(90, 180)
        shapes.append(far_shape(x - bw, bw, margin_rng.randint(120, 320)))
        x -= bw
    shapes.append(rect(0, horizon, w, h - horizon, ground))
    return shapes


def bat():
    """A bat seen from below, wings spread: the Halloween sky's particles."""
    wing = "#1a1028"
    return [poly([(50, 28), (4, 8), (12, 26), (2, 40), (22, 36), (30, 48), (50, 40)], wing),
            poly([(50, 28), (96, 8), (88, 26), (98, 40), (78, 36), (70, 48), (50, 40)], wing),
            ellipse(50, 34, 10, 14, "#2a1a3a"), circle(46, 28, 2, "#ff9a30"), circle(54, 28, 2, "#ff9a30")]


def road(theme, halloween=False):
    _, _, far, ground = theme
    w, h = ROAD_SIZE
    asphalt = "#3b3b44" if not halloween else "#2a2030"
    shapes = [rect(0, 0, w, 24, mix(ground, "#ffffff", 0.25)), rect(0, 24, w, h - 24, asphalt)]
    stripe = "#f0f0f0" if not halloween else "#f08a20"
    # Five dashes 2.4 units apart: the cat's 4 units a second never lines a dash up where another
    # was half a second before, so the road is seen to run.
    for i in range(5):
        shapes.append(rect(50 + i * 240, h * 0.55, 130, 16, stripe))
    return shapes


def deco_shapes(kind, halloween):
    w, h = DECO_SIZE
    if kind == "bush":
        c = "#3f8a3a" if not halloween else "#4a2a5a"
        return [circle(40, 110, 40, c), circle(80, 105, 38, c), circle(60, 80, 36, mix(c, "#ffffff", 0.15))]
    if kind == "lamp":
        post = "#505060"
        light = "#ffe68a" if not halloween else "#ff9a30"
        return [rect(55, 30, 10, 130, post), circle(60, 28, 20, light)]
    if kind == "sign":
        return [rect(56, 70, 8, 90, "#6a4a2a"), rect(20, 40, 80, 45, "#e04040" if not halloween else "#e08020")]
    if kind == "pumpkin":
        return [circle(60, 120, 38, "#f07a10"), rect(56, 72, 8, 14, "#3a6a20"),
                poly([(45, 110), (55, 110), (50, 100)], "#301000"), poly([(65, 110), (75, 110), (70, 100)], "#301000")]
    if kind == "tombstone":
        return [rect(30, 70, 60, 90, "#8a8a98"), circle(60, 72, 30, "#8a8a98"), rect(52, 90, 16, 6, "#50505c")]
    raise ValueError(kind)


def icon(name, rng):
    """A collection card picture: a face that reads as the item kind, tinted per item."""
    hue = "#" + "".join(f"{rng.randint(70, 230):02x}" for _ in range(3))
    s = [circle(100, 100, 96, "#ffffff"), circle(100, 100, 88, hue)]
    if name.startswith("cat_"):
        s += [poly([(40, 70), (60, 20), (80, 60)], hue), poly([(120, 60), (140, 20), (160, 70)], hue),
              circle(75, 95, 10, "#202020"), circle(125, 95, 10, "#202020"), poly([(92, 118), (108, 118), (100, 128)], "#f08090")]
    elif name.startswith("boss_"):
        s += [rect(50, 80, 100, 30, "#202020"), circle(75, 95, 12, "#ffffff"), circle(125, 95, 12, "#ffffff"),
              rect(70, 135, 60, 10, "#202020")]
    else:  # accessories: a hat shape
        s += [rect(45, 120, 110, 16, "#303030"), rect(70, 60, 60, 64, "#303030"), rect(70, 104, 60, 10, "#e04040")]
    return s


def ellipse(cx, cy, rx, ry, color, steps=24):
    return poly([(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
                 for i in range(steps)], color)


def gift_box(box, ribbon):
    """A wrapped box with a bow on top, standing on its bottom edge."""
    return [rect(5, 30, 70, 50, box), rect(0, 22, 80, 14, mix(box, "#ffffff", 0.15)),
            rect(34, 22, 12, 58, ribbon), poly([(40, 24), (16, 4), (14, 22)], ribbon),
            poly([(40, 24), (64, 4), (66, 22)], ribbon), circle(40, 22, 6, mix(ribbon, "#000000", 0.2))]


def puddle(width, main, shine):
    """A flat patch on the road surface, seen from the side: a thin ellipse with a highlight."""
    return [ellipse(width / 2, 12, width / 2, 10, main), ellipse(width * 0.35, 9, width * 0.12, 3, shine)]


def strip(width):
    """A moving walkway: a grey belt with arrows pointing back down the road."""
    shapes = [rect(0, 4, width, 18, "#5a6270"), rect(0, 0, width, 5, "#8a94a4")]
    for x in range(20, width - 20, 40):
        shapes.append(poly([(x + 18, 7), (x, 13), (x + 18, 19)], "#f0c040"))
    return shapes


def zone(width, color, arrows):
    """A painted zone on the road; `arrows` > 0 point ahead (faster), < 0 is a sticky blob."""
    shapes = [rect(0, 6, width, 16, mix(color, "#000000", 0.25)), rect(0, 4, width, 14, color)]
    if arrows > 0:
        for i in range(arrows):
            x = width * (i + 0.5) / arrows
            shapes.append(poly([(x - 12, 6), (x + 14, 11), (x - 12, 16)], "#ffffff"))
    else:
        for i in range(4):
            shapes.append(ellipse(width * (i + 0.5) / 4, 20, 10, 6, color))
    return shapes


def road_objects():
    """The road objects drawn as sprites: gift boxes, the bird's post, the slippery patches,
    the sliding strip and the speed zones."""
    write("Gameplay/gift", (80, 80), gift_box("#e04848", "#ffd23a"), pivot=(0.5, 0.0))
    write("Halloween/gift", (80, 80), gift_box("#6a3d8f", "#ff8c1a"), pivot=(0.5, 0.0))
    write("Gameplay/birdPost", (40, 120), [rect(14, 6, 12, 114, "#7a5a3a"), rect(4, 0, 32, 8, "#5a4028")],
          pivot=(0.5, 0.0))
    write("Gameplay/slip", (200, 24), puddle(200, "#7ac8f0", "#e8f8ff"), pivot=(0.5, 0.0))
    write("Halloween/slime", (200, 24), puddle(200, "#7ad040", "#d8ffb0"), pivot=(0.5, 0.0))
    write("Gameplay/strip", (240, 24), strip(240), pivot=(0.5, 0.0))
    write("Gameplay/slowZone", (200, 26), zone(200, "#d89a20", 0), pivot=(0.5, 0.0))
    write("Gameplay/fastZone", (200, 26), zone(200, "#30b0e0", 3), pivot=(0.5, 0.0))
    write("Gameplay/speedZone", (300, 26), zone(300, "#e040a0", 5), pivot=(0.5, 0.0))


def pill(x, y, w, h, color):
    """A bar with round ends."""
    r = h / 2
    return [rect(x + r, y, w - 2 * r, h, color), circle(x + r, y + r, r, color), circle(x + w - r, y + r, r, color)]


def topbar():
    """The top bar: the gold counter's pill, the distance bar's frame and fill, the level badges
    either side of the bar and the cat's head that rides along it."""
    frame, inner = "#2a2038", "#43355a"
    write("Topbar/goldBg", (280, 90), pill(0, 0, 280, 90, frame) + pill(6, 6, 268, 78, inner))
    write("Topbar/barBg", (480, 52), pill(0, 0, 480, 52, frame) + pill(6, 6, 468, 40, inner))
    write("Topbar/barFill", (468, 40), pill(0, 0, 468, 40, "#4cc04a") + pill(12, 6, 444, 10, "#9ae68a"))
    write("Topbar/levelCur", (100, 100), [circle(50, 50, 49, "#ffffff"), circle(50, 50, 42, "#f08a20")])
    write("Topbar/levelNext", (100, 100), [circle(50, 50, 49, "#ffffff"), circle(50, 50, 42, "#8a8aa0")])
    fur = "#f0a040"
    write("Topbar/marker", (64, 64), [circle(32, 38, 26, "#ffffff"),
                                      poly([(8, 30), (12, 2), (30, 16)], "#ffffff"),
                                      poly([(56, 30), (52, 2), (34, 16)], "#ffffff"),
                                      poly([(12, 28), (15, 8), (28, 18)], fur),
                                      poly([(52, 28), (49, 8), (36, 18)], fur),
                                      circle(32, 38, 22, fur), circle(24, 36, 4, "#202020"),
                                      circle(40, 36, 4, "#202020"), poly([(29, 44), (35, 44), (32, 48)], "#f08090")])


def rounded(x, y, w, h, r, color):
    """A rectangle with round corners."""
    return [rect(x + r, y, w - 2 * r, h, color), rect(x, y + r, w, h - 2 * r, color),
            circle(x + r, y + r, r, color), circle(x + w - r, y + r, r, color),
            circle(x + r, y + h - r, r, color), circle(x + w - r, y + h - r, r, color)]


def star(cx, cy, outer, inner, color, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + math.pi * i / points
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, color)


def button(name, w, h, dark, main, shine):
    write(name, (w, h), rounded(0, 0, w, h, 40, dark) + rounded(0, 0, w, h - 14, 40, main) +
          rounded(24, 12, w - 48, 22, 11, shine))


def outcome():
    """The win panel and the fail popup: their cards, the complete badge, the item bar, the
    claim buttons, the ad mark, the countdown ring and the caught title's ribbon."""
    frame, inner = "#2a2038", "#43355a"
    write("WinPanel/card", (900, 1160), rounded(0, 0, 900, 1160, 60, frame) + rounded(14, 14, 872, 1132, 48, inner) +
          rounded(14, 14, 872, 170, 48, "#f0a040") + [rect(14, 120, 872, 64, "#f0a040")])
    rays = [poly([(260, 260), (260 + 260 * math.cos(a - 0.12), 260 + 260 * math.sin(a - 0.12)),
                  (260 + 260 * math.cos(a + 0.12), 260 + 260 * math.sin(a + 0.12))], "#ffe79a")
            for a in (math.pi * k / 6 for k in range(12))]
    write("WinPanel/badge", (520, 520), rays + [circle(260, 260, 170, "#c07a10"), circle(260, 260, 152, "#ffd23a"),
                                                star(260, 250, 110, 48, "#ffffff")])
    write("WinPanel/barBg", (560, 64), pill(0, 0, 560, 64, frame) + pill(8, 8, 544, 48, "#5a4a74"))
    write("WinPanel/barFill", (544, 48), pill(0, 0, 544, 48, "#4cc04a") + pill(14, 8, 516, 12, "#9ae68a"))
    write("WinPanel/iconFrame", (200, 200), [circle(100, 100, 98, "#ffffff"), circle(100, 100, 88, "#6a5a90")])
    button("WinPanel/claimBtn", 420, 150, "#2a7a2a", "#4cc04a", "#8ee07e")
    button("WinPanel/claimBonusBtn", 420, 150, "#b05a10", "#f08a20", "#ffc070")
    write("WinPanel/adMark", (96, 64), rounded(0, 0, 96, 64, 16, "#ffffff") + rounded(6, 6, 84, 52, 12, "#d03040") +
          [poly([(36, 16), (36, 48), (64, 32)], "#ffffff")])
    write("FailPopup/card", (860, 1000), rounded(0, 0, 860, 1000, 60, frame) + rounded(14, 14, 832, 972, 48, inner))
    write("FailPopup/ring", (380, 380), [circle(190, 190, 188, "#ffd23a"), circle(190, 190, 150, inner)])
    write("FailPopup/ringBg", (380, 380), [circle(190, 190, 190, "#1e1628"), circle(190, 190, 150, inner)])
    write("FailPopup/ribbon", (760, 170), [poly([(0, 40), (90, 40), (90, 150), (0, 150), (40, 95)], "#902030"),
                                           poly([(760, 40), (670, 40), (670, 150), (760, 150), (720, 95)], "#902030")] +
          rounded(60, 0, 640, 150, 30, "#d03040"))
    button("FailPopup/continueBtn", 520, 150, "#2a7a2a", "#4cc04a", "#8ee07e")
    button("FailPopup/closeBtn", 360, 110, "#505068", "#8a8aa0", "#b8b8cc")


def house_ads():
    """The house ads' pictures: a full-screen creative, a second one, and a native-ad icon."""
    cat = [circle(450, 520, 260, "#f2a65a"), poly([(250, 360), (300, 160), (390, 300)], "#f2a65a"),
           poly([(650, 360), (600, 160), (510, 300)], "#f2a65a"), circle(370, 480, 34, "#ffffff"),
           circle(530, 480, 34, "#ffffff"), circle(370, 486, 16, "#202020"), circle(530, 486, 16, "#202020"),
           poly([(430, 560), (470, 560), (450, 585)], "#e05070")]
    write("Ads/houseRunner", (900, 1100), [rect(0, 0, 900, 1100, "#7ec8f0"), rect(0, 800, 900, 300, "#5f8f46")] + cat +
          [rect(120, 900, 660, 120, "#ffd23a"), poly([(400, 925), (400, 995), (470, 960)], "#30a050")])
    write("Ads/houseHalloween", (900, 1100), [rect(0, 0, 900, 1100, "#2a1840"), rect(0, 800, 900, 300, "#120a1c"),
                                              circle(450, 520, 280, "#ff8c1a"), rect(430, 200, 40, 60, "#5a4028"),
                                              poly([(330, 460), (400, 460), (365, 400)], "#2a1840"),
                                              poly([(500, 460), (570, 460), (535, 400)], "#2a1840"),
                                              poly([(330, 600), (570, 600), (450, 680)], "#2a1840")])
    write("Ads/houseIcon", (200, 200), [rect(0, 0, 200, 200, "#30a050"), circle(100, 110, 60, "#f2a65a"),
                                        poly([(55, 80), (65, 30), (90, 65)], "#f2a65a"),
                                        poly([(145, 80), (135, 30), (110, 65)], "#f2a65a")])


def main():
    rng = random.Random(7)
    topbar()
    for i, theme in enumerate(THEMES):
        write(f"Bgs/{i}", BG_SIZE, background(theme, rng, random.Random(f"margins {i}")))
        write(f"Roads/{i}", ROAD_SIZE, road(theme), pivot=(0.5, 1.0))
    write("Halloween/bg", BG_SIZE, background(HALLOWEEN, rng, random.Random("margins halloween"), spooky=True))
    write("Halloween/bat", (100, 56), bat())
    write("Halloween/road", ROAD_SIZE, road(HALLOWEEN, halloween=True), pivot=(0.5, 1.0))
    for kind in ("bush", "lamp", "sign"):
        write(f"Decos/0/{kind}", DECO_SIZE, deco_shapes(kind, False), pivot=(0.5, 0.0))
    for kind in ("pumpkin", "tombstone", "lamp"):
        write(f"Decos/Halloween/{kind}", DECO_SIZE, deco_shapes(kind, True), pivot=(0.5, 0.0))
    write("Gameplay/eye", (40, 40), [circle(20, 20, 18, "#ffffff"), circle(20, 20, 9, "#101010")])
    write("Gameplay/coneMarker", (60, 40), [poly([(0, 0), (60, 20), (0, 40)], "#ff4040")])
    write("Gameplay/coin", (80, 80), [circle(40, 40, 38, "#c08a10"), circle(40, 40, 30, "#ffd23a"),
                                      rect(34, 20, 12, 40, "#c08a10")])
    write("Gameplay/finish", (120, 260), [rect(10, 0, 10, 260, "#505050")] +
          [rect(20 + 25 * (i % 4), 10 + 25 * (i // 4), 25, 25, "#202020" if (i + i // 4) % 2 else "#f8f8f8")
           for i in range(12)], pivot=(0.08, 0.0))
    write("Gameplay/crate", (120, 120), [rect(0, 0, 120, 120, "#9a6a3a"), rect(10, 10, 100, 100, "#c08a50"),
                                         poly([(10, 20), (20, 10), (110, 100), (100, 110)], "#9a6a3a")], pivot=(0.5, 0.0))
    write("Gameplay/switch", (100, 40), [rect(0, 20, 100, 20, "#606070"), rect(20, 0, 60, 22, "#e03030")], pivot=(0.5, 0.0))
    write("Gameplay/switchPressed", (100, 40), [rect(0, 20, 100, 20, "#606070"), rect(20, 14, 60, 8, "#30c040")],
          pivot=(0.5, 0.0))
    write("Gameplay/startIcon", (400, 160), [rect(0, 0, 400, 160, "#30a050"), poly([(150, 30), (150, 130), (250, 80)], "#ffffff")])
    items = json.load(open(os.path.join(ROOT, "tables", "ItemData.json")))
    for item in items:
        write(f"IconShop/{item['name']}", (200, 200), icon(item["name"], rng))
    road_objects()
    house_ads()
    outcome()


def check():
    """Writes everything into a scratch folder and compares it with the committed sprites."""
    global OUT
    import filecmp
    import sys
    import tempfile
    committed = OUT
    with tempfile.TemporaryDirectory() as scratch:
        OUT = scratch
        main()
        stale = []
        for folder, _, files in os.walk(scratch):
            for name in files:
                made = os.path.join(folder, name)
                kept = os.path.join(committed, os.path.relpath(made, scratch))
                if not os.path.exists(kept) or not filecmp.cmp(made, kept, shallow=False):
                    stale.append(os.path.relpath(made, scratch))
    if stale:
        print("make_sprites: out of date: " + ", ".join(sorted(stale)[:10]))
        sys.exit(1)
    print("make_sprites: every sprite matches")


if __name__ == "__main__":
    import sys
    if "--check" in sys.argv[1:]:
        check()
    else:
        main()
