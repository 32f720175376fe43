"""Drawing with Pillow: anti-aliased shapes (drawn at a higher resolution and scaled down) and labels in
DejaVu Sans that fit their box, so pictures stay smooth and readable at every size."""

import io

from PIL import Image, ImageDraw, ImageFont

CLEAR = (0, 0, 0, 0)
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SUPERSAMPLE = 3
MIN_FONT, MAX_FONT = 8, 72


class Canvas:
    """An RGBA picture of width x height pixels, origin top left."""

    def __init__(self, width, height, fill=CLEAR):
        self.width = width
        self.height = height
        self.image = Image.new("RGBA", (width, height), fill)

    def blit(self, other, x, y):
        """Copies another canvas in, replacing what is below (atlas pages, parts of a larger frame)."""
        self.image.paste(other.image, (x, y))

    def compose(self, layer):
        """Lays an RGBA image of the canvas's size over it."""
        self.image = Image.alpha_composite(self.image, layer)

    def clear_ellipse(self, cx, cy, rx, ry):
        """A transparent hole with a smooth edge."""
        hole = smooth_mask(self.width, self.height, lambda d, s: d.ellipse(
            ((cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s), fill=255))
        alpha = self.image.getchannel("A")
        alpha.paste(0, mask=hole)
        self.image.putalpha(alpha)

    def cap_alpha(self, cap):
        alpha = self.image.getchannel("A").point(lambda v: min(v, cap))
        self.image.putalpha(alpha)

    def png(self):
        out = io.BytesIO()
        self.image.save(out, "PNG", optimize=False, compress_level=6)
        return out.getvalue()


def smooth_mask(width, height, draw):
    """An 8-bit mask of width x height: `draw(ImageDraw, scale)` paints it at SUPERSAMPLE times the size,
    and the result is scaled down so its edges are anti-aliased."""
    s = SUPERSAMPLE if width * height <= 600 * 600 else 2
    big = Image.new("L", (width * s, height * s), 0)
    draw(ImageDraw.Draw(big), s)
    return big.resize((width, height), Image.LANCZOS)


class Painter:
    """Shapes in one colour each, anti-aliased, onto a canvas; coordinates in pixels of the canvas."""

    def __init__(self, canvas):
        self.canvas = canvas

    def shape(self, colour, draw):
        mask = smooth_mask(self.canvas.width, self.canvas.height, draw)
        layer = Image.new("RGBA", self.canvas.image.size, colour)
        if len(colour) == 4 and colour[3] < 255:
            mask = mask.point(lambda v: v * colour[3] // 255)
        layer.putalpha(mask)
        self.canvas.compose(layer)

    def ellipse(self, box, colour):
        self.shape(colour, lambda d, s: d.ellipse(_scaled(box, s), fill=255))

    def rounded(self, box, radius, colour):
        self.shape(colour, lambda d, s: d.rounded_rectangle(_scaled(box, s), radius=radius * s, fill=255))

    def polygon(self, points, colour):
        self.shape(colour, lambda d, s: d.polygon([(x * s, y * s) for x, y in points], fill=255))

    def arc(self, box, start, end, width, colour):
        self.shape(colour, lambda d, s: d.arc(_scaled(box, s), start, end, fill=255, width=max(1, int(width * s))))

    def line(self, points, width, colour):
        self.shape(colour, lambda d, s: d.line([(x * s, y * s) for x, y in points], fill=255,
                                               width=max(1, int(width * s)), joint="curve"))

    def rect(self, box, colour):
        """Straight edges need no smoothing."""
        ImageDraw.Draw(self.canvas.image).rectangle(tuple(int(round(v)) for v in box), fill=colour)


def _scaled(box, s):
    return tuple(v * s for v in box)


_fonts = {}


def _font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(LABEL_FONT, size)
    return _fonts[size]


def _lines(text, count):
    """The text split at '_' and ' ' into `count` lines of near-equal length, or None."""
    words = text.replace("_", "_ ").split()
    if count > len(words):
        return None
    target = sum(len(w) for w in words) / count
    lines, current = [], ""
    for i, word in enumerate(words):
        if current and len(lines) < count - 1 and (len(current) + len(word) / 2 > target
                                                   or len(words) - i < count - len(lines)):
            lines.append(current)
            current = ""
        current += ("" if not current or current.endswith("_") else " ") + word
    lines.append(current)
    return lines if len(lines) == count else None


def fit_label(text, width, height, max_size=MAX_FONT):
    """The lines and font size of the largest label that fits the box; None when none does."""
    probe = ImageDraw.Draw(Image.new("L", (1, 1)))
    best = None
    for count in (1, 2, 3):
        lines = _lines(text, count)
        if not lines:
            continue
        low, high = MIN_FONT, max_size
        while low <= high:
            size = (low + high) // 2
            x0, y0, x1, y1 = probe.multiline_textbbox((0, 0), "\n".join(lines), font=_font(size), spacing=size // 6,
                                                      align="center", stroke_width=max(1, size // 14))
            if x1 - x0 <= width - 6 and y1 - y0 <= height - 4:
                if not best or size > best[1]:
                    best = (lines, size)
                low = size + 1
            else:
                high = size - 1
    return best


def draw_label(canvas, text, box, colour, outline=None, max_size=MAX_FONT):
    """Centres a label in box (x0, y0, x1, y1) with a thin outline for contrast; whether it fitted."""
    x0, y0, x1, y1 = box
    fitted = fit_label(text, x1 - x0, y1 - y0, max_size)
    if not fitted:
        return False
    lines, size = fitted
    draw = ImageDraw.Draw(canvas.image)
    if outline is None:
        outline = (255, 255, 255, 255) if sum(colour[:3]) < 380 else (30, 30, 30, 255)
    draw.multiline_text(((x0 + x1) / 2, (y0 + y1) / 2), "\n".join(lines), font=_font(size), fill=colour,
                        anchor="mm", align="center", spacing=size // 6, stroke_width=max(1, size // 14),
                        stroke_fill=outline)
    return True
