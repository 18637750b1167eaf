#!/usr/bin/env python3
"""Writes the game's skeletons to content/skeletons/ (one JSON file each).

    python3 tools/skeletons/make_skeletons.py [--content DIR] [--check]

With --check nothing is written: it exits 1 naming each file that differs from what it would
write (run it again after changing the item table).

Skins of the cat ("cat_*"), the watcher's heads ("boss_*") and accessories ("acc_*") are made
for every item of content/tables/ItemData.json (type 1, 3 and 2); the starting and event items
are always made. Colours come from the item's number so a skin keeps its look when items are
added. Sizes are world units with the origin on the ground under the figure; the interface
shows skeletons at 100 pixels per unit.
"""

import argparse
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skeleton_builder import (Builder, attachment, circle, color, ellipse, hsv, poly, rect,  # noqa: E402
                              rotate, rounded_rect, scale, shade, translate)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

ITEM_PLAYER_SKIN, ITEM_ENEMY_ACC, ITEM_ENEMY_SKIN = 1, 2, 3
# Used before the item table exists, and always: the starting looks and the event panels' figures.
FALLBACK_CAT_SKINS = [f"cat_{i}" for i in range(1, 18)]
REQUIRED_HEADS = ["boss_1", "boss_34", "boss_68"]
REQUIRED_ACCS = ["acc_23", "acc_52"]
FALLBACK_HEADS = [f"boss_{i}" for i in range(1, 13)]
FALLBACK_ACCS = [f"acc_{i}" for i in range(1, 13)]

GOLDEN = 0.6180339887
WHITE = "ffffff"
INK = "2b2233"


def number_of(name):
    match = re.search(r"(\d+)$", name)
    return int(match.group(1)) if match else 0


def ordered_union(*lists):
    seen, out = set(), []
    for names in lists:
        for n in names:
            if n not in seen:
                seen.add(n)
                out.append(n)
    return sorted(out, key=lambda n: (re.sub(r"\d+$", "", n), number_of(n)))


def item_names(content):
    """(cat skins, heads, accessories) named by the item table, "icon_" removed, and a map from
    skin name to the item's display name (which picks its look)."""
    path = os.path.join(content, "tables", "ItemData.json")
    if not os.path.exists(path):
        return FALLBACK_CAT_SKINS, FALLBACK_HEADS + REQUIRED_HEADS, FALLBACK_ACCS + REQUIRED_ACCS, {}
    with open(path, encoding="utf-8") as f:
        items = json.load(f)
    by_type = {ITEM_PLAYER_SKIN: [], ITEM_ENEMY_ACC: [], ITEM_ENEMY_SKIN: []}
    display = {}
    for item in items:
        if item.get("type") in by_type:
            name = item["name"].replace("icon_", "")
            by_type[item["type"]].append(name)
            display[name] = item.get("displayname", "")
    return (ordered_union(["cat_1"], by_type[ITEM_PLAYER_SKIN]),
            ordered_union(REQUIRED_HEADS, by_type[ITEM_ENEMY_SKIN]),
            ordered_union(REQUIRED_ACCS, [n for n in by_type[ITEM_ENEMY_ACC] if n != "default"]),
            display)


def themed(display_name, themes):
    """The first theme whose keyword appears in the display name, or None."""
    lowered = display_name.lower()
    for keyword, theme in themes:
        if keyword in lowered:
            return theme
    return None


# ---------------------------------------------------------------------------------------------
# The cat: side view, facing +x (the way it runs).

CAT_PATTERNS = ["none", "spot", "mask", "socks", "stripe"]


# keyword of the display name -> (fur, dark, light, pattern, accent)
CAT_THEMES = [
    ("tabby", ("a08a6e", "6f5c45", "e6dccb", "stripe", "5b4a36")),
    ("ginger", ("f2a23c", "c97a22", "fbe2b8", "stripe", "c06a12")),
    ("tuxedo", ("2f2f36", "1c1c22", "f4f4f4", "socks", "f4f4f4")),
    ("siamese", ("efe3cf", "6b4f3a", "fbf6ec", "mask", "6b4f3a")),
    ("calico", ("f7f1e6", "d98b3a", "ffffff", "spot", "3b3030")),
    ("snow leopard", ("dfe3e6", "9aa3aa", "ffffff", "spot", "6f767c")),
    ("sleepy", ("b7a6d9", "8c7bb3", "e7e0f5", "none", "8c7bb3")),
    ("ninja", ("2b2b2b", "161616", "4a4a4a", "mask", "d63a3a")),
    ("astronaut", ("f0f2f5", "b8bec8", "ffffff", "socks", "3d7bd9")),
    ("pirate", ("8b5a2b", "5e3b1b", "d9b98f", "mask", "1f1f1f")),
    ("detective", ("c8a87a", "8f7350", "efe1c8", "spot", "6b5436")),
    ("chef", ("fafafa", "d6d6d6", "ffffff", "socks", "e0e0e0")),
    ("robot", ("9fb3c8", "6b7f94", "d5e0eb", "stripe", "4a90d9")),
    ("mermaid", ("3fb8af", "2a7f79", "a6e3de", "stripe", "f58ab0")),
    ("golden", ("f4c430", "c99a12", "fff1b0", "spot", "e0a800")),
    ("diamond", ("aee9f5", "6ccbe0", "e8fbff", "spot", "ffffff")),
    ("black", ("262626", "121212", "3a3a3a", "none", "f4c430")),
    ("gingerbread", ("b5733a", "87522a", "f5e6d3", "socks", "ffffff")),
    ("pumpkin", ("ff8c1a", "cc6600", "ffd199", "stripe", "4d7a1f")),
    ("elf", ("6cbf5a", "3f8f35", "d7f0c8", "socks", "d63a3a")),
    ("santa", ("d63a3a", "a02525", "ffffff", "socks", "ffffff")),
]


def cat_palette(name, display_name):
    theme = themed(display_name, CAT_THEMES)
    if theme:
        fur, dark, light, pattern, accent = theme
        return {"fur": fur, "dark": dark, "light": light, "pattern": pattern, "accent": accent}
    n = number_of(name)
    hue = (0.08 + n * GOLDEN) % 1.0
    sat = 0.25 + 0.5 * ((n * 7) % 5) / 4
    val = 0.55 + 0.4 * ((n * 3) % 4) / 3
    fur = hsv(hue, sat, val)
    return {"fur": fur, "dark": shade(fur, 0.72), "light": shade(fur, 1.6),
            "pattern": CAT_PATTERNS[n % len(CAT_PATTERNS)], "accent": hsv(hue + 0.5, 0.5, 0.45)}


