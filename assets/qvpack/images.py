"""Paints one placeholder image: a shape of the image's size in a readable colour (its outline, or
footprint, is what the game's hit tests and masks see), with a picture of what it stands for drawn
inside (a face, eyes, lips, hair, clothes, a tool, a button's symbol, an object of the room) and its
name in DejaVu Sans."""

import math
import zlib

from .canvas import CLEAR, Canvas, Painter, draw_label

# Mid-saturated colours that stay readable under black or white text.
PALETTE = [
    (231, 76, 60), (230, 126, 34), (241, 196, 15), (46, 204, 113), (26, 188, 156), (52, 152, 219),
    (155, 89, 182), (233, 30, 99), (0, 150, 136), (121, 85, 72), (96, 125, 139), (205, 220, 57),
    (255, 152, 0), (63, 81, 181), (139, 195, 74), (0, 188, 212),
]
WHITE = (255, 255, 255, 255)
BLACK = (20, 20, 20, 255)
SKIN = (255, 218, 190, 255)
SKIN_SHADE = (236, 178, 150, 255)
INK = (60, 40, 40, 255)


def colour_of(name):
    return PALETTE[zlib.crc32(name.encode()) % len(PALETTE)]


def _opaque(rgb, alpha=255):
    return (rgb[0], rgb[1], rgb[2], alpha)


def _darker(rgb, f=0.6):
    return tuple(int(c * f) for c in rgb[:3])


def _lighter(rgb, f=0.6):
    return tuple(int(c + (255 - c) * f) for c in rgb[:3])


def _ink(rgb):
    luminance = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]
    return BLACK if luminance > 140 else WHITE


def _label_text(entry):
    name = entry["name"]
    stem = name[:-4] if name.lower().endswith(".png") else name
    return stem + (" " + entry["caption"] if entry.get("caption") else "")


# Footprints: the outline of every image, which stays what it was whatever is drawn inside.

def _backdrop(p, w, h, rgb, entry):
    top, bottom = _lighter(rgb, 0.75), _lighter(rgb, 0.35)
    for y in range(0, h, 4):
        f = y / max(1, h - 1)
        p.rect((0, y, w, y + 4), _opaque(tuple(int(a + (b - a) * f) for a, b in zip(top, bottom))))
    p.rect((0, int(h * 0.72), w, h), _opaque(_lighter(rgb, 0.2)))  # a floor
    for i, (fx, fy, r) in enumerate(((0.15, 0.18, 0.06), (0.78, 0.12, 0.08), (0.5, 0.3, 0.05), (0.9, 0.45, 0.04))):
        p.ellipse((w * fx - w * r * 1.6, h * fy - w * r, w * fx + w * r * 1.6, h * fy + w * r), (255, 255, 255, 150))
    edge = _opaque(_darker(rgb))
    for box in ((0, 0, w, 4), (0, h - 4, w, h), (0, 0, 4, h), (w - 4, 0, w, h)):
        p.rect(box, edge)


