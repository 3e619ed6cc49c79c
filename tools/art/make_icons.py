#!/usr/bin/env python3
"""Draws the program's icon for desktops and app menus: the sword rising as the spire of a tower,
as in the maker's logo, on a rounded stone tile. Python 3 standard library only; run from anywhere:

    python3 tools/art/make_icons.py        # writes assets/icons/bladespire-<N>.png

One picture in the sizes icon themes look for (16 to 512 pixels square). Each size is drawn on its
own grid at four times the size and averaged down, so the small ones are not blurred copies of the
large one. The output is the same bytes on every run.
"""

import os

from make_logo import GOLD_BOTTOM, GOLD_TOP, STEEL, STEEL_DARK, STONE, STONE_DARK, WINDOW, Canvas, lerp, write_png

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
SS = 4
TILE = (36, 30, 52)
TILE_EDGE = (20, 16, 30)


def rounded_tile(c, n, radius, color_at):
    for y in range(n):
        for x in range(n):
            # Distance outside the rounded corner, if in one.
            dx = max(radius - x - 0.5, x + 0.5 - (n - radius), 0)
            dy = max(radius - y - 0.5, y + 0.5 - (n - radius), 0)
            if dx * dx + dy * dy <= radius * radius:
                c.px[y][x] = color_at(x, y) + (255,)


def draw(size):
    n = size * SS
    c = Canvas(n, n)
    u = n / 64.0  # the icon is designed on a 64-unit grid
    rounded_tile(c, n, 10 * u, lambda x, y: lerp(TILE, TILE_EDGE, y / n))

    cx = n / 2
    # The tower, wide at its foot, with battlements and two rows of lit windows.
    base_y, top_y = 58 * u, 30 * u
    half_base, half_top = 15 * u, 10 * u

    def stone(x, y):
        return STONE if ((int(x // (4 * u)) + int(y // (3 * u))) % 2) else STONE_DARK

    c.polygon([(cx - half_base, base_y), (cx - half_top, top_y), (cx + half_top, top_y), (cx + half_base, base_y)], stone)
    for i in (-1, 0, 1):
        c.rect(cx + i * 7 * u - 2 * u, top_y - 4 * u, cx + i * 7 * u + 2 * u, top_y, STONE)
    for wy in (37, 47):
        c.rect(cx - 6 * u, wy * u, cx - 2 * u, (wy + 6) * u, WINDOW)
        c.rect(cx + 2 * u, wy * u, cx + 6 * u, (wy + 6) * u, WINDOW)

    # The sword as the spire: blade, then the gold guard resting on the battlements.
    tip_y, guard_y = 5 * u, 28 * u
    blade = 4.5 * u
    c.polygon([(cx, tip_y), (cx + blade, tip_y + 7 * u), (cx + blade, guard_y), (cx - blade, guard_y),
               (cx - blade, tip_y + 7 * u)], lambda x, y: STEEL if x < cx else STEEL_DARK)

    def gold(x, y):
        return lerp(GOLD_TOP, GOLD_BOTTOM, min(1.0, max(0.0, (y - guard_y + 3 * u) / (5.0 * u))))

    c.polygon([(cx - 16 * u, guard_y - 3 * u), (cx + 16 * u, guard_y - 3 * u), (cx + 13 * u, guard_y + 1.5 * u),
               (cx - 13 * u, guard_y + 1.5 * u)], gold)
    return c.halved(SS)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "assets", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        path = os.path.join(out, "bladespire-%d.png" % size)
        write_png(path, draw(size))
        print("wrote", os.path.relpath(path, root))


if __name__ == "__main__":
    main()
