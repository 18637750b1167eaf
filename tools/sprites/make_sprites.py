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
import re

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


# Item pictures are emoji from the open Twemoji set (tools/sprites/twemoji, CC-BY 4.0), drawn to
# PNG by rsvg-convert. A cat skin's card is the cat face recoloured with the fur, stripe and light
# colours the skin gives the cat on the road, a watcher's head the dog face in its own colours, so
# a card shows what claiming it puts on the character.
TWEMOJI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "twemoji")
ICON_SIZE = 200
CAT_FACE, DOG_FACE, TAP_HAND, CHRISTMAS_TREE = "1f431", "1f436", "1f446", "1f384"
CAT_FACE_COLOURS = {"fur": "#FFCC4D", "dark": "#F18F26", "light": "#FEE7B8"}
DOG_FACE_COLOURS = {"fur": "#D99E82", "light": "#F4C7B5", "dark": "#662113", "darker": "#380F09"}
# keyword of an accessory's display name -> the emoji that shows it
ACC_EMOJI = [
    ("top hat", "1f3a9"), ("sunglasses", "1f576"), ("bow", "1f380"), ("flower", "1f338"),
    ("headphones", "1f3a7"), ("crown", "1f451"), ("monocle", "1f9d0"), ("scarf", "1f9e3"),
    ("chain", "1f4ff"), ("wings", "1f987"), ("antlers", "1f98c"), ("witch", "1f9d9-200d-2640-fe0f"),
    ("santa", "1f385"),
]


def skeleton_palettes():
    """The skeleton tool's palette functions, so that cards and characters share their colours."""
    import sys
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skeletons"))
    import make_skeletons
    return make_skeletons.cat_palette, make_skeletons.head_palette


def recoloured(svg, colours, palette):
    for role, original in colours.items():
        svg = re.sub(re.escape(original), "#" + palette[role].lstrip("#"), svg, flags=re.IGNORECASE)
    return svg


def emoji_png(path, svg_text, size=ICON_SIZE):
    """Rasterises one SVG into content/sprites/<path>.png, `size` pixels square."""
    import subprocess
    full = os.path.join(OUT, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", full],
                   input=svg_text.encode(), check=True)


def read_emoji(code):
    with open(os.path.join(TWEMOJI, code + ".svg")) as f:
        return f.read()


def item_icon(item, cat_palette, head_palette):
    """The SVG text of one item's card picture."""
    name, display = item["name"], item.get("displayname", "")
    if name.startswith("cat_"):
        return recoloured(read_emoji(CAT_FACE), CAT_FACE_COLOURS, cat_palette(name, display))
    if name.startswith("boss_"):
        p = head_palette(name, display)
        darker = "#" + "".join(f"{int(p['dark'][i:i + 2], 16) * 2 // 3:02x}" for i in (0, 2, 4))
        return recoloured(read_emoji(DOG_FACE), DOG_FACE_COLOURS, dict(p, darker=darker))
    lowered = display.lower()
    for keyword, code in ACC_EMOJI:
        if keyword in lowered:
            return read_emoji(code)
    raise SystemExit(f"make_sprites: no picture for the accessory {name} ({display!r}): add it to ACC_EMOJI")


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
    return rounded(x, y, w, h, h / 2, color)


def topbar():
    """The top bar: the gold counter's pill, the distance bar's frame and fill, the level badges
    either side of the bar, the cat's head that rides along it and the endless score's plate."""
    frame, inner = "#2a2038", "#43355a"
    write("Topbar/goldBg", (280, 90), pill(0, 0, 280, 90, frame) + pill(6, 6, 268, 78, inner))
    write("Topbar/barBg", (480, 52), pill(0, 0, 480, 52, frame) + pill(6, 6, 468, 40, inner))
    write("Topbar/barFill", (468, 40), pill(0, 0, 468, 40, "#4cc04a") + pill(12, 6, 444, 10, "#9ae68a"))
    write("Topbar/scorePlate", (360, 110), pill(0, 0, 360, 110, frame) + pill(6, 6, 348, 98, inner))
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