def cat_skin(b, name, display_name):
    p = cat_palette(name, display_name)
    leg = rounded_rect(-0.055, -0.32, 0.055, 0.02, 0.05, p["fur"])
    far_leg = rounded_rect(-0.055, -0.32, 0.055, 0.02, 0.05, p["dark"])
    b.put(name, "leg_fb", "leg", far_leg)
    b.put(name, "leg_ff", "leg", far_leg)
    b.put(name, "leg_nb", "leg", leg)
    b.put(name, "leg_nf", "leg", leg)
    b.put(name, "tail", "tail", poly([(0.02, 0.04), (-0.14, 0.1), (-0.24, 0.26), (-0.22, 0.42), (-0.15, 0.43),
                                      (-0.16, 0.3), (-0.08, 0.16), (0.02, -0.05)], p["dark"]))
    b.put(name, "body", "body", ellipse(0, 0, 0.42, 0.2, p["fur"]))
    b.put(name, "belly", "belly", ellipse(0.03, -0.08, 0.28, 0.09, p["light"]))
    b.put(name, "head", "head", circle(0, 0, 0.2, p["fur"]))
    b.put(name, "muzzle", "muzzle", ellipse(0.11, -0.06, 0.09, 0.07, p["light"]))
    b.put(name, "ear_far", "ear", poly([(-0.14, 0.1), (-0.02, 0.16), (-0.1, 0.31)], p["dark"]))
    b.put(name, "ear_near", "ear", poly([(0.0, 0.15), (0.14, 0.11), (0.1, 0.3)], p["fur"]))
    pattern = p["pattern"]
    if pattern == "spot":
        b.put(name, "pattern", "pattern", ellipse(-0.12, 0.08, 0.14, 0.09, p["accent"]))
    elif pattern == "mask":
        b.put(name, "face_mark", "face_mark", ellipse(0.04, 0.07, 0.12, 0.08, p["accent"]))
    elif pattern == "socks":
        b.put(name, "pattern", "pattern", rect(-0.3, -0.19, 0.3, -0.12, p["light"]))
    elif pattern == "stripe":
        b.put(name, "pattern", "pattern", poly([(-0.2, 0.2), (-0.12, 0.2), (-0.16, 0.02), (-0.24, 0.05)], p["accent"]))


def make_cat(cat_skins, display):
    b = Builder("cat")
    b.bone("root")
    b.bone("body", "root", 0, 0.42)
    b.bone("head", "body", 0.38, 0.16)
    b.bone("tail", "body", -0.36, 0.04)
    for leg, x in (("leg_fb", -0.25), ("leg_ff", 0.22), ("leg_nb", -0.3), ("leg_nf", 0.27)):
        b.bone(leg, "body", x, -0.1)
    b.bone("eye", "head", 0.09, 0.04)
    for slot, bone, att in (("tail", "tail", "tail"), ("leg_fb", "leg_fb", "leg"), ("leg_ff", "leg_ff", "leg"),
                            ("body", "body", "body"), ("belly", "body", "belly"), ("pattern", "body", "pattern"),
                            ("leg_nb", "leg_nb", "leg"), ("leg_nf", "leg_nf", "leg"), ("ear_far", "head", "ear"),
                            ("head", "head", "head"), ("face_mark", "head", "face_mark"),
                            ("muzzle", "head", "muzzle"), ("ear_near", "head", "ear"), ("eye", "eye", "eye"),
                            ("nose", "head", "nose")):
        b.slot(slot, bone, att)
    # Shared by every skin.
    b.put("default", "eye", "eye", circle(0, 0, 0.035, INK))
    b.put("default", "eye", "eye_x", poly([(-0.04, -0.03), (-0.025, -0.045), (0.04, 0.03), (0.025, 0.045)], INK))
    b.put("default", "eye", "eye_happy", ellipse(0, -0.01, 0.04, 0.03, INK, sides=8, start=0, end=180))
    b.put("default", "nose", "nose", poly([(0.17, -0.02), (0.21, -0.01), (0.19, -0.05)], "e0707a"))
    for name in cat_skins:
        cat_skin(b, name, display.get(name, ""))

    legs_still = {leg: {"rotate": rotate((0, 0))} for leg in ("leg_fb", "leg_ff", "leg_nb", "leg_nf")}
    swing = 32
    b.animation("run", 0.5, bones={
        "leg_nf": {"rotate": rotate((0, swing), (0.25, -swing), (0.5, swing))},
        "leg_fb": {"rotate": rotate((0, swing), (0.25, -swing), (0.5, swing))},
        "leg_ff": {"rotate": rotate((0, -swing), (0.25, swing), (0.5, -swing))},
        "leg_nb": {"rotate": rotate((0, -swing), (0.25, swing), (0.5, -swing))},
        # Lowest when a pair of feet is under the body: that is the footstep.
        "body": {"translate": translate((0, 0, 0.02), (0.125, 0, -0.02), (0.25, 0, 0.02), (0.375, 0, -0.02),
                                        (0.5, 0, 0.02)),
                 "rotate": rotate((0, -3), (0.25, 3), (0.5, -3))},
        "head": {"rotate": rotate((0, 3), (0.25, -3), (0.5, 3))},
        "tail": {"rotate": rotate((0, 12), (0.25, -12), (0.5, 12))},
    }, events=[(0.125, "on_ground"), (0.375, "on_ground")])
    b.animation("stop", 1.0, bones=dict(legs_still, **{
        "body": {"translate": translate((0, 0, -0.05)), "scale": scale((0, 1.04, 0.94))},
        "head": {"rotate": rotate((0, -6), (0.5, -3), (1.0, -6))},
        "tail": {"rotate": rotate((0, -20), (0.5, -30), (1.0, -20))},
    }))
    b.animation("stand", 1.2, bones=dict(legs_still, **{
        "body": {"scale": scale((0, 1, 1), (0.6, 1.02, 1.04), (1.2, 1, 1))},
        "head": {"rotate": rotate((0, 0), (0.6, 4), (1.2, 0))},
        "tail": {"rotate": rotate((0, 5), (0.6, 18), (1.2, 5))},
    }))
    b.animation("lose", 0.8, bones=dict(legs_still, **{
        "body": {"translate": translate((0, 0, -0.06), (0.2, 0.02, -0.06), (0.4, -0.02, -0.06), (0.6, 0.02, -0.06),
                                        (0.8, 0, -0.06))},
        "head": {"rotate": rotate((0, -24), (0.4, -30), (0.8, -24))},
        "tail": {"rotate": rotate((0, -45))},
    }), slots={"eye": {"attachment": attachment((0, "eye_x"))}})
    b.animation("win", 0.6, bones={
        "root": {"translate": translate((0, 0, 0), (0.3, 0, 0.35), (0.6, 0, 0))},
        "leg_nf": {"rotate": rotate((0, 0), (0.3, 40), (0.6, 0))},
        "leg_ff": {"rotate": rotate((0, 0), (0.3, 35), (0.6, 0))},
        "leg_nb": {"rotate": rotate((0, 0), (0.3, -40), (0.6, 0))},
        "leg_fb": {"rotate": rotate((0, 0), (0.3, -35), (0.6, 0))},
        "head": {"rotate": rotate((0, 6), (0.3, 14), (0.6, 6))},
        "tail": {"rotate": rotate((0, 20), (0.3, 35), (0.6, 20))},
    }, slots={"eye": {"attachment": attachment((0, "eye_happy"))}})
    return b


# ---------------------------------------------------------------------------------------------
# The watcher: a big dog seen from the front when it looks and from behind when it does not.

EAR_STYLES = ["pointy", "floppy", "round", "long"]
ACC_STYLES = ["top_hat", "cap", "crown", "bow", "party_hat", "beanie", "glasses", "flower"]


