"""Small helpers to author skeleton JSON (format: tools/skeletons/README.md) from Python.

A Builder collects bones, slots, skins and animations. When written, every animation is given a
key at time 0 for each bone property and slot channel that any other animation of the skeleton
keys, holding the setup value: the runtime only touches what an animation keys, so without this a
pose left by "run" would leak into "stand".
"""

import colorsys
import json
import math

ROUND = 4  # decimals kept in the files


def r(v):
    return round(float(v), ROUND)


def hex_color(rgb, alpha=1.0):
    """(r, g, b) in 0..1 -> "rrggbb" or "rrggbbaa"."""
    text = "".join(f"{int(round(max(0.0, min(1.0, c)) * 255)):02x}" for c in rgb)
    if alpha < 1.0:
        text += f"{int(round(max(0.0, alpha) * 255)):02x}"
    return text


def hsv(h, s, v, alpha=1.0):
    return hex_color(colorsys.hsv_to_rgb(h % 1.0, s, v), alpha)


def shade(color_hex, factor):
    """Darker (< 1) or lighter (> 1) version of an "rrggbb" colour."""
    rgb = [int(color_hex[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    if factor <= 1:
        rgb = [c * factor for c in rgb]
    else:
        rgb = [c + (1 - c) * (factor - 1) for c in rgb]
    return hex_color(rgb)


# Shapes, in bone space.

def poly(points, color):
    flat = []
    for x, y in points:
        flat += [r(x), r(y)]
    return {"type": "polygon", "points": flat, "color": color}


def circle(x, y, radius, color):
    return {"type": "circle", "x": r(x), "y": r(y), "radius": r(radius), "color": color}


def ellipse(cx, cy, rx, ry, color, sides=20, start=0.0, end=360.0):
    """An ellipse (or an arc of one, closed through its chord) as a polygon."""
    full = abs(end - start) >= 360
    count = sides if full else sides + 1
    pts = []
    for i in range(count):
        a = math.radians(start + (end - start) * i / (sides if full else sides))
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return poly(pts, color)


def rect(x0, y0, x1, y1, color):
    return poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], color)


def rounded_rect(x0, y0, x1, y1, radius, color, corner_sides=4):
    pts = []
    corners = [(x1 - radius, y0 + radius, -90), (x1 - radius, y1 - radius, 0),
               (x0 + radius, y1 - radius, 90), (x0 + radius, y0 + radius, 180)]
    for cx, cy, a0 in corners:
        for i in range(corner_sides + 1):
            a = math.radians(a0 + 90 * i / corner_sides)
            pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return poly(pts, color)


# Keys.

def rotate(*pairs, curve=None):
    """rotate((t, angle), ...)"""
    return [_key({"time": r(t), "angle": r(a)}, curve) for t, a in pairs]


def translate(*triples, curve=None):
    """translate((t, x, y), ...)"""
    return [_key({"time": r(t), "x": r(x), "y": r(y)}, curve) for t, x, y in triples]


def scale(*triples, curve=None):
    return translate(*triples, curve=curve)


def attachment(*pairs):
    """attachment((t, name or ""), ...)"""
    return [{"time": r(t), "name": name} for t, name in pairs]


def color(*pairs, curve=None):
    return [_key({"time": r(t), "color": c}, curve) for t, c in pairs]


def _key(key, curve):
    if curve:
        key["curve"] = curve
    return key


class Builder:
    def __init__(self, name):
        self.name = name
        self.bones = []
        self.slots = []
        self.skins = {}
        self.animations = {}

    def bone(self, name, parent=None, x=0.0, y=0.0, rotation=0.0, scale_x=1.0, scale_y=1.0):
        bone = {"name": name}
        if parent:
            bone["parent"] = parent
        for key, value, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0),
                                    ("scaleX", scale_x, 1), ("scaleY", scale_y, 1)):
            if value != default:
                bone[key] = r(value)
        self.bones.append(bone)

    def slot(self, name, bone, attachment_name=None, color_hex=None):
        slot = {"name": name, "bone": bone}
        if attachment_name:
            slot["attachment"] = attachment_name
        if color_hex:
            slot["color"] = color_hex
        self.slots.append(slot)

    def skin(self, name):
        """The attachments of skin `name`: {slot: {attachment name: shape}}; created on first use."""
        return self.skins.setdefault(name, {})

    def put(self, skin_name, slot, attachment_name, shape):
        self.skin(skin_name).setdefault(slot, {})[attachment_name] = shape

    def animation(self, name, duration, bones=None, slots=None, events=None):
        anim = {"duration": r(duration)}
        if bones:
            anim["bones"] = bones
        if slots:
            anim["slots"] = slots
        if events:
            anim["events"] = [{"time": r(t), "name": n} for t, n in events]
        self.animations[name] = anim

    def _complete(self):
        bone_props, slot_props = {}, {}
        for anim in self.animations.values():
            for bone, timelines in anim.get("bones", {}).items():
                bone_props.setdefault(bone, set()).update(timelines)
            for slot, timelines in anim.get("slots", {}).items():
                slot_props.setdefault(slot, set()).update(timelines)
        setup_slots = {s["name"]: s for s in self.slots}
        neutral = {"translate": translate((0, 0, 0)), "rotate": rotate((0, 0)), "scale": scale((0, 1, 1))}
        for anim in self.animations.values():
            for bone, props in sorted(bone_props.items()):
                timelines = anim.setdefault("bones", {}).setdefault(bone, {})
                for prop in sorted(props):
                    timelines.setdefault(prop, neutral[prop])
            for slot, props in sorted(slot_props.items()):
                timelines = anim.setdefault("slots", {}).setdefault(slot, {})
                setup = setup_slots[slot]
                if "attachment" in props:
                    timelines.setdefault("attachment", attachment((0, setup.get("attachment", ""))))
                if "color" in props:
                    timelines.setdefault("color", color((0, setup.get("color", "ffffffff"))))

    def document(self):
        self._complete()
        skins = [{"name": name, "attachments": attachments} for name, attachments in self.skins.items()]
        return {"skeleton": self.name, "bones": self.bones, "slots": self.slots, "skins": skins,
                "animations": self.animations}

    def text(self):
        return json.dumps(self.document(), indent=1) + "\n"