def rounded(x, y, w, h, r, color, corner_steps=8):
    """A rectangle with round corners of radius `r`, as one polygon: a translucent colour then
    covers every pixel once, with no darker seams where parts would overlap."""
    r = min(r, w / 2, h / 2)
    points = []
    for cx, cy, start in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
                          (x + r, y + r, 180)):
        for i in range(corner_steps + 1):
            a = math.radians(start + 90 * i / corner_steps)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [poly(points, color)]


def pointed_star(cx, cy, outer, inner, color, points=5):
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
                                                pointed_star(260, 250, 110, 48, "#ffffff")])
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


def scaled(shapes, k):
    """The shapes drawn k times larger."""
    out = []
    for shape in shapes:
        shape = dict(shape)
        if "rect" in shape:
            shape["rect"] = [v * k for v in shape["rect"]]
        if "points" in shape:
            shape["points"] = [[x * k, y * k] for x, y in shape["points"]]
        if "center" in shape:
            shape["center"] = [v * k for v in shape["center"]]
            shape["radius"] *= k
        out.append(shape)
    return out


def star(cx, cy, outer, inner, color):
    """A five-pointed star, one point up."""
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return [poly(points, color)]


def endless():
    """The endless run's start screen and result popup: the card and its title ribbon, the
    buttons, the score and best-score badges, the countdown ring, the gift bar and the ad mark."""
    border, card, band = "#2a2038", "#5a4a7a", "#6c5a92"
    write("Endless/card", (880, 1180), rounded(0, 0, 880, 1180, 70, border) + rounded(14, 14, 852, 1152, 58, card) +
          rounded(14, 14, 852, 200, 58, band) + [rect(14, 150, 852, 64, band)])
    ribbon, fold = "#f08a20", "#b05a10"
    write("Endless/ribbon", (760, 170), [poly([(0, 40), (90, 40), (90, 150), (0, 150), (40, 95)], fold),
                                         poly([(760, 40), (670, 40), (670, 150), (760, 150), (720, 95)], fold),
                                         rect(60, 10, 640, 130, ribbon), rect(60, 10, 640, 22, "#ffb050")])
    for name, dark, light in (("btnGreen", "#2a8a34", "#4cc04a"), ("btnBlue", "#2060b0", "#3f8ae0"),
                              ("btnGrey", "#5c5c72", "#8a8aa0")):
        write(f"Endless/{name}", (520, 150), pill(0, 0, 520, 150, dark) + pill(0, 0, 520, 134, light) +
              pill(40, 18, 440, 26, mix(light, "#ffffff", 0.35)))
    write("Endless/btnSmall", (380, 110), pill(0, 0, 380, 110, "#5c5c72") + pill(0, 0, 380, 98, "#8a8aa0"))
    write("Endless/backBtn", (130, 130), [circle(65, 65, 64, border), circle(65, 65, 54, "#f08a20"),
                                          poly([(36, 65), (70, 34), (70, 96)], "#ffffff"),
                                          rect(62, 55, 36, 20, "#ffffff")])
    write("Endless/star", (100, 100), star(50, 52, 48, 20, "#c08a10") + star(50, 52, 38, 16, "#ffd23a"))
    write("Endless/crown", (110, 90), [poly([(5, 80), (5, 20), (32, 45), (55, 5), (78, 45), (105, 20), (105, 80)],
                                            "#c08a10"),
                                       poly([(13, 72), (13, 36), (34, 56), (55, 20), (76, 56), (97, 36), (97, 72)],
                                            "#ffd23a"),
                                       circle(55, 62, 8, "#e04050")])
    write("Endless/badge", (560, 100), pill(0, 0, 560, 100, border) + pill(8, 8, 544, 84, "#43355a"))
    write("Endless/ringBg", (300, 300), [circle(150, 150, 150, border)])
    write("Endless/ringFill", (280, 280), [circle(140, 140, 140, "#ffb020")])
    write("Endless/ringInner", (220, 220), [circle(110, 110, 110, card)])
    write("Endless/barBg", (660, 64), pill(0, 0, 660, 64, border) + pill(8, 8, 644, 48, "#43355a"))
    write("Endless/barFill", (644, 48), pill(0, 0, 644, 48, "#ffb020") + pill(14, 8, 616, 12, "#ffe08a"))
    write("Endless/gift", (160, 160), scaled(gift_box("#e04080", "#ffd23a"), 2))
    write("Endless/adMark", (80, 64), rounded(0, 0, 80, 64, 14, "#ffd23a") + [poly([(30, 16), (30, 48), (58, 32)],
                                                                                   "#2a2038")])
    write("Endless/moon", (240, 240), [circle(120, 120, 118, "#fff6c8"), circle(160, 95, 100, card)])