# keyword of the display name -> (fur, dark, light, ear style)
HEAD_THEMES = [
    ("watchdog", ("9a6b43", "6e4a2c", "e9d3b4", "pointy")),
    ("bulldog", ("c9a27a", "8f6d4c", "f2e4d2", "round")),
    ("poodle", ("f3d7e3", "d9a7bd", "ffffff", "round")),
    ("husky", ("8e99a3", "4f5a63", "f4f6f8", "pointy")),
    ("dalmatian", ("f7f7f7", "2b2b2b", "ffffff", "floppy")),
    ("wolf", ("6d737a", "3e4349", "c9ced3", "pointy")),
    ("fox", ("e8742a", "a94d17", "fbe6d5", "pointy")),
    ("lion", ("e0a83a", "9c6a1a", "f8e3b0", "round")),
    ("werewolf", ("5a4334", "32251c", "9c8471", "long")),
    ("reindeer", ("a0714a", "6b4a2f", "ecd7c0", "long")),
    ("vampire", ("c9c3d9", "4b2d5c", "efeaf5", "pointy")),
    ("snowman", ("ffffff", "cfd8dc", "ffffff", "round")),
    ("yeti", ("dcecf5", "8fb3c7", "ffffff", "round")),
]


def head_palette(name, display_name):
    theme = themed(display_name, HEAD_THEMES)
    if theme:
        fur, dark, light, ears = theme
        return {"fur": fur, "dark": dark, "light": light, "ears": ears}
    n = number_of(name)
    hue = (0.05 + n * GOLDEN) % 1.0
    fur = hsv(hue, 0.3 + 0.4 * ((n * 5) % 3) / 2, 0.45 + 0.45 * ((n * 2) % 4) / 3)
    return {"fur": fur, "dark": shade(fur, 0.65), "light": shade(fur, 1.7), "ears": EAR_STYLES[n % len(EAR_STYLES)]}


def ear_shape(style, side, fill):
    s = side  # -1 left, +1 right; ear bones sit on the head's upper sides
    if style == "pointy":
        pts = [(-0.35 * s, -0.1), (0.3 * s, -0.1), (0.15 * s, 0.75)]
    elif style == "floppy":
        pts = [(-0.2 * s, 0.15), (0.35 * s, 0.1), (0.45 * s, -0.7), (0.15 * s, -0.85)]
    elif style == "round":
        return ellipse(0.05 * s, 0.2, 0.33, 0.33, fill)
    else:
        pts = [(-0.25 * s, 0.1), (0.3 * s, 0.05), (0.4 * s, -1.1), (0.1 * s, -1.2), (-0.1 * s, -0.9)]
    return poly(pts, fill)


def head_skin(b, name, display_name):
    p = head_palette(name, display_name)
    b.put(name, "head", "head", circle(0, 0, 1.0, p["fur"]))
    b.put(name, "ear_l", "ear", ear_shape(p["ears"], -1, p["dark"]))
    b.put(name, "ear_r", "ear", ear_shape(p["ears"], 1, p["dark"]))
    b.put(name, "snout", "snout", ellipse(0, -0.35, 0.5, 0.35, p["light"]))
    b.put(name, "back_patch", "back_patch", ellipse(0, 0.05, 0.55, 0.6, p["dark"]))


# Accessory parts are in the space of the "acc" bone, on top of the head: the eyes are at
# y -0.65 (x +-0.38) and the neck at about y -1.75.
EYES_Y, NECK_Y = -0.65, -1.75


def arc_band(radius, thickness, start, end, fill, sides=12):
    outer = [(radius * math.cos(math.radians(start + (end - start) * i / sides)),
              radius * math.sin(math.radians(start + (end - start) * i / sides))) for i in range(sides + 1)]
    inner = [(x * (radius - thickness) / radius, y * (radius - thickness) / radius) for x, y in reversed(outer)]
    return poly(outer + inner, fill)


def accessory(style, main, trim):
    """(acc, acc_trim, acc_extra) shapes of one accessory style; None leaves a slot empty."""
    if style == "top_hat":
        return (poly([(-0.8, 0), (0.8, 0), (0.8, 0.1), (0.45, 0.1), (0.45, 0.9), (-0.45, 0.9), (-0.45, 0.1),
                      (-0.8, 0.1)], main), rect(-0.45, 0.12, 0.45, 0.28, trim), None)
    if style == "glasses":
        return (rounded_rect(-0.68, EYES_Y - 0.17, -0.1, EYES_Y + 0.17, 0.08, main),
                rounded_rect(0.1, EYES_Y - 0.17, 0.68, EYES_Y + 0.17, 0.08, main),
                rect(-0.12, EYES_Y + 0.05, 0.12, EYES_Y + 0.11, main))
    if style == "bow_tie":
        return (poly([(0, NECK_Y), (-0.45, NECK_Y + 0.25), (-0.45, NECK_Y - 0.25)], main),
                poly([(0, NECK_Y), (0.45, NECK_Y - 0.25), (0.45, NECK_Y + 0.25)], main),
                circle(0, NECK_Y, 0.1, trim))
    if style == "flower":
        return circle(0.55, 0.05, 0.3, main), circle(0.55, 0.05, 0.12, trim), None
    if style == "headphones":
        return (arc_band(1.05, 0.14, 0, 180, main, sides=16), circle(-0.95, -0.75, 0.26, trim),
                circle(0.95, -0.75, 0.26, trim))
    if style == "crown":
        return (poly([(-0.6, 0), (0.6, 0), (0.7, 0.7), (0.35, 0.35), (0, 0.8), (-0.35, 0.35), (-0.7, 0.7)], main),
                circle(0, 0.25, 0.12, trim), None)
    if style == "monocle":
        return (circle(0.38, EYES_Y, 0.24, main),
                circle(0.38, EYES_Y, 0.17, trim), rect(0.6, EYES_Y - 0.6, 0.63, EYES_Y, main))
    if style == "scarf":
        return (rounded_rect(-0.85, NECK_Y - 0.12, 0.85, NECK_Y + 0.18, 0.12, main),
                rect(0.3, NECK_Y - 0.7, 0.6, NECK_Y - 0.05, main), rect(0.3, NECK_Y - 0.7, 0.6, NECK_Y - 0.6, trim))
    if style == "chain":
        return (arc_band(0.75, 0.1, 200, 340, main, sides=14), circle(0, NECK_Y + 0.35, 0.16, trim), None)
    if style == "bat_wings":
        return (poly([(-0.6, -0.3), (-1.6, 0.3), (-1.4, -0.2), (-1.7, -0.5), (-1.2, -0.5), (-0.9, -0.8)], main),
                poly([(0.6, -0.3), (0.9, -0.8), (1.2, -0.5), (1.7, -0.5), (1.4, -0.2), (1.6, 0.3)], main), None)
    if style == "antlers":
        left = [(-0.45, -0.1), (-0.6, 0.5), (-0.95, 0.7), (-0.9, 0.8), (-0.55, 0.65), (-0.65, 1.1), (-0.55, 1.12),
                (-0.45, 0.7), (-0.35, -0.1)]
        return poly(left, main), poly([(-x, y) for x, y in reversed(left)], main), None
    if style == "witch_hat":
        return (poly([(-1.0, 0), (1.0, 0), (0.95, 0.14), (0.5, 0.14), (0.15, 1.3), (0.55, 1.45), (0.05, 1.5),
                      (-0.5, 0.14), (-0.95, 0.14)], main), rect(-0.5, 0.14, 0.48, 0.3, trim), None)
    if style == "santa_hat":
        return (poly([(-0.7, 0.1), (0.7, 0.1), (0.3, 0.9), (0.9, 0.7), (0.1, 1.05)], main),
                rounded_rect(-0.8, -0.05, 0.8, 0.25, 0.12, trim), circle(0.9, 0.68, 0.16, trim))
    if style == "cap":
        return (ellipse(0, 0, 0.75, 0.55, main, sides=12, start=0, end=180),
                poly([(0.3, 0), (1.2, -0.05), (1.15, 0.1), (0.4, 0.12)], trim), None)
    return (poly([(-0.5, 0), (0.5, 0), (0, 1.1)], main), circle(0, 1.1, 0.15, trim), None)  # party hat


