"""The program's icon for desktop menus: a smiling face under a star, drawn with Pillow."""

import math

from PIL import Image, ImageDraw

SIZE = 256
SKIN = (255, 214, 186, 255)
HAIR = (122, 62, 40, 255)
PINK = (233, 30, 99, 255)
STAR = (255, 193, 7, 255)
INK = (40, 30, 30, 255)


def _star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return points


def write(path):
    scale = 4  # drawn large and scaled down, so the edges are smooth
    s = SIZE * scale
    image = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    d.rounded_rectangle((0, 0, s - 1, s - 1), radius=s // 6, fill=(252, 228, 236, 255))
    d.ellipse((s * 0.16, s * 0.18, s * 0.84, s * 0.92), fill=HAIR)
    d.ellipse((s * 0.24, s * 0.28, s * 0.76, s * 0.86), fill=SKIN)
    for x in (0.39, 0.61):
        d.ellipse((s * (x - 0.04), s * 0.5, s * (x + 0.04), s * 0.58), fill=INK)
    for x in (0.33, 0.67):
        d.ellipse((s * (x - 0.05), s * 0.62, s * (x + 0.05), s * 0.68), fill=(248, 160, 170, 255))
    d.arc((s * 0.4, s * 0.6, s * 0.6, s * 0.76), start=20, end=160, fill=PINK, width=scale * 6)
    d.polygon(_star(s * 0.5, s * 0.2, s * 0.13, s * 0.055), fill=STAR)
    image.resize((SIZE, SIZE), Image.LANCZOS).save(path)
