"""An RGBA canvas filled span by span (whole row slices, no per-pixel loops for shapes) and a PNG encoder."""

import math
import struct
import zlib

from . import font

CLEAR = (0, 0, 0, 0)


class Canvas:
    def __init__(self, width, height, fill=CLEAR):
        self.width = width
        self.height = height
        row = bytes(fill) * width
        self.rows = [bytearray(row) for _ in range(height)]

    # Spans: every shape is a set of horizontal runs of one colour, written as slices.
    def span(self, y, x0, x1, colour):
        if 0 <= y < self.height:
            x0 = max(0, x0)
            x1 = min(self.width, x1)
            if x1 > x0:
                self.rows[y][x0 * 4:x1 * 4] = bytes(colour) * (x1 - x0)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            self.span(y, x0, x1, colour)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        radius = max(0, min(radius, (x1 - x0) // 2, (y1 - y0) // 2))
        for y in range(max(0, y0), min(self.height, y1)):
            inset = 0
            dy = max(y0 + radius - y - 0.5, y - (y1 - radius) + 0.5, 0)
            if radius and dy > 0:
                inset = radius - int(math.sqrt(max(0.0, radius * radius - dy * dy)) + 0.5)
            self.span(y, x0 + inset, x1 - inset, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        """Filled ellipse centred on (cx, cy), both in pixel-edge coordinates."""
        if rx <= 0 or ry <= 0:
            return
        for y in range(max(0, int(cy - ry)), min(self.height, int(math.ceil(cy + ry)))):
            t = (y + 0.5 - cy) / ry
            if abs(t) >= 1:
                continue
            half = rx * math.sqrt(1 - t * t)
            self.span(y, int(round(cx - half)), int(round(cx + half)), colour)

    def glow(self, colour, power=1.5):
        """A radial fall-off of alpha from the centre: particle textures. Small images only."""
        r, g, b, a = colour
        cx, cy = self.width / 2, self.height / 2
        for y in range(self.height):
            row = self.rows[y]
            for x in range(self.width):
                d = math.hypot((x + 0.5 - cx) / cx, (y + 0.5 - cy) / cy)
                alpha = int(a * max(0.0, 1 - d) ** power)
                row[x * 4:x * 4 + 4] = bytes((r, g, b, alpha))

    def blit(self, other, x, y):
        """Copies another canvas in (no blending): atlas pages."""
        for row_index, row in enumerate(other.rows):
            ty = y + row_index
            if 0 <= ty < self.height:
                x0 = max(0, x)
                x1 = min(self.width, x + other.width)
                if x1 > x0:
                    self.rows[ty][x0 * 4:x1 * 4] = row[(x0 - x) * 4:(x1 - x) * 4]

    def text(self, text, x, y, scale, colour):
        for i, ch in enumerate(text):
            gx = x + i * font.ADVANCE * scale
            for cx, cy in font.cells(ch):
                self.rect(gx + cx * scale, y + cy * scale, gx + (cx + 1) * scale, y + (cy + 1) * scale, colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
                + chunk(b"IEND", b""))


def fit_label(text, width, height, max_scale=4):
    """Lines and scale of the largest label that fits the box, breaking at '_' and ' ' when needed;
    None when even the smallest does not fit."""
    words = _split_words(text)
    for scale in range(max_scale, 0, -1):
        for line_count in range(1, 4):
            lines = _wrap(words, line_count)
            if lines is None:
                continue
            text_h = (len(lines) * (font.HEIGHT + 2) - 2) * scale
            text_w = max(font.text_width(line, scale) for line in lines)
            if text_w <= width - 6 and text_h <= height - 4:
                return lines, scale
    return None


def _split_words(text):
    words, current = [], ""
    for ch in text:
        current += ch
        if ch in "_ ":
            words.append(current)
            current = ""
    if current:
        words.append(current)
    return words


def _wrap(words, line_count):
    """Splits the words into line_count lines of near-equal length (None when there are too few)."""
    if line_count > len(words):
        return None
    total = sum(len(w) for w in words)
    target = total / line_count
    lines, current = [], ""
    for i, word in enumerate(words):
        remaining_words = len(words) - i
        remaining_lines = line_count - len(lines)
        if current and (len(current) + len(word) / 2 > target or remaining_words < remaining_lines):
            if len(lines) < line_count - 1:
                lines.append(current)
                current = ""
        current += word
    lines.append(current)
    return [line.strip() for line in lines] if len(lines) == line_count else None


def draw_label(canvas, text, box, colour, max_scale=4):
    """Centres a label in box (x0, y0, x1, y1); returns whether it fitted."""
    x0, y0, x1, y1 = box
    fitted = fit_label(text, x1 - x0, y1 - y0, max_scale)
    if not fitted:
        return False
    lines, scale = fitted
    line_h = (font.HEIGHT + 2) * scale
    top = y0 + ((y1 - y0) - (len(lines) * line_h - 2 * scale)) // 2
    for i, line in enumerate(lines):
        left = x0 + ((x1 - x0) - font.text_width(line, scale)) // 2
        canvas.text(line, left, top + i * line_h, scale, colour)
    return True