# keyword of the display name -> (style, main colour, trim colour)
ACC_THEMES = [
    ("sunglasses", ("glasses", "1f1f1f", "1f1f1f")),
    ("witch", ("witch_hat", "4b2d5c", "ff8c1a")),
    ("santa", ("santa_hat", "d63a3a", "ffffff")),
    ("top hat", ("top_hat", "222222", "c0392b")),
    ("bow", ("bow_tie", "c0392b", "8e2318")),
    ("flower", ("flower", "f06292", "fff176")),
    ("headphones", ("headphones", "37474f", "4fc3f7")),
    ("crown", ("crown", "f4c430", "e53935")),
    ("monocle", ("monocle", "c9a227", "d9f2ff")),
    ("scarf", ("scarf", "3f7fbf", "ffffff")),
    ("chain", ("chain", "f4c430", "fff3b0")),
    ("wings", ("bat_wings", "3a2a4a", "3a2a4a")),
    ("antlers", ("antlers", "8d6e4a", "8d6e4a")),
]
ACC_STYLES = ["top_hat", "cap", "crown", "bow_tie", "party_hat", "headphones", "glasses", "flower"]


def acc_skin(b, name, display_name):
    theme = themed(display_name, ACC_THEMES)
    if theme:
        style, main, trim = theme
    else:
        n = number_of(name)
        style = ACC_STYLES[n % len(ACC_STYLES)]
        main, trim = hsv(0.6 + n * GOLDEN, 0.75, 0.85), hsv(0.1 + n * GOLDEN, 0.6, 0.95)
    for slot, shape in zip(("acc", "acc_trim", "acc_extra"), accessory(style, main, trim)):
        if shape:
            b.put(name, slot, slot, shape)


# The signs over the watcher ("!" when it has caught the cat, the warning while it winds up)
# are off in either view: only the animations they belong to show them.
SIGNS = {slot: "" for slot in ("alert_edge", "alert_dot_edge", "alert", "alert_dot", "tell_edge", "tell", "tell_mark")}
FRONT = {"eye_l": "eye", "eye_r": "eye", "snout": "snout", "nose": "nose", "back_patch": "", **SIGNS}
BACK = {"eye_l": "", "eye_r": "", "snout": "", "nose": "", "back_patch": "back_patch", **SIGNS}


def view_keys(*changes):
    """Slot attachment timelines switching between the front and back views: ((t, FRONT), ...)."""
    slots = {}
    for t, view in changes:
        for slot, att in view.items():
            slots.setdefault(slot, {"attachment": []})["attachment"] += attachment((t, att))
    return slots


# How narrow the head gets halfway through a turn: enough to read as a head seen from the side,
# never a sliver.
TURN_NARROWEST = 0.6


def turn(start, mid, end, to_view, from_view):
    """The head narrowed as it turns and opened again, the view swapped in the middle."""
    bones = {"head": {"scale": scale((start, 1, 1), (mid, TURN_NARROWEST, 1), (end, 1, 1))}}
    return bones, view_keys((0, from_view), (mid, to_view))


def merge(*dicts):
    out = {}
    for d in dicts:
        for key, value in d.items():
            out.setdefault(key, {}).update(value)
    return out


