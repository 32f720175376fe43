"""Paints one placeholder image: a shape of the image's size in a readable colour, labelled with its name."""

import zlib

from .canvas import CLEAR, Canvas, draw_label

# Mid-saturated colours that stay readable under black or white text.
PALETTE = [
    (231, 76, 60), (230, 126, 34), (241, 196, 15), (46, 204, 113), (26, 188, 156), (52, 152, 219),
    (155, 89, 182), (233, 30, 99), (0, 150, 136), (121, 85, 72), (96, 125, 139), (205, 220, 57),
    (255, 152, 0), (63, 81, 181), (139, 195, 74), (0, 188, 212),
]
WHITE = (255, 255, 255, 255)
BLACK = (20, 20, 20, 255)


def colour_of(name):
    return PALETTE[zlib.crc32(name.encode()) % len(PALETTE)]


def _opaque(rgb, alpha=255):
    return (rgb[0], rgb[1], rgb[2], alpha)


def _darker(rgb, f=0.6):
    return tuple(int(c * f) for c in rgb)


def _lighter(rgb, f=0.6):
    return tuple(int(c + (255 - c) * f) for c in rgb)


def _ink(rgb):
    luminance = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]
    return BLACK if luminance > 140 else WHITE


def _label_text(entry):
    name = entry["name"]
    stem = name[:-4] if name.lower().endswith(".png") else name
    return stem + (" " + entry["caption"] if entry.get("caption") else "")


def _backdrop(c, entry, rgb):
    w, h = c.width, c.height
    base = _lighter(rgb, 0.65)
    grid = _opaque(_lighter(rgb, 0.45))
    c.rect(0, 0, w, h, _opaque(base))
    for x in range(0, w, 128):
        c.rect(x, 0, x + 2, h, grid)
    for y in range(0, h, 128):
        c.rect(0, y, w, y + 2, grid)
    edge = _opaque(_darker(rgb))
    c.rect(0, 0, w, 4, edge)
    c.rect(0, h - 4, w, h, edge)
    c.rect(0, 0, 4, h, edge)
    c.rect(w - 4, 0, w, h, edge)
    draw_label(c, _label_text(entry), (0, 16, w, 16 + min(h // 4, 80)), BLACK)


def _rect(c, entry, rgb):
    w, h = c.width, c.height
    r = min(w, h) // 8
    border = max(1, min(w, h) // 30)
    c.rounded_rect(0, 0, w, h, r, _opaque(_darker(rgb)))
    c.rounded_rect(border, border, w - border, h - border, max(0, r - border), _opaque(rgb))
    draw_label(c, _label_text(entry), entry.get("label_box", (0, 0, w, h)), _ink(rgb))


def _circle(c, entry, rgb):
    w, h = c.width, c.height
    border = max(1, min(w, h) // 30)
    c.ellipse(w / 2, h / 2, w / 2, h / 2, _opaque(_darker(rgb)))
    c.ellipse(w / 2, h / 2, w / 2 - border, h / 2 - border, _opaque(rgb))
    # The label stays inside the inscribed rectangle so it never spills into the transparent corners.
    inscribed = (int(w * 0.15), int(h * 0.15), int(w * 0.85), int(h * 0.85))
    draw_label(c, _label_text(entry), entry.get("label_box", inscribed), _ink(rgb))


def _ring(c, entry, rgb):
    w, h = c.width, c.height
    t = max(4, min(w, h) // 10)
    c.ellipse(w / 2, h / 2, w / 2, h / 2, _opaque(rgb))
    c.ellipse(w / 2, h / 2, w / 2 - t, h / 2 - t, CLEAR)
    draw_label(c, _label_text(entry), (t + 4, t + 4, w - t - 4, h - t - 4), _opaque(_darker(rgb)))


def _frame(c, entry, rgb):
    """A thick border around a transparent middle (open at the bottom when asked): hair around a face,
    a window over a room."""
    w, h = c.width, c.height
    t = entry.get("thickness", max(6, min(w, h) // 8))
    c.rect(0, 0, w, h, _opaque(rgb))
    c.rect(t, t, w - t, h if entry.get("open_bottom") else h - t, CLEAR)
    if not draw_label(c, _label_text(entry), (t, 0, w - t, t), _ink(rgb)):
        draw_label(c, _label_text(entry), (t, t, w - t, h - t), _opaque(_darker(rgb)))


def _pair(c, entry, rgb):
    """Two matching blobs side by side: eyes, cheeks, earrings, lashes. spread is each blob's distance
    from the middle and blob its half-width, both as fractions of the width."""
    w, h = c.width, c.height
    spread, blob = entry.get("spread", 0.3), entry.get("blob", 0.15)
    rx, ry = w * blob, h / 2
    for cx in (w * (0.5 - spread), w * (0.5 + spread)):
        c.ellipse(cx, h / 2, rx, ry, _opaque(_darker(rgb)))
        c.ellipse(cx, h / 2, rx - 2, ry - 2, _opaque(rgb))
    c.rect(int(w * 0.35), int(h * 0.45), int(w * 0.65), int(h * 0.55) + 1, _opaque(_darker(rgb)))
    draw_label(c, _label_text(entry), (int(w * 0.05), 0, int(w * 0.95), h), _ink(rgb), max_scale=2)


def _veil(c, entry, rgb):
    """A translucent sheet that covers what lies below without hiding it."""
    w, h = c.width, c.height
    c.rect(0, 0, w, h, (30, 30, 40, 150))
    edge = _opaque(rgb)
    c.rect(0, 0, w, 3, edge)
    c.rect(0, h - 3, w, h, edge)
    c.rect(0, 0, 3, h, edge)
    c.rect(w - 3, 0, w, h, edge)
    draw_label(c, _label_text(entry), (0, 8, w, 8 + min(h // 6, 40)), WHITE)


def _glow(c, entry, rgb):
    c.glow(WHITE, entry.get("power", 1.5))


def _dot(c, entry, rgb):
    """A solid white disc: a brush stamp, where only the alpha counts."""
    c.ellipse(c.width / 2, c.height / 2, c.width / 2, c.height / 2, WHITE)


SHAPES = {
    "backdrop": _backdrop, "rect": _rect, "circle": _circle, "ring": _ring, "frame": _frame,
    "pair": _pair, "veil": _veil, "glow": _glow, "dot": _dot,
}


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
    rgb = tuple(entry.get("colour") or colour_of(entry["name"]))
    holes = entry.get("holes", ())
    if holes:
        # The label goes below the holes so that none of it is cut away.
        below = int(max(cy + ry for _cx, cy, _rx, ry in holes)) + 4
        entry = dict(entry, label_box=(int(w * 0.15), below, int(w * 0.85), max(below + 1, int(h * 0.85))))
    SHAPES[entry.get("shape", "rect")](c, entry, rgb)
    for cx, cy, rx, ry in holes:
        c.ellipse(cx, cy, rx, ry, CLEAR)
    if "alpha" in entry:
        # Overlays (a skin tint, dust, shadows) let what lies below show through.
        cap = entry["alpha"]
        for row in c.rows:
            row[3::4] = bytes(min(v, cap) for v in row[3::4])
    return c


def write(entry, path):
    with open(path, "wb") as f:
        f.write(paint(entry).png())
