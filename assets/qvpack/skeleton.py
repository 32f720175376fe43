"""The police girl: a small JSON skeleton (3.8-style layout) with its text atlas and atlas page.

Bones stand in a simple tree from the feet up, with no setup rotation, so each bone's frame is parallel
to the world and attachments sit at plain offsets. The skeleton's origin is between the feet.
"""

import json

from .canvas import Canvas
from . import images

PAGE_SIZE = (512, 512)

# Atlas regions: name -> (x, y, w, h) on the page (top-left origin), shape, colour.
REGIONS = {
    "head": ((2, 2, 180, 190), "circle", (255, 205, 170)),
    "body": ((184, 2, 180, 220), "rect", (52, 90, 170)),
    "leg": ((366, 2, 60, 260), "rect", (40, 50, 90)),
    "arm": ((428, 2, 50, 190), "rect", (255, 190, 150)),
    "shadow": ((2, 264, 240, 40), "circle", (90, 90, 90)),
    "eye_open": ((244, 264, 40, 28), "circle", (60, 120, 200)),
    "eye_closed": ((286, 264, 40, 10), "rect", (60, 40, 30)),
    "brows": ((328, 264, 130, 22), "pair", (90, 60, 40)),
    "mouth": ((2, 306, 60, 24), "circle", (220, 60, 80)),
}

BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 260},
    {"name": "torso", "parent": "hip", "y": 10, "length": 200},
    {"name": "head", "parent": "torso", "y": 110, "length": 190},
    {"name": "eyes", "parent": "head", "y": 105},
    {"name": "arm_left", "parent": "torso", "x": -95, "y": 100, "length": 190},
    {"name": "arm_right", "parent": "torso", "x": 95, "y": 100, "length": 190},
    {"name": "leg_left", "parent": "hip", "x": -35, "length": 260},
    {"name": "leg_right", "parent": "hip", "x": 35, "length": 260},
]

# Slots in draw order: (slot, bone, attachment region, attachment offset x, y).
SLOTS = [
    ("shadow", "root", "shadow", 0, 0),
    ("leg_left", "leg_left", "leg", 0, -130),
    ("leg_right", "leg_right", "leg", 0, -130),
    ("body", "torso", "body", 0, 110),
    ("arm_left", "arm_left", "arm", 0, -85),
    ("arm_right", "arm_right", "arm", 0, -85),
    ("head", "head", "head", 0, 95),
    ("mouth", "head", "mouth", 0, 50),
    ("eye_left", "eyes", "eye_open", -38, 0),
    ("eye_right", "eyes", "eye_open", 38, 0),
    ("eye_brows", "eyes", "brows", 0, 34),
]


def _keys(kind, *frames):
    """Timeline keys: (time, a, b) for translate and scale, (time, angle) for rotate."""
    if kind == "rotate":
        return [{"time": t, "angle": a} for t, a in frames]
    return [{"time": t, "x": x, "y": y} for t, x, y in frames]


def _breathing(length):
    half = length / 2
    return {
        "torso": {"scale": _keys("scale", (0, 1, 1), (half, 1.02, 0.98), (length, 1, 1))},
        "head": {"rotate": _keys("rotate", (0, 0), (half, 3), (length, 0))},
        "arm_left": {"rotate": _keys("rotate", (0, 0), (half, -4), (length, 0))},
        "arm_right": {"rotate": _keys("rotate", (0, 0), (half, 4), (length, 0))},
    }


def _blink(at, length):
    frames = [{"time": 0, "name": "eye_open"}, {"time": at, "name": "eye_closed"},
              {"time": at + 0.15, "name": "eye_open"}, {"time": length, "name": "eye_open"}]
    return {"eye_left": {"attachment": frames}, "eye_right": {"attachment": [dict(f) for f in frames]}}