def make_watcher(heads, accs, display):
    b = Builder("watcher")
    b.bone("root")
    b.bone("body", "root", 0, 1.1)
    b.bone("paw_l", "body", -0.6, -0.9)
    b.bone("paw_r", "body", 0.6, -0.9)
    b.bone("head", "body", 0, 1.55)
    b.bone("ear_l", "head", -0.75, 0.55)
    b.bone("ear_r", "head", 0.75, 0.55)
    b.bone("face", "head", 0, -0.05)
    b.bone("eye_l", "face", -0.38, 0.22)
    b.bone("eye_r", "face", 0.38, 0.22)
    b.bone("acc", "head", 0, 0.82)
    b.bone("alert", "root", 1.5, 3.9)
    b.bone("tell", "root", 0, 4.35)
    for slot, bone, att in (("body", "body", "body"), ("belly", "body", "belly"), ("collar", "body", "collar"),
                            ("paw_l", "paw_l", "paw"), ("paw_r", "paw_r", "paw"), ("ear_l", "ear_l", "ear"),
                            ("ear_r", "ear_r", "ear"), ("head", "head", "head"),
                            ("back_patch", "head", None), ("snout", "face", "snout"), ("eye_l", "eye_l", "eye"),
                            ("eye_r", "eye_r", "eye"), ("nose", "face", "nose"), ("acc", "acc", "acc"),
                            ("acc_trim", "acc", "acc_trim"), ("acc_extra", "acc", "acc_extra"),
                            ("alert_edge", "alert", None), ("alert_dot_edge", "alert", None),
                            ("alert", "alert", None), ("alert_dot", "alert", None),
                            ("tell_edge", "tell", None), ("tell", "tell", None), ("tell_mark", "tell", None)):
        b.slot(slot, bone, att)
    # "default" holds the parts every look shares and no accessory: wearing it removes one.
    b.put("default", "body", "body", ellipse(0, 0, 1.15, 1.1, "7d6a5c"))
    b.put("default", "belly", "belly", ellipse(0, -0.15, 0.7, 0.75, "d8c8b4"))
    b.put("default", "collar", "collar", rounded_rect(-0.75, 0.78, 0.75, 0.98, 0.08, "c0392b"))
    b.put("default", "paw_l", "paw", ellipse(0, 0, 0.38, 0.22, "5e4e42"))
    b.put("default", "paw_r", "paw", ellipse(0, 0, 0.38, 0.22, "5e4e42"))
    b.put("default", "eye_l", "eye", circle(0, 0, 0.14, INK))
    b.put("default", "eye_r", "eye", circle(0, 0, 0.14, INK))
    b.put("default", "nose", "nose", ellipse(0, -0.2, 0.2, 0.13, INK))
    # The "!" of a catch: red on a dark edge, so it reads over the sky and the watcher alike.
    b.put("default", "alert_edge", "alert_edge",
          poly([(-0.19, 0.97), (0.19, 0.97), (0.11, 0.13), (-0.11, 0.13)], INK))
    b.put("default", "alert_dot_edge", "alert_dot_edge", circle(0, -0.06, 0.15, INK))
    b.put("default", "alert", "alert", poly([(-0.12, 0.9), (0.12, 0.9), (0.06, 0.2), (-0.06, 0.2)], "e53935"))
    b.put("default", "alert_dot", "alert_dot", circle(0, -0.06, 0.085, "e53935"))
    # The wind-up's warning: an amber triangle with a dark edge and mark, unlike the red "!".
    b.put("default", "tell_edge", "tell_edge", poly([(0, 0.87), (0.7, -0.35), (-0.7, -0.35)], INK))
    b.put("default", "tell", "tell", poly([(0, 0.66), (0.52, -0.24), (-0.52, -0.24)], "ffb300"))
    b.put("default", "tell_mark", "tell_mark",
          poly([(-0.07, 0.4), (0.07, 0.4), (0.04, -0.04), (-0.04, -0.04)], INK))
    for name in heads:
        head_skin(b, name, display.get(name, ""))
    for name in accs:
        acc_skin(b, name, display.get(name, ""))

    breathe = {"body": {"scale": scale((0, 1, 1), (0.75, 1.02, 1.03), (1.5, 1, 1))}}
    ears_still = {"ear_l": {"rotate": rotate((0, 0))}, "ear_r": {"rotate": rotate((0, 0))}}
    blink = {"eye_l": {"scale": scale((0, 1, 1), (1.6, 1, 1), (1.68, 1, 0.1), (1.76, 1, 1))},
             "eye_r": {"scale": scale((0, 1, 1), (1.6, 1, 1), (1.68, 1, 0.1), (1.76, 1, 1))}}
    b.animation("main", 2.0, bones=merge(blink, {
        "head": {"rotate": rotate((0, 0), (1.0, 4), (2.0, 0))},
        "body": {"scale": scale((0, 1, 1), (1.0, 1.02, 1.03), (2.0, 1, 1))},
        "ear_l": {"rotate": rotate((0, 0), (1.0, -6), (2.0, 0))},
        "ear_r": {"rotate": rotate((0, 0), (1.0, 6), (2.0, 0))},
    }), slots=view_keys((0, FRONT)))
    down_bones, down_slots = turn(0.25, 0.4, 0.6, BACK, FRONT)
    b.animation("main_down", 0.6, bones=merge(down_bones, {
        "body": {"scale": scale((0, 1, 1), (0.2, 1.04, 0.9), (0.6, 1, 1))},
        "head": {"translate": translate((0, 0, 0), (0.2, 0, -0.15), (0.6, 0, 0))},
    }), slots=down_slots)
    b.animation("idle", 1.5, bones=merge(breathe, ears_still, {
        "ear_l": {"rotate": rotate((0, 0), (1.1, 0), (1.2, -10), (1.3, 0))},
    }), slots=view_keys((0, BACK)))
    # The wind-up shows the warning over the watcher from its first frame to the turn.
    def with_tell(slots):
        for slot in ("tell_edge", "tell", "tell_mark"):
            slots[slot] = {"attachment": attachment((0, slot))}
        return slots

    # Short: the turn ("start_3") follows lead time - 1 s after it, and lead times go down to 1.4 s.
    b.animation("start_1", 0.35, bones={
        "head": {"rotate": rotate((0, 0), (0.2, 9), (0.35, 6))},
        "ear_l": {"rotate": rotate((0, 0), (0.2, -14))},
        "ear_r": {"rotate": rotate((0, 0), (0.2, 14))},
        "tell": {"scale": scale((0, 0.3, 0.3), (0.12, 1.25, 1.25), (0.35, 1, 1))},
    }, slots=with_tell(view_keys((0, BACK))))
    b.animation("start_2", 0.4, bones={
        "head": {"rotate": rotate((0, 6), (0.1, 2), (0.2, 6), (0.3, 2), (0.4, 6))},
        "ear_l": {"rotate": rotate((0, -14), (0.2, -6), (0.4, -14))},
        "ear_r": {"rotate": rotate((0, 14), (0.2, 6), (0.4, 14))},
        "tell": {"scale": scale((0, 1, 1), (0.2, 1.15, 1.15), (0.4, 1, 1))},
    }, slots=with_tell(view_keys((0, BACK))))
    turn_bones, turn_slots = turn(0.05, 0.25, 0.45, FRONT, BACK)
    b.animation("start_3", 0.5, bones=merge(turn_bones, {
        "head": {"translate": translate((0, 0, 0), (0.25, 0, 0.12), (0.5, 0, 0))},
        "body": {"scale": scale((0, 1, 1), (0.25, 0.96, 1.05), (0.5, 1, 1))},
    }), slots=turn_slots)
    b.animation("scan", 1.0, bones={
        "head": {"rotate": rotate((0, -3), (0.5, 3), (1.0, -3))},
        "eye_l": {"scale": scale((0, 1.1, 0.7))},
        "eye_r": {"scale": scale((0, 1.1, 0.7))},
    }, slots=view_keys((0, FRONT)))
    b.animation("not_found", 0.6, bones={
        "head": {"rotate": rotate((0, 0), (0.15, -10), (0.3, 10), (0.45, -6), (0.6, 0))},
        "ear_l": {"rotate": rotate((0, 0), (0.3, 10), (0.6, 0))},
        "ear_r": {"rotate": rotate((0, 0), (0.3, -10), (0.6, 0))},
    }, slots=view_keys((0, FRONT)))
    hide_bones, hide_slots = turn(0.05, 0.25, 0.5, BACK, FRONT)
    b.animation("hide", 0.5, bones=hide_bones, slots=hide_slots)
    feint_bones, feint_slots = turn(0.25, 0.4, 0.6, BACK, FRONT)
    b.animation("hide_2", 0.6, bones=merge(feint_bones, {
        "head": {"rotate": rotate((0, 0), (0.12, 14), (0.25, 0))},
    }), slots=feint_slots)
    # The "!" pops in large on the catching frame and settles, fully opaque from the start.
    found_slots = view_keys((0, FRONT))
    for slot in ("alert_edge", "alert_dot_edge", "alert", "alert_dot"):
        found_slots[slot] = {"attachment": attachment((0, slot))}
    b.animation("found", 0.8, bones={
        "head": {"translate": translate((0, 0, 0), (0.1, 0, 0.3), (0.3, 0, 0), (0.8, 0, 0))},
        "eye_l": {"scale": scale((0, 1, 1), (0.1, 1.5, 1.5))},
        "eye_r": {"scale": scale((0, 1, 1), (0.1, 1.5, 1.5))},
        "ear_l": {"rotate": rotate((0, 0), (0.1, -25), (0.4, -15))},
        "ear_r": {"rotate": rotate((0, 0), (0.1, 25), (0.4, 15))},
        "alert": {"scale": scale((0, 0.6, 0.6), (0.08, 2.0, 2.0), (0.25, 1.4, 1.4))},
    }, slots=found_slots)
    return b