def framed(w, h, r, border, fill, edge=8):
    return rounded(0, 0, w, h, r, border) + rounded(edge, edge, w - 2 * edge, h - 2 * edge, r - edge / 2, fill)


def gift_icon(size, box, lid, ribbon):
    u = size / 100
    return [rect(14 * u, 44 * u, 72 * u, 50 * u, box), rect(8 * u, 30 * u, 84 * u, 18 * u, lid),
            rect(44 * u, 30 * u, 12 * u, 64 * u, ribbon),
            poly([(50 * u, 30 * u), (24 * u, 8 * u), (18 * u, 26 * u)], ribbon),
            poly([(50 * u, 30 * u), (76 * u, 8 * u), (82 * u, 26 * u)], ribbon), circle(50 * u, 30 * u, 7 * u, ribbon)]


def event_theme(folder, frame_h, frame_border, frame_fill, header, row_border, row_fill, glow_border, glow_fill, bar_fill, bar_shine):
    """One event panel's frame, its rows (plain and the complete-all highlight) and its bar."""
    w, h = 980, frame_h
    write(f"{folder}/frame", (w, h), framed(w, h, 48, frame_border, frame_fill, 10) +
          rounded(10, 10, w - 20, 170, 40, header) + [rect(10, 130, w - 20, 50, header)])
    write(f"{folder}/row", (900, 230), framed(900, 230, 30, row_border, row_fill, 6))
    write(f"{folder}/rowHighlight", (900, 230), framed(900, 230, 30, glow_border, glow_fill, 8))
    write(f"{folder}/barBg", (520, 44), pill(0, 0, 520, 44, "#2a2038") + pill(5, 5, 510, 34, "#4a3d62"))
    write(f"{folder}/barFill", (510, 34), pill(0, 0, 510, 34, bar_fill) + pill(12, 5, 486, 9, bar_shine))


def event_panels():
    """The missions panel and the two seasonal event panels: frames, rows, bars, buttons, packs."""
    event_theme("EventPanel", 1300, "#2a2038", "#f6efe2", "#6a4fc0", "#d9cbb0", "#ffffff", "#f0a020", "#ffe9a8",
                "#4cc04a", "#9ae68a")
    event_theme("HalloweenEvent", 1680, "#1a1028", "#3f2257", "#ff8c1a", "#2a1840", "#6a3d8f", "#ffb347", "#8a4fb0",
                "#ff8c1a", "#ffd08a")
    event_theme("ChristmasEvent", 1680, "#1e6a34", "#eef6ff", "#c62828", "#b8d4e8", "#ffffff", "#e0b020", "#fff1b0",
                "#c62828", "#ff8a80")
    for name, main, edge, shine in (("claimBtn", "#2fa84a", "#1d7a33", "#7fdc8c"),
                                    ("goBtn", "#3a8ee0", "#2462a8", "#8ac4ff")):
        write(f"EventPanel/{name}", (230, 96), pill(0, 0, 230, 96, edge) + pill(6, 4, 218, 84, main) +
              pill(24, 12, 182, 18, shine))
    write("EventPanel/check", (96, 96), [circle(48, 48, 46, "#1d7a33"), circle(48, 48, 40, "#2fa84a"),
                                         poly([(24, 50), (34, 40), (44, 52), (70, 26), (80, 36), (44, 72)], "#ffffff")])
    write("EventPanel/closeBtn", (100, 100), [circle(50, 50, 48, "#ffffff"), circle(50, 50, 41, "#e04848"),
                                              poly([(30, 38), (38, 30), (70, 62), (62, 70)], "#ffffff"),
                                              poly([(62, 30), (70, 38), (38, 70), (30, 62)], "#ffffff")])
    write("EventPanel/gift", (100, 100), gift_icon(100, "#e04848", "#c03030", "#ffd23a"))
    write("EventPanel/coin", (60, 60), [circle(30, 30, 29, "#c08a10"), circle(30, 30, 23, "#ffd23a"),
                                        rect(26, 15, 8, 30, "#c08a10")])
    write("EventPanel/adMark", (64, 48), pill(0, 0, 64, 48, "#ffffff") + pill(4, 4, 56, 40, "#f0a020") +
          [poly([(26, 12), (26, 36), (44, 24)], "#ffffff")])
    write("HalloweenEvent/packPlate", (420, 420), [circle(210, 210, 205, "#ff8c1a"), circle(210, 210, 190, "#2a1840")] +
          [circle(210 + 150 * math.cos(a), 210 + 150 * math.sin(a), 8, "#ffd08a")
           for a in (i * math.pi / 6 for i in range(12))])
    write("ChristmasEvent/pack", (260, 260), gift_icon(260, "#c62828", "#a01e1e", "#ffd23a"))
    write("ChristmasEvent/freePack", (260, 260), gift_icon(260, "#2e9a4a", "#1e6a34", "#ffffff"))
    write("ChristmasEvent/packPlate", (440, 340), framed(440, 340, 40, "#1e6a34", "#dff0ff", 8) +
          [circle(60 + 80 * i, 30 + (i % 2) * 16, 6, "#ffffff") for i in range(5)])