def _rect(p, w, h, rgb, entry):
    r = min(w, h) // 8
    border = max(1, min(w, h) // 30)
    p.rounded((0, 0, w, h), r, _opaque(_darker(rgb)))
    p.rounded((border, border, w - border, h - border), max(0, r - border), _opaque(rgb))
    p.rounded((border * 2, border * 2, w - border * 2, h * 0.45), max(0, r - border), (255, 255, 255, 60))


def _circle(p, w, h, rgb, entry):
    border = max(1, min(w, h) // 30)
    p.ellipse((0, 0, w, h), _opaque(_darker(rgb)))
    p.ellipse((border, border, w - border, h - border), _opaque(rgb))
    p.ellipse((w * 0.2, h * 0.08, w * 0.8, h * 0.45), (255, 255, 255, 70))  # a gloss


def _ring(p, w, h, rgb, entry):
    t = max(4, min(w, h) // 10)
    p.ellipse((0, 0, w, h), _opaque(rgb))
    p.ellipse((t, t, w - t, h - t), CLEAR)


def _frame(p, w, h, rgb, entry):
    """A thick border around a transparent middle (open at the bottom when asked): hair around a face,
    a window over a room."""
    t = entry.get("thickness", max(6, min(w, h) // 8))
    p.rect((0, 0, w, h), _opaque(rgb))
    p.rect((t, t, w - t - 1, (h if entry.get("open_bottom") else h - t) - 1), CLEAR)


def _pair(p, w, h, rgb, entry):
    """Two matching blobs side by side: eyes, cheeks, earrings, lashes. spread is each blob's distance
    from the middle and blob its half-width, both as fractions of the width."""
    spread, blob = entry.get("spread", 0.3), entry.get("blob", 0.15)
    rx, ry = w * blob, h / 2
    for cx in (w * (0.5 - spread), w * (0.5 + spread)):
        p.ellipse((cx - rx, 0, cx + rx, h), _opaque(_darker(rgb)))
        p.ellipse((cx - rx + 2, 2, cx + rx - 2, h - 2), _opaque(rgb))
    p.rect((w * 0.35, h * 0.45, w * 0.65, h * 0.55 + 1), _opaque(_darker(rgb)))


def _veil(p, w, h, rgb, entry):
    """A translucent sheet that covers what lies below without hiding it."""
    p.rect((0, 0, w, h), (30, 30, 40, 150))
    edge = _opaque(rgb)
    for box in ((0, 0, w, 3), (0, h - 3, w, h), (0, 0, 3, h), (w - 3, 0, w, h)):
        p.rect(box, edge)


def _glow(c, entry):
    """A radial fall-off of alpha from the centre: particle textures."""
    power = entry.get("power", 1.5)
    cx, cy = c.width / 2, c.height / 2
    pixels = c.image.load()
    for y in range(c.height):
        for x in range(c.width):
            d = math.hypot((x + 0.5 - cx) / cx, (y + 0.5 - cy) / cy)
            pixels[x, y] = (255, 255, 255, int(255 * max(0.0, 1 - d) ** power))


def _dot(p, w, h, rgb, entry):
    """A solid white disc: a brush stamp, where only the alpha counts."""
    p.ellipse((0, 0, w, h), WHITE)


SHAPES = {
    "backdrop": _backdrop, "rect": _rect, "circle": _circle, "ring": _ring, "frame": _frame,
    "pair": _pair, "veil": _veil, "dot": _dot,
}


# Pictures: what an image stands for, drawn inside its footprint. Each takes the painter, the size, the
# image's colour, its entry, and the box it may use (x0, y0, x1, y1), and gives back the box left for the
# label.

def _pair_centres(w, entry):
    spread = entry.get("spread", 0.3)
    return w * (0.5 - spread), w * (0.5 + spread)


def _face(p, w, h, rgb, entry, box):
    x0, y0, x1, y1 = box
    p.ellipse((x0 + w * 0.06, y0 + h * 0.04, x1 - w * 0.06, y1 - h * 0.02), SKIN)
    holes = entry.get("holes", ())
    eye_y = max((cy for _cx, cy, _rx, _ry in holes), default=h * 0.45)
    eye_r = max((ry for _cx, _cy, _rx, ry in holes), default=h * 0.05)
    for cx, cy, rx, ry in holes or ((w * 0.33, eye_y, w * 0.08, eye_r), (w * 0.67, eye_y, w * 0.08, eye_r)):
        p.arc((cx - rx * 1.1, cy - ry * 2.4, cx + rx * 1.1, cy - ry * 0.6), 200, 340, max(2, ry * 0.35), INK)
        p.ellipse((cx - rx * 0.9, cy + ry * 1.6, cx + rx * 0.9, cy + ry * 2.6), (248, 160, 170, 170))
    nose_y = eye_y + eye_r * 2.6
    p.arc((w * 0.45, nose_y - eye_r, w * 0.55, nose_y + eye_r * 0.6), 20, 160, max(2, eye_r * 0.25), SKIN_SHADE)
    mouth_y = nose_y + eye_r * 1.8
    p.arc((w * 0.38, mouth_y - eye_r, w * 0.62, mouth_y + eye_r * 1.2), 15, 165, max(2, eye_r * 0.35),
          (220, 60, 90, 255))
    return (int(w * 0.2), int(min(y1 - h * 0.1, mouth_y + eye_r * 1.4)), int(w * 0.8), int(y1 - h * 0.03))


def _eyes(p, w, h, rgb, entry, box):
    rx = w * entry.get("blob", 0.15)
    for cx in _pair_centres(w, entry):
        p.ellipse((cx - rx * 0.95, h * 0.1, cx + rx * 0.95, h * 0.9), WHITE)
        r = min(rx * 0.55, h * 0.38)
        p.ellipse((cx - r, h / 2 - r, cx + r, h / 2 + r), _opaque(_darker(rgb, 0.8)))
        p.ellipse((cx - r * 0.45, h / 2 - r * 0.45, cx + r * 0.45, h / 2 + r * 0.45), BLACK)
        p.ellipse((cx - r * 0.1, h / 2 - r * 0.7, cx + r * 0.35, h / 2 - r * 0.25), WHITE)
    return None


def _single_eye(p, w, h, rgb, entry, box):
    p.ellipse((w * 0.08, h * 0.12, w * 0.92, h * 0.88), WHITE)
    r = h * 0.3
    p.ellipse((w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r), (70, 120, 190, 255))
    p.ellipse((w / 2 - r / 2, h / 2 - r / 2, w / 2 + r / 2, h / 2 + r / 2), BLACK)
    return None


def _lashes(p, w, h, rgb, entry, box):
    rx = w * entry.get("blob", 0.15)
    for cx in _pair_centres(w, entry):
        p.arc((cx - rx, h * 0.25, cx + rx, h * 1.6), 195, 345, max(2, h * 0.18), _opaque(_darker(rgb, 0.35)))
    return None


def _blush(p, w, h, rgb, entry, box):
    rx = w * entry.get("blob", 0.15)
    for cx in _pair_centres(w, entry):
        p.ellipse((cx - rx * 0.8, h * 0.2, cx + rx * 0.8, h * 0.8), _opaque(_lighter((240, 110, 140), 0.3), 200))
    return None


def _earrings(p, w, h, rgb, entry, box):
    rx = w * entry.get("blob", 0.15)
    for cx in _pair_centres(w, entry):
        p.arc((cx - rx * 0.9, h * 0.05, cx + rx * 0.9, h * 0.45), 0, 360, max(2, rx * 0.3), (250, 210, 60, 255))
        p.ellipse((cx - rx * 0.8, h * 0.5, cx + rx * 0.8, h * 0.95), _opaque(_lighter(rgb, 0.3)))
    return None


def _shoes(p, w, h, rgb, entry, box):
    rx = w * entry.get("blob", 0.15)
    for cx in _pair_centres(w, entry):
        p.rounded((cx - rx * 0.9, h * 0.45, cx + rx * 0.9, h * 0.85), h * 0.15, _opaque(_darker(rgb, 0.7)))
        p.rect((cx - rx * 0.9, h * 0.8, cx + rx * 0.9, h * 0.9), BLACK)
    return None


def _glasses(p, w, h, rgb, entry, box):
    rx = w * entry.get("blob", 0.15)
    for cx in _pair_centres(w, entry):
        p.ellipse((cx - rx * 0.9, h * 0.1, cx + rx * 0.9, h * 0.9), (40, 40, 60, 255))
        p.ellipse((cx - rx * 0.7, h * 0.25, cx + rx * 0.7, h * 0.75), (150, 200, 240, 255))
    return None


def _lips(p, w, h, rgb, entry, box):
    red = _opaque(_darker((230, 60, 100), 0.9))
    p.ellipse((w * 0.1, h * 0.2, w * 0.52, h * 0.55), red)
    p.ellipse((w * 0.48, h * 0.2, w * 0.9, h * 0.55), red)
    p.ellipse((w * 0.12, h * 0.4, w * 0.88, h * 0.85), _opaque(_lighter((230, 60, 100), 0.15)))
    p.line(((w * 0.15, h * 0.52), (w * 0.85, h * 0.52)), max(1, h * 0.04), (120, 20, 50, 255))
    return None


def _hair(p, w, h, rgb, entry, box):
    t = entry.get("thickness", max(6, min(w, h) // 8))
    hair = _opaque(_darker(rgb, 0.75))
    p.rect((0, 0, w, h), hair)
    for i in range(1, 8):
        x = w * i / 8
        p.line(((x, t * 0.2), (x - w * 0.03, t * 0.9)), max(1, w / 150), _opaque(_darker(rgb, 0.5)))
    return (t, 0, w - t, t)


def _dress(p, w, h, rgb, entry, box):
    x0, y0, x1, y1 = box
    bw, bh = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    body = _opaque(_darker(rgb, 0.7))
    p.polygon(((cx - bw * 0.18, y0 + bh * 0.08), (cx + bw * 0.18, y0 + bh * 0.08), (cx + bw * 0.22, y0 + bh * 0.4),
               (cx + bw * 0.42, y0 + bh * 0.92), (cx - bw * 0.42, y0 + bh * 0.92), (cx - bw * 0.22, y0 + bh * 0.4)),
              body)
    p.rect((cx - bw * 0.22, y0 + bh * 0.38, cx + bw * 0.22, y0 + bh * 0.44), WHITE)
    return (x0 + bw * 0.1, int(y0 + bh * 0.78), x1 - bw * 0.1, int(y0 + bh * 0.96))


def _cap(p, w, h, rgb, entry, box):
    x0, y0, x1, y1 = box
    bw, bh = x1 - x0, y1 - y0
    p.ellipse((x0 + bw * 0.15, y0 + bh * 0.1, x1 - bw * 0.15, y1 + bh * 0.5), _opaque(_darker(rgb, 0.75)))
    p.rounded((x0 + bw * 0.05, y1 - bh * 0.3, x1 - bw * 0.05, y1 - bh * 0.08), bh * 0.1, _opaque(_darker(rgb, 0.7)))
    return None


def _bottle(p, w, h, rgb, entry, box):
    p.rounded((w * 0.22, h * 0.3, w * 0.78, h * 0.92), w * 0.12, _opaque(_lighter(rgb, 0.25)))
    p.rect((w * 0.38, h * 0.1, w * 0.62, h * 0.32), (230, 230, 235, 255))
    return (int(w * 0.22), int(h * 0.45), int(w * 0.78), int(h * 0.85))


def _brush(p, w, h, rgb, entry, box):
    p.rounded((w * 0.4, h * 0.05, w * 0.6, h * 0.7), w * 0.08, (160, 110, 70, 255))
    p.polygon(((w * 0.3, h * 0.68), (w * 0.7, h * 0.68), (w * 0.6, h * 0.95), (w * 0.4, h * 0.95)),
              _opaque(_lighter(rgb, 0.2)))
    return None


def _tool(p, w, h, rgb, entry, box):
    """Long tools drawn lying down: a handle and a head."""
    p.rounded((w * 0.08, h * 0.38, w * 0.7, h * 0.62), h * 0.1, (200, 200, 210, 255))
    p.ellipse((w * 0.66, h * 0.25, w * 0.92, h * 0.75), _opaque(_lighter(rgb, 0.4)))
    return (int(w * 0.05), 0, int(w * 0.66), int(h * 0.4))


def _towel(p, w, h, rgb, entry, box):
    for i in range(6):
        x = w * (0.1 + i * 0.16)
        p.rect((x, h * 0.1, x + w * 0.05, h * 0.9), _opaque(_lighter(rgb, 0.5)))
    return None


def _mask(p, w, h, rgb, entry, box):
    for i in range(24):
        a = i * 2.4
        r = 0.35 * math.sqrt(i / 24)
        cx, cy = w * (0.5 + r * math.cos(a)), h * (0.5 + r * math.sin(a))
        p.ellipse((cx - w * 0.03, cy - w * 0.03, cx + w * 0.03, cy + w * 0.03), _opaque(_lighter(rgb, 0.4)))
    return None


def _cucumber(p, w, h, rgb, entry, box):
    p.ellipse((w * 0.12, h * 0.12, w * 0.88, h * 0.88), (200, 235, 170, 255))
    for a in range(0, 360, 60):
        cx, cy = w * (0.5 + 0.22 * math.cos(math.radians(a))), h * (0.5 + 0.22 * math.sin(math.radians(a)))
        p.ellipse((cx - w * 0.04, cy - h * 0.05, cx + w * 0.04, cy + h * 0.05), (240, 250, 220, 255))
    return None


def _spot(p, w, h, rgb, entry, box):
    p.ellipse((w * 0.2, h * 0.2, w * 0.8, h * 0.8), (210, 80, 80, 255))
    p.ellipse((w * 0.35, h * 0.3, w * 0.55, h * 0.5), (250, 200, 200, 255))
    return None


def _hand(p, w, h, rgb, entry, box):
    p.rounded((w * 0.4, h * 0.05, w * 0.6, h * 0.6), w * 0.1, SKIN)
    p.rounded((w * 0.2, h * 0.4, w * 0.85, h * 0.95), w * 0.2, SKIN)
    return None


def _symbol(kind):
    """A button's symbol, drawn in white over its disc."""
    def draw(p, w, h, rgb, entry, box):
        s, cx, cy = min(w, h), w / 2, h / 2
        white = (255, 255, 255, 235)
        if kind in ("play", "next"):
            p.polygon(((cx - s * 0.14, cy - s * 0.22), (cx - s * 0.14, cy + s * 0.22), (cx + s * 0.24, cy)), white)
        elif kind == "previous":
            p.polygon(((cx + s * 0.14, cy - s * 0.22), (cx + s * 0.14, cy + s * 0.22), (cx - s * 0.24, cy)), white)
        elif kind == "sound":
            p.polygon(((cx - s * 0.24, cy - s * 0.08), (cx - s * 0.1, cy - s * 0.08), (cx + s * 0.06, cy - s * 0.22),
                       (cx + s * 0.06, cy + s * 0.22), (cx - s * 0.1, cy + s * 0.08), (cx - s * 0.24, cy + s * 0.08)), white)
            p.arc((cx - s * 0.05, cy - s * 0.18, cx + s * 0.25, cy + s * 0.18), 300, 60, s * 0.05, white)
        elif kind == "mic":
            p.rounded((cx - s * 0.09, cy - s * 0.26, cx + s * 0.09, cy + s * 0.08), s * 0.09, white)
            p.arc((cx - s * 0.17, cy - s * 0.12, cx + s * 0.17, cy + s * 0.16), 0, 180, s * 0.04, white)
            p.rect((cx - s * 0.02, cy + s * 0.15, cx + s * 0.02, cy + s * 0.24), white)
        elif kind == "home":
            p.polygon(((cx, cy - s * 0.26), (cx + s * 0.26, cy), (cx - s * 0.26, cy)), white)
            p.rect((cx - s * 0.17, cy, cx + s * 0.17, cy + s * 0.22), white)
        elif kind == "setting":
            for a in range(0, 360, 45):
                r = math.radians(a)
                p.line(((cx, cy), (cx + s * 0.27 * math.cos(r), cy + s * 0.27 * math.sin(r))), s * 0.1, white)
            p.ellipse((cx - s * 0.2, cy - s * 0.2, cx + s * 0.2, cy + s * 0.2), white)
            p.ellipse((cx - s * 0.08, cy - s * 0.08, cx + s * 0.08, cy + s * 0.08), _opaque(rgb))
        elif kind == "menu":
            for dy in (-0.14, 0, 0.14):
                p.rounded((cx - s * 0.22, cy + s * (dy - 0.04), cx + s * 0.22, cy + s * (dy + 0.04)), s * 0.03, white)
        elif kind == "share":
            points = ((cx + s * 0.16, cy - s * 0.16), (cx - s * 0.16, cy), (cx + s * 0.16, cy + s * 0.16))
            p.line(points, s * 0.05, white)
            for x, y in points:
                p.ellipse((x - s * 0.08, y - s * 0.08, x + s * 0.08, y + s * 0.08), white)
        elif kind == "close":
            p.line(((cx - s * 0.18, cy - s * 0.18), (cx + s * 0.18, cy + s * 0.18)), s * 0.09, white)
            p.line(((cx - s * 0.18, cy + s * 0.18), (cx + s * 0.18, cy - s * 0.18)), s * 0.09, white)
        elif kind == "done":
            p.line(((cx - s * 0.2, cy), (cx - s * 0.05, cy + s * 0.16), (cx + s * 0.22, cy - s * 0.16)), s * 0.09, white)
        elif kind == "globe":
            p.arc((cx - s * 0.24, cy - s * 0.24, cx + s * 0.24, cy + s * 0.24), 0, 360, s * 0.04, white)
            p.arc((cx - s * 0.1, cy - s * 0.24, cx + s * 0.1, cy + s * 0.24), 0, 360, s * 0.04, white)
            p.rect((cx - s * 0.24, cy - s * 0.02, cx + s * 0.24, cy + s * 0.02), white)
        return (int(w * 0.22), int(h * 0.72), int(w * 0.78), int(h * 0.9)) if min(w, h) >= 100 else None
    return draw


# Objects of the hidden-objects room, one picture a number, in turn.
def _object(p, w, h, rgb, entry, box):
    n = zlib.crc32(entry["name"].encode()) % 6
    s, cx, cy = min(w, h), w / 2, h / 2
    colour = _opaque(_lighter(rgb, 0.2))
    if n == 0:  # a ball
        p.ellipse((cx - s * 0.35, cy - s * 0.35, cx + s * 0.35, cy + s * 0.35), colour)
        p.arc((cx - s * 0.35, cy - s * 0.12, cx + s * 0.35, cy + s * 0.12), 0, 360, s * 0.05, WHITE)
    elif n == 1:  # a star
        pts = []
        for i in range(10):
            r = s * (0.38 if i % 2 == 0 else 0.16)
            a = math.pi / 2 + i * math.pi / 5
            pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        p.polygon(pts, (255, 210, 40, 255))
    elif n == 2:  # a cup
        p.rounded((cx - s * 0.25, cy - s * 0.2, cx + s * 0.18, cy + s * 0.3), s * 0.06, colour)
        p.arc((cx + s * 0.08, cy - s * 0.1, cx + s * 0.36, cy + s * 0.18), 270, 90, s * 0.06, colour)
    elif n == 3:  # a book
        p.rect((cx - s * 0.3, cy - s * 0.25, cx + s * 0.3, cy + s * 0.25), colour)
        p.rect((cx - s * 0.02, cy - s * 0.25, cx + s * 0.02, cy + s * 0.25), WHITE)
    elif n == 4:  # a flower
        for a in range(0, 360, 72):
            r = math.radians(a)
            x, y = cx + s * 0.18 * math.cos(r), cy + s * 0.18 * math.sin(r)
            p.ellipse((x - s * 0.13, y - s * 0.13, x + s * 0.13, y + s * 0.13), colour)
        p.ellipse((cx - s * 0.1, cy - s * 0.1, cx + s * 0.1, cy + s * 0.1), (255, 220, 60, 255))
    else:  # a key
        p.ellipse((cx - s * 0.35, cy - s * 0.15, cx - s * 0.05, cy + s * 0.15), (230, 190, 60, 255))
        p.rect((cx - s * 0.08, cy - s * 0.04, cx + s * 0.35, cy + s * 0.04), (230, 190, 60, 255))
        p.rect((cx + s * 0.2, cy, cx + s * 0.26, cy + s * 0.14), (230, 190, 60, 255))
    return None


# Which picture a name stands for: the first rule whose words are all in the lower-cased name and whose
# condition holds: a shape the image must have, "holes" (a face the eyes show through), or None.
PICTURES = [
    (("cucumber",), None, _cucumber), (("face",), "holes", _face), (("character",), "holes", _face),
    (("charface_back",), None, _face),
    (("eye_back",), "circle", _single_eye), (("eye_ball",), None, _eyes), (("eyeball",), None, _eyes),
    (("eyecolor",), None, _eyes), (("eye_back",), None, _eyes),
    (("lash",), None, _lashes), (("chareb",), None, _lashes), (("brow",), "pair", _lashes),
    (("shadow", "eye"), None, _lashes), (("blush",), None, _blush),
    (("earring",), None, _earrings), (("earing",), None, _earrings), (("shoes",), None, _shoes),
    (("glaause",), None, _glasses), (("glaathumb",), None, _glasses), (("lips",), "circle", _lips),
    (("hair",), "frame", _hair), (("dressuse",), None, _dress), (("dressthumb",), None, _dress),
    (("chardress",), None, _dress), (("cap_",), None, _cap), (("charcap",), None, _cap),
    (("mask",), "circle", _mask), (("towel",), None, _towel), (("bottle.",), None, _bottle),
    (("brush",), None, _brush), (("tool",), "rect", _tool), (("remover",), None, _tool),
    (("pimple",), "circle", _spot), (("hand",), None, _hand), (("boject_main",), None, _object),
    (("boject_panel",), None, _object),
    (("play",), None, _symbol("play")), (("nxt",), None, _symbol("next")), (("next",), None, _symbol("next")),
    (("pre.",), None, _symbol("previous")), (("previous",), None, _symbol("previous")),
    (("prev.",), None, _symbol("previous")), (("sound",), "circle", _symbol("sound")),
    (("mic",), "circle", _symbol("mic")), (("home",), None, _symbol("home")),
    (("setting_setting",), None, _symbol("setting")), (("menu",), None, _symbol("menu")),
    (("share",), None, _symbol("share")), (("close",), None, _symbol("close")), (("done",), None, _symbol("done")),
    (("multi",), "circle", _symbol("globe")),
]


def picture_of(entry):
    name, shape = entry["name"].lower(), entry.get("shape", "rect")
    if shape in ("backdrop", "veil", "dot", "glow"):
        return None
    for words, condition, draw in PICTURES:
        met = condition is None or condition == shape or (condition == "holes" and entry.get("holes"))
        if met and all(word in name for word in words):
            return draw
    return None


def _label_box(entry, w, h):
    shape = entry.get("shape", "rect")
    if shape == "backdrop":
        return (0, 16, w, 16 + min(h // 4, 80))
    if shape == "veil":
        return (0, 8, w, 8 + min(h // 6, 40))
    if shape == "circle":
        return (int(w * 0.15), int(h * 0.15), int(w * 0.85), int(h * 0.85))
    if shape == "pair":
        return (int(w * 0.05), 0, int(w * 0.95), h)
    if shape == "frame":
        t = entry.get("thickness", max(6, min(w, h) // 8))
        return (t, 0, w - t, t)
    return (0, 0, w, h)


def paint(entry):
    """The canvas of one image entry {name, w, h, shape, [colour], [caption], [holes], [content], [alpha]}.
    holes are transparent ellipses (cx, cy, rx, ry) such as eye holes in a face; content (x0, y0, x1, y1)
    confines the shape to that part of the frame (both in image pixels, top-left origin); alpha caps the
    opacity of every pixel."""
    w, h = entry["w"], entry["h"]
    if "content" in entry:
        # A small part in a larger transparent frame, as art that must line up with other parts is cut.
        x0, y0, x1, y1 = entry["content"]
        inner = {k: v for k, v in entry.items() if k != "content"}
        inner.update(w=x1 - x0, h=y1 - y0)
        c = Canvas(w, h)
        c.blit(paint(inner), x0, y0)
        return c
    c = Canvas(w, h)
    shape = entry.get("shape", "rect")
    if shape == "glow":
        _glow(c, entry)
        return c
    rgb = tuple(entry.get("colour") or colour_of(entry["name"]))
    p = Painter(c)
    SHAPES[shape](p, w, h, rgb, entry)
    footprint = c.image.getchannel("A")
    label_box = _label_box(entry, w, h)
    holes = entry.get("holes", ())
    if holes:
        # The label goes below the holes so that none of it is cut away.
        below = int(max(cy + ry for _cx, cy, _rx, ry in holes)) + 4
        label_box = (int(w * 0.15), below, int(w * 0.85), max(below + 1, int(h * 0.85)))
    draw = picture_of(entry)
    if draw:
        label_box = draw(p, w, h, rgb, entry, (0, 0, w, h)) or (label_box if draw is _face else None)
    if label_box and shape not in ("dot", "ring"):
        x0, y0, x1, y1 = label_box
        ink = BLACK if shape in ("backdrop", "frame") else _ink(rgb)
        draw_label(c, _label_text(entry), label_box, ink, max_size=max(8, min(40, (y1 - y0) // 2 + 6)))
    # Whatever was drawn, the image keeps its footprint: the outline the game's hit tests see.
    c.image.putalpha(footprint)
    for cx, cy, rx, ry in holes:
        c.clear_ellipse(cx, cy, rx, ry)
    if "alpha" in entry:
        # Overlays (a skin tint, dust, shadows) let what lies below show through.
        c.cap_alpha(entry["alpha"])
    return c


def write(entry, path):
    with open(path, "wb") as f:
        f.write(paint(entry).png())