# ---------------------------------------------------------------------------------------------
# Road objects.

def make_coin():
    b = Builder("coin")
    b.bone("root")
    b.bone("coin", "root", 0, 0.35)
    b.slot("rim", "coin", "rim")
    b.slot("face", "coin", "face")
    b.slot("mark", "coin", "mark")
    b.put("default", "rim", "rim", circle(0, 0, 0.26, "d4a017"))
    b.put("default", "face", "face", circle(0, 0, 0.2, "ffd54f"))
    b.put("default", "mark", "mark", rounded_rect(-0.04, -0.12, 0.04, 0.12, 0.03, "fff3c4"))
    b.animation("idle", 1.0, bones={
        "coin": {"scale": scale((0, 1, 1), (0.5, 0.15, 1), (1.0, 1, 1)),
                 "translate": translate((0, 0, 0), (0.5, 0, 0.06), (1.0, 0, 0))}})
    fade = color((0, "ffffffff"), (0.2, "ffffffff"), (0.4, "ffffff00"))
    b.animation("take", 0.4, bones={
        "coin": {"translate": translate((0, 0, 0), (0.4, 0, 0.9)), "scale": scale((0, 1, 1), (0.4, 1.3, 1.3))}},
        slots={"rim": {"color": fade}, "face": {"color": fade}, "mark": {"color": fade}})
    return b


def make_drop(name, cover_shapes):
    """A cover that falls over the spot: hidden above in "deactive", lands 0.2 s into "active"
    (when the drop sound plays) and settles."""
    b = Builder(name)
    b.bone("root")
    b.bone("cover", "root")
    b.slot("shadow", "root", "shadow")
    b.put("default", "shadow", "shadow", ellipse(0, 0, 0.75, 0.12, "000000"))
    for i, shape in enumerate(cover_shapes):
        slot = f"cover_{i}"
        b.slot(slot, "cover", slot)
        b.put("default", slot, slot, shape)
    drop_height = 4.0
    hidden = color((0, "ffffff00"))
    cover_slots = [f"cover_{i}" for i in range(len(cover_shapes))]
    b.animation("deactive", 0.1, bones={"cover": {"translate": translate((0, 0, drop_height))}},
                slots=dict({s: {"color": hidden} for s in cover_slots},
                           shadow={"color": hidden}))
    b.animation("active", 0.35, bones={"cover": {
        "translate": translate((0, 0, drop_height), (0.2, 0, 0)),
        "scale": scale((0, 0.9, 1.1), (0.2, 0.9, 1.1), (0.26, 1.12, 0.85), (0.35, 1, 1))}},
        slots=dict({s: {"color": color((0, "ffffffff"))} for s in cover_slots},
                   shadow={"color": color((0, "ffffff00"), (0.2, "ffffff66"))}))
    return b


def make_switch():
    box = "b07a45"
    return make_drop("switch", [
        rect(-0.6, 0, 0.6, 1.25, box),
        rect(-0.68, 1.15, 0.68, 1.35, shade(box, 0.75)),
        rect(-0.1, 0.2, 0.1, 1.15, shade(box, 1.3)),
    ])


def make_drop_cover():
    bin_color = "5c7a99"
    return make_drop("drop_cover", [
        poly([(-0.5, 0), (0.5, 0), (0.62, 1.3), (-0.62, 1.3)], bin_color),
        rounded_rect(-0.7, 1.25, 0.7, 1.45, 0.08, shade(bin_color, 0.7)),
        rect(-0.3, 0.35, 0.3, 0.45, shade(bin_color, 1.4)),
        rect(-0.3, 0.75, 0.3, 0.85, shade(bin_color, 1.4)),
    ])


def make_mover():
    b = Builder("mover")
    b.bone("root")
    b.bone("body", "root", 0, 0.45)
    b.bone("wheel_b", "root", -0.42, 0.2)
    b.bone("wheel_f", "root", 0.42, 0.2)
    for slot, bone in (("car", "body"), ("window", "body"), ("lamp", "body"), ("wheel_b", "wheel_b"),
                       ("hub_b", "wheel_b"), ("wheel_f", "wheel_f"), ("hub_f", "wheel_f")):
        b.slot(slot, bone, slot.split("_")[0])
    b.put("default", "car", "car", poly([(-0.7, -0.2), (0.75, -0.2), (0.75, 0.1), (0.35, 0.15), (0.15, 0.45),
                                         (-0.45, 0.45), (-0.6, 0.15), (-0.7, 0.1)], "e74c3c"))
    b.put("default", "window", "window", poly([(-0.38, 0.18), (0.1, 0.18), (0.05, 0.38), (-0.32, 0.38)], "bfe3f5"))
    b.put("default", "lamp", "lamp", circle(0.7, 0.0, 0.06, "fff176"))
    for side in ("b", "f"):
        b.put("default", f"wheel_{side}", "wheel", circle(0, 0, 0.2, "2d2d2d"))
        b.put("default", f"hub_{side}", "hub", rect(-0.03, -0.14, 0.03, 0.14, "bdbdbd"))
    bob = translate((0, 0, 0), (0.1, 0, 0.03), (0.2, 0, 0), (0.3, 0, 0.03), (0.4, 0, 0))
    roll = rotate((0, 0), (0.4, -360))
    for name, facing in (("right", 1), ("left", -1)):
        # Facing left mirrors the car; the same wheel turn then rolls the other way.
        b.animation(name, 0.4, bones={"root": {"scale": scale((0, facing, 1))}, "body": {"translate": bob},
                                      "wheel_b": {"rotate": roll}, "wheel_f": {"rotate": roll}})
    return b


def make_bird():
    b = Builder("bird")
    b.bone("root")
    b.bone("body", "root", 0, 0.22)
    b.bone("head", "body", 0.16, 0.12)
    b.bone("wing", "body", -0.02, 0.05)
    for slot, bone in (("tail", "body"), ("body", "body"), ("head", "head"), ("beak", "head"), ("eye", "head"),
                       ("wing", "wing")):
        b.slot(slot, bone, slot)
    b.put("default", "tail", "tail", poly([(-0.15, 0.02), (-0.35, 0.1), (-0.33, -0.02)], "37474f"))
    b.put("default", "body", "body", ellipse(0, 0, 0.2, 0.14, "546e7a"))
    b.put("default", "head", "head", circle(0, 0, 0.1, "546e7a"))
    b.put("default", "beak", "beak", poly([(0.08, 0.02), (0.18, -0.01), (0.08, -0.03)], "ffb300"))
    b.put("default", "eye", "eye", circle(0.04, 0.03, 0.022, INK))
    b.put("default", "wing", "wing", poly([(0.08, 0), (-0.2, 0.06), (-0.16, -0.06)], "37474f"))
    flap = [(t / 10, 55 if i % 2 else -15) for i, t in enumerate(range(0, 13))]
    fade = color((0, "ffffffff"), (0.9, "ffffffff"), (1.2, "ffffff00"))
    b.animation("real_bird_fly", 1.2, bones={
        "root": {"translate": translate((0, 0, 0), (0.3, 0.3, 0.6), (0.7, 1.1, 1.9), (1.2, 2.6, 4.0))},
        "body": {"rotate": rotate((0, 0), (0.2, 25))},
        "wing": {"rotate": rotate(*flap)},
    }, slots={s: {"color": fade} for s in ("tail", "body", "head", "beak", "eye", "wing")})
    return b


