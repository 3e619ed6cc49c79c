#!/usr/bin/env python3
"""Draws the maker's logo shown by the start-up scene: a sword rising as the spire of a tower,
over the name in square gold letters. Python 3 standard library only; run from anywhere:

    python3 tools/art/make_logo.py            # writes assets/sprites/logo_maker.png

The picture is drawn with hard edges at twice the size and halved, which smooths every edge
without an image library. The output is the same bytes on every run.
"""

import os
import struct
import zlib

W, H = 560, 350          # the shipped size, pixels
SS = 2                   # drawn at this multiple, then averaged down

# 5 x 7 letters, '#' filled; square strokes read well small and suit the pixel-art game.
GLYPHS = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "I": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    " ": ["     "] * 7,
}

GOLD_TOP = (255, 226, 130)
GOLD_BOTTOM = (201, 128, 38)
STEEL = (214, 224, 236)
STEEL_DARK = (120, 134, 156)
STONE = (88, 80, 110)
STONE_DARK = (52, 46, 70)
WINDOW = (255, 180, 70)
SILVER = (170, 176, 196)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            row = self.px[y]
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                row[x] = color if len(color) == 4 else color + (255,)

    def polygon(self, points, color_at):
        """Fills a convex polygon; color_at(x, y) gives each pixel's colour."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            n = len(points)
            for i in range(n):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            if len(xs) < 2:
                continue
            for x in range(max(0, int(min(xs) + 0.5)), min(self.w, int(max(xs) + 0.5))):
                c = color_at(x, y)
                self.px[y][x] = c if len(c) == 4 else c + (255,)

    def text(self, s, x, y, cell, gap, color_at):
        for ch in s:
            g = GLYPHS[ch]
            for gy, line in enumerate(g):
                for gx, mark in enumerate(line):
                    if mark == "#":
                        x0, y0 = x + gx * cell, y + gy * cell
                        for py in range(y0, y0 + cell):
                            for pxx in range(x0, x0 + cell):
                                if 0 <= pxx < self.w and 0 <= py < self.h:
                                    c = color_at(pxx, py)
                                    self.px[py][pxx] = c + (255,)
            x += 5 * cell + gap

    def halved(self, k):
        out = Canvas(self.w // k, self.h // k)
        for y in range(out.h):
            for x in range(out.w):
                r = g = b = a = 0
                for dy in range(k):
                    row = self.px[y * k + dy]
                    for dx in range(k):
                        pr, pg, pb, pa = row[x * k + dx]
                        r += pr * pa
                        g += pg * pa
                        b += pb * pa
                        a += pa
                # Colour weighted by coverage, so edges fade out rather than darken.
                out.px[y][x] = (r // a, g // a, b // a, a // (k * k)) if a else (0, 0, 0, 0)
        return out


def text_width(s, cell, gap):
    return len(s) * 5 * cell + (len(s) - 1) * gap


def draw():
    c = Canvas(W * SS, H * SS)
    s = SS
    cx = W * s // 2

    # The tower: a tapering stone body with lit windows, standing on the name.
    base_y, top_y = 208 * s, 70 * s
    half_base, half_top = 34 * s, 20 * s
    def stone(x, y):
        shade = ((x // (8 * s)) + (y // (6 * s))) % 2
        return STONE if shade else STONE_DARK
    c.polygon([(cx - half_base, base_y), (cx - half_top, top_y), (cx + half_top, top_y), (cx + half_base, base_y)], stone)
    # Battlements.
    for i in range(-2, 3):
        c.rect(cx + i * 9 * s - 3 * s, top_y - 7 * s, cx + i * 9 * s + 3 * s, top_y, STONE)
    for wy in (100, 136, 172):
        c.rect(cx - 12 * s, wy * s, cx - 5 * s, (wy + 12) * s, WINDOW)
        c.rect(cx + 5 * s, wy * s, cx + 12 * s, (wy + 12) * s, WINDOW)

    # The sword rising from the tower as its spire: blade, guard, grip, pommel.
    tip_y, guard_y = 8 * s, 70 * s
    blade = 9 * s
    def steel(x, y):
        return STEEL if x < cx else STEEL_DARK
    c.polygon([(cx, tip_y), (cx + blade, tip_y + 18 * s), (cx + blade, guard_y - 4 * s),
               (cx - blade, guard_y - 4 * s), (cx - blade, tip_y + 18 * s)], steel)
    c.rect(cx - 1 * s, tip_y + 16 * s, cx + 1 * s, guard_y - 6 * s, (250, 252, 255))  # fuller highlight
    def gold(x, y):
        return lerp(GOLD_TOP, GOLD_BOTTOM, min(1.0, max(0.0, (y - guard_y + 6 * s) / (10.0 * s))))
    c.polygon([(cx - 34 * s, guard_y - 6 * s), (cx + 34 * s, guard_y - 6 * s), (cx + 28 * s, guard_y + 2 * s),
               (cx - 28 * s, guard_y + 2 * s)], gold)

    # The name, in gold with a dark drop shadow, and the studio line beneath it.
    name, cell, gap = "BLADESPIRE", 8 * s, 3 * s
    tw = text_width(name, cell, gap)
    tx, ty = cx - tw // 2, 226 * s
    c.text(name, tx + 2 * s, ty + 3 * s, cell, gap, lambda x, y: (24, 16, 30))
    c.text(name, tx, ty, cell, gap, lambda x, y: lerp(GOLD_TOP, GOLD_BOTTOM, (y - ty) / (7.0 * cell)))
    sub, scell, sgap = "STUDIO", 3 * s, 9 * s
    sw = text_width(sub, scell, sgap)
    sy = ty + 7 * cell + 16 * s
    c.rect(cx - sw // 2 - 40 * s, sy + 10 * s, cx - sw // 2 - 12 * s, sy + 11 * s, SILVER)
    c.rect(cx + sw // 2 + 12 * s, sy + 10 * s, cx + sw // 2 + 40 * s, sy + 11 * s, SILVER)
    c.text(sub, cx - sw // 2, sy, scell, sgap, lambda x, y: SILVER)
    return c.halved(SS)


def write_png(path, canvas):
    raw = bytearray()
    for row in canvas.px:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "assets", "sprites", "logo_maker.png")
    write_png(out, draw())
    print("wrote", os.path.relpath(out, root))


if __name__ == "__main__":
    main()