def rating_star(cx, cy, outer, inner, color):
    """A five-pointed star, point up, as a pentagon and five convex points."""
    def at(radius, k):
        a = -math.pi / 2 + k * math.pi / 5
        return (cx + radius * math.cos(a), cy + radius * math.sin(a))
    shapes = [poly([at(inner, 2 * i + 1) for i in range(5)], color)]
    for i in range(5):
        shapes.append(poly([at(inner, 2 * i - 1), at(outer, 2 * i), at(inner, 2 * i + 1)], color))
    return shapes


def settings_popups():
    """The settings, rate-us and no-ads popups: the popup frame and its title ribbon, the round
    close button, the switches' on and off faces, the music, sound and vibration icons, the wide
    buttons, the rating star, the no-ads badge and the bonus item's cell."""
    edge, face, paper = "#3a2a58", "#fff4e0", "#ffe2b0"
    write("Settings/frame", (719, 780), rounded(0, 0, 719, 780, 48, edge) + rounded(10, 10, 699, 760, 40, face) +
          rounded(34, 150, 651, 596, 28, paper))
    write("Settings/ribbon", (560, 120), [poly([(0, 30), (60, 30), (60, 110), (30, 90), (0, 110)], "#c04a3a"),
                                          poly([(560, 30), (500, 30), (500, 110), (530, 90), (560, 110)], "#c04a3a")] +
          rounded(40, 0, 480, 100, 30, "#e8604a") + rounded(52, 10, 456, 36, 18, "#f08a70"))
    write("Settings/close", (100, 100), [circle(50, 50, 49, edge), circle(50, 50, 42, "#e8604a"),
                                         poly([(28, 36), (36, 28), (72, 64), (64, 72)], "#ffffff"),
                                         poly([(64, 28), (72, 36), (36, 72), (28, 64)], "#ffffff")])
    write("Settings/toggleOn", (200, 90), pill(0, 0, 200, 90, edge) + pill(6, 6, 188, 78, "#4cc04a") +
          [circle(149, 45, 34, "#ffffff")])
    write("Settings/toggleOff", (200, 90), pill(0, 0, 200, 90, edge) + pill(6, 6, 188, 78, "#9a94a8") +
          [circle(51, 45, 34, "#ffffff")])
    icon_back = [circle(50, 50, 49, edge), circle(50, 50, 43, "#7a5ac8")]
    write("Settings/music", (100, 100), icon_back + [rect(56, 22, 8, 46, "#ffffff"), rect(56, 22, 22, 10, "#ffffff"),
                                                     circle(46, 68, 14, "#ffffff")])
    write("Settings/sound", (100, 100), icon_back + [rect(24, 40, 16, 22, "#ffffff"),
                                                     poly([(38, 40), (58, 24), (58, 78), (38, 62)], "#ffffff"),
                                                     rect(66, 44, 8, 14, "#ffffff"), rect(78, 36, 8, 30, "#ffffff")])
    write("Settings/vibration", (100, 100), icon_back + rounded(36, 20, 28, 60, 6, "#ffffff") +
          [rect(42, 28, 16, 40, "#7a5ac8"), rect(22, 38, 6, 24, "#ffffff"), rect(72, 38, 6, 24, "#ffffff"),
           rect(12, 44, 5, 12, "#ffffff"), rect(83, 44, 5, 12, "#ffffff")])
    write("Settings/button", (420, 130), rounded(0, 0, 420, 130, 40, "#2a7a30") + rounded(0, 0, 420, 118, 40, "#4cc04a") +
          rounded(20, 10, 380, 36, 18, "#8ae07a"))
    write("Settings/buttonGrey", (420, 130), rounded(0, 0, 420, 130, 40, "#5a5468") +
          rounded(0, 0, 420, 118, 40, "#9a94a8") + rounded(20, 10, 380, 36, 18, "#c4c0cc"))
    write("Settings/star", (120, 120), rating_star(60, 64, 58, 24, "#c08a10") + rating_star(60, 64, 48, 19, "#ffd23a"))
    write("Settings/noAds", (220, 220), [circle(110, 110, 108, edge), circle(110, 110, 98, "#ffffff")] +
          rounded(45, 75, 130, 70, 14, "#f08a20") +
          [poly([(40, 56), (56, 40), (180, 164), (164, 180)], "#e03030")])
    write("Settings/cell", (200, 200), rounded(0, 0, 200, 200, 28, edge) + rounded(8, 8, 184, 184, 22, "#ffffff"))
    write("Review/star", (120, 120), rating_star(60, 64, 58, 24, "#ffc21a"))
    write("Review/starOff", (120, 120), rating_star(60, 64, 58, 24, "#c8c8d0"))