# ---------------------------------------------------------------------------------------------
# Interface figures (drawn on the canvas at 100 pixels per unit; origin at the graphic's centre).

def make_screen_cover(name, main, dark, accent):
    """Two big bushes that slide in from the sides over the middle of the screen."""
    b = Builder(name)
    b.bone("root")
    half_width = 2.6
    for side, sign in (("left", -1), ("right", 1)):
        b.bone(side, "root", sign * half_width, 0)
        parts = [("back", ellipse(0, 0, 3.3, 5.2, dark)),
                 ("front", ellipse(-0.3 * sign, -0.4, 3.0, 4.6, main)),
                 ("bump_1", circle(0.9 * sign, 3.6, 1.2, main)),
                 ("bump_2", circle(-0.6 * sign, -4.2, 1.4, main)),
                 ("spot_1", circle(-0.8 * sign, 1.4, 0.35, accent)),
                 ("spot_2", circle(0.7 * sign, -1.6, 0.28, accent))]
        for part, shape in parts:
            slot = f"{side}_{part}"
            b.slot(slot, side, slot)
            b.put("default", slot, slot, shape)
    off = 8.0  # far enough that each bush is wholly off a 10.8-unit-wide screen
    b.animation("move_in", 0.5, bones={
        "left": {"translate": translate((0, -off, 0), (0.4, 0.15, 0), (0.5, 0, 0))},
        "right": {"translate": translate((0, off, 0), (0.4, -0.15, 0), (0.5, 0, 0))}})
    b.animation("stop", 1.6, bones={
        "left": {"translate": translate((0, 0, 0), (0.8, 0.08, 0), (1.6, 0, 0)),
                 "scale": scale((0, 1, 1), (0.8, 1.01, 1.02), (1.6, 1, 1))},
        "right": {"translate": translate((0, 0, 0), (0.8, -0.08, 0), (1.6, 0, 0)),
                  "scale": scale((0, 1, 1), (0.8, 1.01, 1.02), (1.6, 1, 1))}})
    b.animation("move_out", 0.5, bones={
        "left": {"translate": translate((0, 0, 0), (0.1, 0.15, 0), (0.5, -off, 0))},
        "right": {"translate": translate((0, 0, 0), (0.1, -0.15, 0), (0.5, off, 0))}})
    return b


def make_tutorial_hint():
    """A finger that presses the screen and holds, with a pulse under it; played once, it ends
    holding the press."""
    b = Builder("tutorial_hint")
    b.bone("root")
    b.bone("pulse", "root")
    b.bone("dot", "root")
    b.bone("hand", "root", 0.35, -0.95, rotation=15)
    b.slot("pulse", "pulse", "pulse", "ffffff00")
    b.slot("dot", "dot", "dot", "ffffff00")
    for slot in ("cuff", "palm", "finger"):
        b.slot(slot, "hand", slot)
    b.put("default", "pulse", "pulse", circle(0, 0, 0.6, "ffffffaa"))
    b.put("default", "dot", "dot", circle(0, 0, 0.18, "ffffff"))
    b.put("default", "finger", "finger", rounded_rect(-0.6, -0.05, -0.2, 1.0, 0.2, "ffe0c7"))
    b.put("default", "palm", "palm", rounded_rect(-0.65, -1.2, 0.55, 0.2, 0.35, "ffe0c7"))
    b.put("default", "cuff", "cuff", rect(-0.55, -1.7, 0.45, -1.05, "4a90d9"))
    b.animation("hold", 1.2, bones={
        "hand": {"translate": translate((0, 0.35, 0.5), (0.3, 0, 0)), "scale": scale((0, 1, 1), (0.3, 0.92, 0.92))},
        "pulse": {"scale": scale((0, 0.2, 0.2), (0.3, 0.2, 0.2), (1.1, 1.8, 1.8))},
    }, slots={
        "pulse": {"color": color((0, "ffffff00"), (0.3, "ffffffff"), (1.1, "ffffff00"))},
        "dot": {"color": color((0, "ffffff00"), (0.3, "ffffffff"))},
    })
    return b


def make_tutorial_arrow():
    """An arrow pointing left at what the lesson is about (its tip at the origin), nudging
    towards it in "point"."""
    b = Builder("tutorial_arrow")
    b.bone("root")
    b.bone("arrow", "root")
    b.slot("edge", "arrow", "edge")
    b.slot("fill", "arrow", "fill")
    b.put("default", "edge", "edge", poly([(-0.08, 0), (0.72, 0.62), (0.72, 0.3), (1.62, 0.3), (1.62, -0.3),
                                          (0.72, -0.3), (0.72, -0.62)], INK))
    b.put("default", "fill", "fill", poly([(0.06, 0), (0.62, 0.44), (0.62, 0.18), (1.5, 0.18), (1.5, -0.18),
                                          (0.62, -0.18), (0.62, -0.44)], "ffb300"))
    b.animation("point", 0.8, bones={
        "arrow": {"translate": translate((0, 0.3, 0), (0.4, 0, 0), (0.8, 0.3, 0))},
    })
    return b