ANIMATIONS = {
    "Idle": {"bones": _breathing(2.0)},
    "Idle_EB": {
        "bones": dict(_breathing(3.0), eyes={"translate": _keys("translate", (0, 0, 0), (1.5, 3, 1), (3.0, 0, 0))}),
        "slots": dict(_blink(2.7, 3.0), mouth={"color": [{"time": 0, "color": "ffffffff"},
                                                         {"time": 1.5, "color": "ffd0d8ff"},
                                                         {"time": 3.0, "color": "ffffffff"}]}),
    },
    "tap_1": {
        "bones": {
            "arm_right": {"rotate": _keys("rotate", (0, 0), (0.25, 130), (0.5, 100), (0.75, 130), (1.0, 0))},
            "head": {"rotate": _keys("rotate", (0, 0), (0.5, -8), (1.0, 0))},
        },
    },
    "Tap_Wave": {
        "bones": {
            "hip": {"translate": _keys("translate", (0, 0, 0), (0.3, 0, 40), (0.6, 0, 0), (1.2, 0, 0))},
            "arm_left": {"rotate": _keys("rotate", (0, 0), (0.3, -150), (0.9, -150), (1.2, 0))},
            "arm_right": {"rotate": _keys("rotate", (0, 0), (0.3, 150), (0.9, 150), (1.2, 0))},
            "root": {"scale": _keys("scale", (0, 1, 1), (0.6, 1.05, 0.95), (1.2, 1, 1))},
        },
        "slots": {"body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.6, "color": "ffe080ff"},
                                     {"time": 1.2, "color": "ffffffff"}]}},
    },
    "tap_giggle": {
        "bones": {
            "torso": {"rotate": _keys("rotate", (0, 0), (0.2, 5), (0.4, -5), (0.6, 5), (0.8, 0))},
            "eyes": {"scale": _keys("scale", (0, 1, 1), (0.4, 1.2, 0.6), (0.8, 1, 1))},
        },
        "slots": {"eye_brows": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.4, "color": "ffffff80"},
                                          {"time": 0.8, "color": "ffffffff"}]}},
    },
}


def duration(animation):
    times = [0.0]
    for group in ("bones", "slots"):
        for timelines in animation.get(group, {}).values():
            for keys in timelines.values():
                times.extend(key["time"] for key in keys)
    return max(times)


def skeleton_json():
    attachments = {}
    for slot, _bone, region, x, y in SLOTS:
        _rect, _shape, _colour = REGIONS[region]
        entries = {region: {"x": x, "y": y, "width": _rect[2], "height": _rect[3]}}
        if slot.startswith("eye_") and region == "eye_open":
            closed = REGIONS["eye_closed"][0]
            entries["eye_closed"] = {"x": x, "y": y, "width": closed[2], "height": closed[3]}
        attachments[slot] = entries
    doc = {
        "skeleton": {"hash": "quavelle-police-girl", "spine": "3.8.99", "x": -120, "y": 0, "width": 240,
                     "height": 570, "images": "./"},
        "bones": BONES,
        "slots": [{"name": slot, "bone": bone, "color": "ffffffff", "attachment": region}
                  for slot, bone, region, _x, _y in SLOTS],
        "skins": [{"name": "default", "attachments": attachments}],
        "animations": ANIMATIONS,
    }
    return json.dumps(doc, indent=1)


def atlas_text(page_name):
    lines = ["", page_name, "size: %d,%d" % PAGE_SIZE, "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for name, ((x, y, w, h), _shape, _colour) in REGIONS.items():
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def page_canvas():
    page = Canvas(*PAGE_SIZE)
    for name, ((x, y, w, h), shape, colour) in REGIONS.items():
        page.blit(images.paint({"name": name, "w": w, "h": h, "shape": shape, "colour": colour}), x, y)
    return page


def write(json_path, atlas_path, page_path, page_name):
    with open(json_path, "w") as f:
        f.write(skeleton_json())
    with open(atlas_path, "w") as f:
        f.write(atlas_text(page_name))
    with open(page_path, "wb") as f:
        f.write(page_canvas().png())