def home_plates():
    """The home screen's label plate, the missions countdown's plate (a title line over the time)
    and the Christmas button's tree."""
    write("Home/labelPlate", (210, 56), pill(0, 0, 210, 56, "#1c1228cc"))
    write("Home/cdPlate", (230, 84), rounded(0, 0, 230, 84, 26, "#e8413c") + rounded(4, 4, 222, 76, 22, "#2a2038"))
    emoji_png("Home/xmasEvent", read_emoji(CHRISTMAS_TREE), size=110)


def main():
    rng = random.Random(7)
    topbar()
    endless()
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
    # The roadside planter the cat passes behind: low and leafy, so that it never reads as a cover
    # (the covers are boxes) or a pickup.
    write("Gameplay/crate", (120, 120), [circle(30, 66, 26, "#3f8a3a"), circle(90, 66, 26, "#3f8a3a"),
                                         circle(60, 56, 30, "#4f9f45"), circle(36, 50, 7, "#f06292"),
                                         circle(78, 44, 7, "#fff176"), circle(62, 70, 6, "#f06292"),
                                         poly([(4, 80), (116, 80), (104, 120), (16, 120)], "#8a5a3a"),
                                         rect(4, 80, 112, 10, "#a8714a")], pivot=(0.5, 0.0))
    write("Gameplay/switch", (100, 40), [rect(0, 20, 100, 20, "#606070"), rect(20, 0, 60, 22, "#e03030")], pivot=(0.5, 0.0))
    write("Gameplay/switchPressed", (100, 40), [rect(0, 20, 100, 20, "#606070"), rect(20, 14, 60, 8, "#30c040")],
          pivot=(0.5, 0.0))
    # The start sign: a green board on a post-free pill, its words and tapping hand added by the
    # interface; the hand is an emoji like the item pictures.
    write("Gameplay/startIcon", (440, 150), rounded(0, 0, 440, 150, 60, "#1d6a32") + rounded(6, 6, 428, 130, 54, "#37b35a")
          + rounded(40, 18, 360, 26, 13, "#6fd88a"))
    emoji_png("Gameplay/tapHand", read_emoji(TAP_HAND), size=110)
    items = json.load(open(os.path.join(ROOT, "tables", "ItemData.json")))
    cat_palette, head_palette = skeleton_palettes()
    for item in items:
        emoji_png(f"IconShop/{item['name']}", item_icon(item, cat_palette, head_palette))
    road_objects()
    house_ads()
    event_panels()
    settings_popups()
    outcome()
    home_plates()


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