def make_store_machine():
    """The store's capsule machine: off in "no start", lights up in "start", blinks in "idle",
    and delivers a capsule in "trade"."""
    b = Builder("store_machine")
    b.bone("root")
    b.bone("machine", "root")
    b.bone("dome", "machine", 0, 3.3)
    b.bone("balls", "dome", 0, -0.3)
    b.bone("handle", "machine", 1.0, 1.3)
    b.bone("light_l", "machine", -1.15, 2.0)
    b.bone("light_r", "machine", 1.15, 2.0)
    b.bone("capsule", "machine", 0, 0.45)
    slots = [("base", "machine"), ("tray", "machine"), ("dome", "dome"), ("ball_1", "balls"), ("ball_2", "balls"),
             ("ball_3", "balls"), ("ball_4", "balls"), ("ball_5", "balls"), ("shine", "dome"),
             ("handle", "handle"), ("knob", "handle"), ("light_l", "light_l"), ("light_r", "light_r"),
             ("capsule", "capsule")]
    for slot, bone in slots:
        b.slot(slot, bone, None if slot == "capsule" else slot)
    b.put("default", "base", "base", rounded_rect(-1.6, 0, 1.6, 2.3, 0.25, "e5533d"))
    b.put("default", "tray", "tray", rounded_rect(-0.6, 0.15, 0.6, 0.8, 0.12, "5a1f17"))
    b.put("default", "dome", "dome", circle(0, 0, 1.35, "bfe9ff"))
    for i, (x, y, c) in enumerate([(-0.6, -0.4, "ffca28"), (0.1, -0.55, "66bb6a"), (0.65, -0.3, "42a5f5"),
                                   (-0.25, 0.15, "ab47bc"), (0.45, 0.3, "ff7043")], start=1):
        b.put("default", f"ball_{i}", f"ball_{i}", circle(x, y, 0.38, c))
    b.put("default", "shine", "shine", ellipse(-0.55, 0.6, 0.25, 0.12, "ffffffcc"))
    b.put("default", "handle", "handle", rect(-0.08, -0.45, 0.08, 0.45, "fafafa"))
    b.put("default", "knob", "knob", circle(0, 0, 0.22, "fafafa"))
    b.put("default", "light_l", "light_l", circle(0, 0, 0.16, "ffffff"))
    b.put("default", "light_r", "light_r", circle(0, 0, 0.16, "ffffff"))
    b.put("default", "capsule", "capsule", circle(0, 0, 0.3, "ffd54f"))
    off, on, alt = "8a8a8a", "ffee58", "ff9800"
    b.animation("no start", 0.3, slots={
        "light_l": {"color": color((0, off))}, "light_r": {"color": color((0, off))},
        "dome": {"color": color((0, "ffffffb0"))}})
    b.animation("start", 0.8, bones={
        "machine": {"scale": scale((0, 1, 1), (0.2, 1.06, 0.94), (0.45, 0.97, 1.04), (0.8, 1, 1))}},
        slots={"light_l": {"color": color((0, off), (0.4, on))},
               "light_r": {"color": color((0, off), (0.4, on))},
               "dome": {"color": color((0, "ffffffb0"), (0.4, "ffffffff"))}})
    b.animation("idle", 1.2, bones={
        "balls": {"translate": translate((0, 0, 0), (0.6, 0, 0.05), (1.2, 0, 0))}},
        slots={"light_l": {"color": color((0, on), (0.6, alt), (1.2, on), curve="stepped")},
               "light_r": {"color": color((0, alt), (0.6, on), (1.2, alt), curve="stepped")}})
    shake = [(t / 10, (4 if i % 2 else -4) if t < 9 else 0) for i, t in enumerate(range(0, 10))]
    b.animation("trade", 1.6, bones={
        "handle": {"rotate": rotate((0, 0), (0.8, -360))},
        "balls": {"rotate": rotate(*shake)},
        "machine": {"translate": translate((0, 0, 0), (0.1, 0.05, 0), (0.2, -0.05, 0), (0.3, 0.05, 0),
                                           (0.4, -0.05, 0), (0.5, 0, 0))},
        "capsule": {"translate": translate((0, 0, 0.3), (0.9, 0, 0.3), (1.2, 0, -0.25), (1.35, 0, -0.1),
                                           (1.6, 0, -0.2)),
                    "scale": scale((0, 0.3, 0.3), (0.9, 0.3, 0.3), (1.2, 1, 1))}},
        slots={"capsule": {"attachment": attachment((0, ""), (0.9, "capsule"))},
               "light_l": {"color": color((0, on), (0.2, alt), (0.4, on), (0.6, alt), (0.8, on), curve="stepped")},
               "light_r": {"color": color((0, alt), (0.2, on), (0.4, alt), (0.6, on), (0.8, alt), curve="stepped")}})
    return b


def make_hlw_pack():
    """The Halloween pack of the event panel: a pumpkin-orange gift box with a bat-wing bow that
    breathes in "idle" (loop) and wobbles in "Shake" (0.8 s, ends at rest)."""
    b = Builder("hlw_pack")
    b.bone("root")
    b.bone("box", "root")
    b.bone("lid", "box", 0, 0.55)
    b.bone("bow", "lid", 0, 0.28)
    for slot, bone in (("shadow", "root"), ("body", "box"), ("band", "box"), ("face", "box"), ("lid", "lid"),
                       ("wing_l", "bow"), ("wing_r", "bow"), ("knot", "bow")):
        b.slot(slot, bone, slot)
    b.put("default", "shadow", "shadow", ellipse(0, -0.62, 0.85, 0.12, "00000055"))
    b.put("default", "body", "body", rounded_rect(-0.8, -0.6, 0.8, 0.55, 0.1, "ff8c1a"))
    b.put("default", "band", "band", rect(-0.14, -0.6, 0.14, 0.55, "6a3d8f"))
    b.put("default", "face", "face", poly([(-0.55, 0.05), (-0.3, 0.22), (-0.3, 0.05), (0.3, 0.05), (0.3, 0.22),
                                           (0.55, 0.05), (0.45, -0.25), (0.2, -0.15), (0, -0.3), (-0.2, -0.15),
                                           (-0.45, -0.25)], "3f2257"))
    b.put("default", "lid", "lid", rounded_rect(-0.92, -0.05, 0.92, 0.28, 0.08, "e0701a"))
    b.put("default", "wing_l", "wing_l", poly([(0, 0), (-0.55, 0.35), (-0.45, 0.1), (-0.6, 0.0), (-0.4, -0.1)],
                                               "2a1a3a"))
    b.put("default", "wing_r", "wing_r", poly([(0, 0), (0.4, -0.1), (0.6, 0.0), (0.45, 0.1), (0.55, 0.35)],
                                               "2a1a3a"))
    b.put("default", "knot", "knot", circle(0, 0, 0.12, "6a3d8f"))
    b.animation("idle", 1.6, bones={
        "box": {"scale": scale((0, 1, 1), (0.8, 1.03, 0.97), (1.6, 1, 1))},
        "bow": {"rotate": rotate((0, 0), (0.8, 6), (1.6, 0))}})
    wobble = [(0, 0), (0.1, -12), (0.2, 12), (0.3, -10), (0.4, 10), (0.5, -6), (0.6, 6), (0.7, -2), (0.8, 0)]
    b.animation("Shake", 0.8, bones={
        "box": {"rotate": rotate(*wobble),
                "scale": scale((0, 1, 1), (0.1, 1.1, 0.92), (0.4, 1.05, 0.97), (0.8, 1, 1))},
        "lid": {"translate": translate((0, 0, 0), (0.1, 0, 0.12), (0.3, 0, 0), (0.5, 0, 0.08), (0.8, 0, 0))}})
    return b


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--check", action="store_true", help="exit 1 if the committed files are stale")
    args = parser.parse_args()
    cats, heads, accs, display = item_names(args.content)
    out = os.path.join(args.content, "skeletons")
    os.makedirs(out, exist_ok=True)
    builders = [make_cat(cats, display), make_watcher(heads, accs, display), make_coin(), make_switch(), make_drop_cover(),
                make_mover(), make_bird(),
                make_screen_cover("screen_cover", "5fa84a", "3e7d33", "a5d66f"),
                make_screen_cover("screen_cover_halloween", "6a3d8f", "3f2257", "ff8c1a"),
                make_tutorial_hint(), make_tutorial_arrow(), make_store_machine(), make_hlw_pack()]
    stale = []
    for b in builders:
        path = os.path.join(out, b.name + ".json")
        text = b.text()
        if args.check:
            current = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if current != text:
                stale.append(path)
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if args.check:
        for path in stale:
            print(f"stale: {path} (run tools/skeletons/make_skeletons.py)", file=sys.stderr)
        sys.exit(1 if stale else 0)
    print(f"wrote {len(builders)} skeletons to {out}: {len(cats)} cat skins, {len(heads)} heads, "
          f"{len(accs)} accessories")


if __name__ == "__main__":
    main()
