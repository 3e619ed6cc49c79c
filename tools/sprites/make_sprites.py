#!/usr/bin/env python3
"""Draws every sprite of Bladespire procedurally and writes them to assets/sprites/.

Only the Python standard library is used (PNG encoding with zlib and struct), so the art can
be rebuilt on any machine with a stock Python 3. All variation comes from a fixed integer hash,
never from a random generator, so two runs write byte-identical files.

Usage:
    python3 tools/sprites/make_sprites.py [--out DIR] [--sheet FILE.png]

--sheet writes a 4x contact sheet of every sprite for review (not meant to be committed).
"""

import argparse
import json
import math
import os
import struct
import zlib

PPU = 16                 # pixels per world unit for every world sprite
ROOM_W_PX = 360          # 22.5 units: the 8.72-unit view of a 9:16 screen plus the camera's sideways travel
ROOM_H_PX = 372          # 23.25 units
SIDE_WALL_PX = 16        # 1 unit
TOP_WALL_PX = 32         # 2 units: 14 px of wall top + 18 px of lit front face
BOTTOM_WALL_PX = 16      # 1 unit: only the wall's top is seen from above
DOOR_W_PX = 48           # 3 units
TORCH_X_PX = (56, 116, 228, 288)  # left edges of the torches on the top wall's face, two in every view
TOP_FACE_Y = 14          # first row of the top wall's front face

# ---------------------------------------------------------------------------------------------
# Palette. Everything is drawn from these named colours so the look stays coherent; ramps run
# from dark to light.
# ---------------------------------------------------------------------------------------------
PAL = {
    'ink': (18, 13, 24),           # outline of every silhouette
    'void': (9, 7, 13),
    'stone0': (28, 26, 38), 'stone1': (38, 36, 51), 'stone2': (51, 49, 64),
    'stone3': (66, 64, 81), 'stone4': (88, 86, 104),
    'wall0': (34, 29, 45), 'wall1': (50, 43, 64), 'wall2': (68, 60, 86),
    'wall3': (92, 83, 114), 'wall4': (122, 112, 146),
    'moss0': (38, 56, 44), 'moss1': (58, 84, 58),
    'fire0': (178, 56, 30), 'fire1': (240, 128, 48), 'fire2': (255, 200, 84),
    'fire3': (255, 244, 190),
    'skin0': (150, 92, 70), 'skin1': (206, 142, 108), 'skin2': (240, 186, 148),
    'hair0': (96, 52, 28), 'hair1': (154, 92, 42), 'hair2': (206, 140, 62),
    'tunic0': (26, 46, 96), 'tunic1': (42, 82, 156), 'tunic2': (72, 128, 206),
    'cape0': (100, 20, 40), 'cape1': (156, 36, 52), 'cape2': (204, 62, 66),
    'leather0': (58, 36, 26), 'leather1': (96, 62, 38), 'leather2': (138, 94, 56),
    'ghost0': (84, 112, 170), 'ghost1': (140, 178, 224), 'ghost2': (200, 226, 250),
    'ghost3': (240, 250, 255),
    'bat0': (52, 32, 68), 'bat1': (86, 56, 110), 'bat2': (124, 88, 152), 'bat3': (168, 132, 194),
    'bone0': (120, 110, 90), 'bone1': (178, 168, 140), 'bone2': (226, 218, 194),
    'bone3': (250, 246, 230),
    'red0': (110, 16, 34), 'red1': (176, 28, 48), 'red2': (228, 56, 62), 'red3': (255, 128, 120),
    'gold0': (122, 66, 22), 'gold1': (190, 118, 28), 'gold2': (240, 178, 46),
    'gold3': (255, 226, 104), 'gold4': (255, 248, 200),
    'steel0': (70, 78, 98), 'steel1': (116, 126, 146), 'steel2': (168, 178, 196),
    'steel3': (214, 222, 234), 'steel4': (248, 250, 255),
    'iron0': (34, 34, 42), 'iron1': (54, 56, 66), 'iron2': (82, 86, 98),
    'rust0': (90, 46, 28), 'rust1': (140, 76, 40), 'rust2': (178, 112, 64),
    'bronze0': (106, 62, 30), 'bronze1': (164, 104, 48), 'bronze2': (212, 150, 80),
    'bronze3': (240, 196, 130),
    'green0': (18, 88, 56), 'green1': (36, 150, 86), 'green2': (84, 210, 120),
    'green3': (180, 255, 196),
    'ice0': (40, 110, 170), 'ice1': (92, 176, 226), 'ice2': (160, 226, 250),
    'ice3': (230, 252, 255),
    'violet0': (58, 24, 96), 'violet1': (104, 48, 160), 'violet2': (160, 92, 220),
    'violet3': (214, 168, 255),
    'obsid0': (20, 16, 30), 'obsid1': (38, 32, 54), 'obsid2': (62, 54, 84),
    'blue0': (24, 60, 150), 'blue1': (50, 116, 230), 'blue2': (120, 180, 255),
    'white': (255, 255, 255), 'grey0': (120, 120, 132), 'grey1': (190, 190, 200),
}

# Light comes from the top-left of the screen and slightly towards the viewer.
_L = (-0.55, -0.65, 0.52)
_ln = math.sqrt(sum(v * v for v in _L))
LIGHT = tuple(v / _ln for v in _L)


def col(name, a=255):
    r, g, b = PAL[name]
    return (r, g, b, a)


def ramp(prefix, n, a=255):
    return [col('%s%d' % (prefix, i), a) for i in range(n)]


def hash2(x, y, seed=0):
    """Deterministic integer hash in [0, 1) so the floor's variation is identical every run."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return (h & 0xFFFFFF) / float(0x1000000)


# ---------------------------------------------------------------------------------------------
# A tiny RGBA canvas.
# ---------------------------------------------------------------------------------------------
class Img:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0, 0, 0, 0)] * (w * h)

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return (0, 0, 0, 0)

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def blend(self, x, y, c):
        """Source-over, so translucent glows and shadows sit on what is already drawn."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        sr, sg, sb, sa = c
        dr, dg, db, da = self.px[y * self.w + x]
        a = sa / 255.0
        oa = a + da / 255.0 * (1 - a)
        if oa <= 0:
            self.px[y * self.w + x] = (0, 0, 0, 0)
            return
        def mix(s, d):
            return int(round((s * a + d * (da / 255.0) * (1 - a)) / oa))
        self.px[y * self.w + x] = (mix(sr, dr), mix(sg, dg), mix(sb, db), int(round(oa * 255)))

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, paint):
        """Fills pixels whose centre lies inside; paint is a colour or f(x, y, nx, ny)."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                nx = (x + 0.5 - cx) / rx
                ny = (y + 0.5 - cy) / ry
                if nx * nx + ny * ny <= 1.0:
                    self.set(x, y, paint(x, y, nx, ny) if callable(paint) else paint)

    def poly(self, pts, paint):
        """Even-odd scanline fill sampled at pixel centres."""
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            sy = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.set(x, y, paint(x, y) if callable(paint) else paint)

    def line(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def outline(self, c=None, diagonal=False):
        """A 1-px dark rim outside the silhouette keeps sprites readable on the dark floor."""
        c = c or col('ink')
        src = list(self.px)
        nbrs = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nbrs += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if src[y * self.w + x][3] != 0:
                    continue
                for dx, dy in nbrs:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < self.w and 0 <= yy < self.h and src[yy * self.w + xx][3] >= 96:
                        self.px[y * self.w + x] = c
                        break

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y * other.w + x]
                if c[3]:
                    self.blend(x + ox, y + oy, c)

    def flip_x(self):
        o = Img(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                o.px[y * self.w + x] = self.px[y * self.w + (self.w - 1 - x)]
        return o

    def rot90(self):
        """Clockwise quarter turn: exact, unlike free rotation, so the pixels stay crisp."""
        o = Img(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                o.set(self.h - 1 - y, x, self.px[y * self.w + x])
        return o

    def scaled(self, k):
        o = Img(self.w * k, self.h * k)
        for y in range(o.h):
            for x in range(o.w):
                o.px[y * o.w + x] = self.px[(y // k) * self.w + (x // k)]
        return o


def shade(rmp, nx, ny, bias=0.0):
    """Picks a ramp entry from a sphere-like normal lit by LIGHT (posterised, no dithering)."""
    nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
    i = nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2] + bias
    k = (i + 0.35) / 1.25
    k = max(0.0, min(0.999, k))
    return rmp[int(k * len(rmp))]


def shader(rmp, bias=0.0):
    return lambda x, y, nx, ny: shade(rmp, nx, ny, bias)


# ---------------------------------------------------------------------------------------------
# PNG output: indexed colour with a tRNS chunk keeps the files tiny; falls back to RGBA when a
# sprite has more than 256 distinct colours.
# ---------------------------------------------------------------------------------------------
def _chunk(tag, data):
    c = struct.pack('>I', len(data)) + tag + data
    return c + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)


def png_bytes(img):
    colours = {}
    for c in img.px:
        if c[3] == 0:
            c = (0, 0, 0, 0)
        if c not in colours:
            colours[c] = len(colours)
    sig = b'\x89PNG\r\n\x1a\n'
    if len(colours) <= 256:
        raw = bytearray()
        for y in range(img.h):
            raw.append(0)
            for x in range(img.w):
                c = img.px[y * img.w + x]
                raw.append(colours[c if c[3] else (0, 0, 0, 0)])
        order = sorted(colours.items(), key=lambda kv: kv[1])
        plte = b''.join(struct.pack('BBB', *c[:3]) for c, _ in order)
        trns = bytes(c[3] for c, _ in order)
        # tRNS may stop after the last non-opaque entry.
        while trns and trns[-1] == 255:
            trns = trns[:-1]
        out = sig + _chunk(b'IHDR', struct.pack('>IIBBBBB', img.w, img.h, 8, 3, 0, 0, 0))
        out += _chunk(b'PLTE', plte)
        if trns:
            out += _chunk(b'tRNS', trns)
    else:
        raw = bytearray()
        for y in range(img.h):
            raw.append(0)
            for x in range(img.w):
                raw.extend(img.px[y * img.w + x])
        out = sig + _chunk(b'IHDR', struct.pack('>IIBBBBB', img.w, img.h, 8, 6, 0, 0, 0))
    out += _chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    out += _chunk(b'IEND', b'')
    return out


# ---------------------------------------------------------------------------------------------
# Registry of outputs, turned into sprites.json.
# ---------------------------------------------------------------------------------------------
class Atlas:
    def __init__(self):
        self.sprites = []       # (name, img, meta)
        self.animations = []

    def add(self, name, img, pivot=(0.5, 0.5), group='', facing=None, ui=False, note=None,
            **extra):
        meta = {'name': name, 'file': name + '.png', 'group': group,
                'size': [img.w, img.h],
                'pivot': [round(pivot[0], 4), round(pivot[1], 4)],
                'pivot_px': [round(pivot[0] * img.w, 2), round((1 - pivot[1]) * img.h, 2)],
                'pixels_per_unit': PPU,
                'size_units': [round(img.w / PPU, 4), round(img.h / PPU, 4)]}
        if ui:
            meta['ui'] = True
        if facing:
            meta['facing'] = facing
        if note:
            meta['note'] = note
        meta.update(extra)
        self.sprites.append((name, img, meta))

    def anim(self, name, frames, durations, loop=True, note=None):
        if not isinstance(durations, (list, tuple)):
            durations = [durations] * len(frames)
        a = {'name': name, 'loop': loop,
             'frames': [{'sprite': f, 'duration': d} for f, d in zip(frames, durations)]}
        if note:
            a['note'] = note
        self.animations.append(a)


# ---------------------------------------------------------------------------------------------
# Hero: seen from above, facing up (the game rotates it towards its heading).
# ---------------------------------------------------------------------------------------------
HERO = 24
HERO_HAND = (18.5, 9.5)   # right hand, pixels from top-left; the sword's grip goes here


def draw_hero(step):
    """step in -1..1: how far the left foot is ahead (the right foot mirrors it)."""
    im = Img(HERO, HERO)
    cx = 12
    foot = step * 5.0
    boots = ramp('iron', 3)
    # Feet first: the striding tips show in front of and behind the shoulders.
    im.ellipse(cx - 3.5, 12.5 - foot, 1.8, 2.6, shader(boots))
    im.ellipse(cx + 3.5, 12.5 + foot, 1.8, 2.6, shader(boots))
    # A short cape trails behind and sways against the stride.
    sway = -step * 1.5
    cape = ramp('cape', 3)
    im.poly([(cx - 3.5, 13), (cx + 3.5, 13), (cx + 4.0 + sway, 19.5), (cx + 1.5 + sway, 20.5),
             (cx - 1.5 + sway, 20), (cx - 4.0 + sway, 19.5)],
            lambda x, y: cape[2] if x < cx - 2 + sway else (cape[1] if x < cx + 2 + sway
                                                                else cape[0]))
    im.line(cx + 1 + sway, 16, cx + 1 + sway, 19, cape[0])
    # Left arm swings against the left foot; the right arm stays forward to hold the sword.
    arm = step * 2.5
    tunic = ramp('tunic', 3)
    im.ellipse(cx - 6.2, 12.6 + arm, 1.7, 2.4, shader(tunic))
    im.ellipse(cx - 6.4, 14.6 + arm, 1.4, 1.3, shader(ramp('skin', 3)))
    im.ellipse(HERO_HAND[0] - 0.6, HERO_HAND[1] + 2.2, 1.7, 2.4, shader(tunic))
    im.ellipse(HERO_HAND[0], HERO_HAND[1], 1.5, 1.5, shader(ramp('skin', 3)))
    # Shoulders with a belt across the back.
    im.ellipse(cx, 12.6, 5.6, 3.6, shader(tunic))
    im.set(cx - 4, 12, tunic[2])
    im.rect(cx - 3, 15, cx + 3, 15, col('leather1'))
    im.set(cx, 15, col('gold2'))
    # Head from behind and above: hair over the crown, a strip of face and ears at the front.
    skin = ramp('skin', 3)
    hair = ramp('hair', 3)
    def head(x, y, nx, ny):
        if ny < -0.6:
            return shade(skin, nx, ny)
        return shade(hair, nx, ny, 0.1)
    im.ellipse(cx, 11.0, 3.7, 3.9, head)
    im.set(cx - 4, 11, skin[1])                  # ears
    im.set(cx + 3, 11, skin[0])
    im.outline()
    return im


# ---------------------------------------------------------------------------------------------
# Swords: one per shop item, blade pointing up, grip at the pivot.
# ---------------------------------------------------------------------------------------------
SWORD_W, SWORD_H = 16, 36
SWORD_GRIP_Y = 30         # pixel row of the hand; the pivot


def _profile(kind, t):
    """Left and right edge of a blade (pixels from its axis) at t: 0 at the tip, 1 at the guard."""
    def sym(hw, off=0.0):
        return (off - hw, off + hw)
    if kind == 'straight':
        return sym(min(1.0, t * 5) * 1.6)
    if kind == 'short':
        return sym(min(1.0, t * 4) * 1.7)
    if kind == 'broad':
        return sym(min(1.0, t * 3.5) * 2.6)
    if kind == 'leaf':
        return sym(0.7 + 2.1 * math.sin(math.pi * min(0.97, t) ** 0.75))
    if kind == 'thin':
        return sym(min(1.0, t * 6) * 0.9)
    if kind == 'curved':
        return sym(min(1.0, t * 3) * 1.9 + (1 - t) * 0.4, 2.6 * (1 - t) ** 2)
    if kind == 'serrated':
        tooth = 0.9 if (int(t * 26) % 2 == 0 and t > 0.12) else 0.0
        return sym(min(1.0, t * 5) * 1.8 + tooth)
    if kind == 'cleaver':
        # Straight spine on the left, a wide edge on the right cut off at a slant at the top.
        return (-1.6, -1.6 + 5.2 * min(1.0, 0.25 + t / 0.25))
    if kind == 'crystal':
        # A chain of faceted crystals growing from the guard.
        return sym(0.5 + 1.9 * abs(math.sin(t * math.pi * 2.5)) * min(1.0, 0.4 + t))
    if kind == 'wavy':
        return sym(min(1.0, t * 5) * 1.5, 1.2 * math.sin(t * 17))
    if kind == 'flame':
        return sym(min(1.0, t * 2.5) * 2.0 + 0.9 * math.sin(t * 22) * t, 0.7 * math.sin(t * 9))
    if kind == 'great':
        return sym(min(1.0, t * 3) * 3.0 - 0.6 * t)
    if kind == 'icicle':
        barb = 1.0 if int(t * 11) % 3 == 0 and t > 0.2 else 0.0
        return sym(0.3 + 2.0 * t + barb)
    raise ValueError(kind)


def draw_sword(blade, blade_kind, guard, grip, pommel, length=24, guard_w=5, glow=None,
               gem=None, fuller=True):
    im = Img(SWORD_W, SWORD_H)
    cx = SWORD_W / 2.0
    top = SWORD_GRIP_Y - 3 - length
    if glow:
        # Soft halo first: legendary blades read at a glance from across the room.
        for y in range(SWORD_H):
            for x in range(SWORD_W):
                t = (y + 0.5 - top) / length
                if -0.1 <= t <= 1.05:
                    tt = max(0.0, min(1.0, t))
                    left, right = _profile(blade_kind, tt)
                    d = max(cx + left - (x + 0.5), (x + 0.5) - (cx + right))
                    if 0 < d < 3.2:
                        im.set(x, y, col(glow, int(110 * (1 - d / 3.2)) + 20))
    # Blade rows from tip to guard; the lit side is the left (towards the light).
    for y in range(top, SWORD_GRIP_Y - 3):
        t = (y + 0.5 - top) / length
        left, right = _profile(blade_kind, t)
        hw, c = (right - left) / 2.0, cx + (left + right) / 2.0
        for x in range(SWORD_W):
            u = x + 0.5 - c
            if abs(u) <= hw + 0.05 and hw > 0.25:
                if u < -hw + 1.0:
                    shade_i = 3                                  # lit edge
                elif fuller and abs(u) < 0.5 and hw > 1.2 and t > 0.2:
                    shade_i = 0                                  # fuller groove
                elif u < 0:
                    shade_i = 2
                else:
                    shade_i = 1
                im.set(x, y, blade[min(shade_i, len(blade) - 1)])
        # A pointed tip: always at least one pixel on the centre line near the tip.
        if t < 0.12:
            im.set(int(c), y, blade[2])
    if blade_kind == 'cleaver':
        im.set(int(cx) + 1, top + 3, (0, 0, 0, 0))           # the hanging hole
        im.set(int(cx) + 2, top + 3, (0, 0, 0, 0))
    # Guard
    gy = SWORD_GRIP_Y - 3
    gl, gd = guard
    im.rect(int(cx - guard_w), gy, int(cx + guard_w) - 1, gy + 1, gl)
    im.rect(int(cx - guard_w), gy + 1, int(cx + guard_w) - 1, gy + 1, gd)
    im.set(int(cx - guard_w), gy - 1, gl)
    im.set(int(cx + guard_w) - 1, gy - 1, gd)
    # Grip with wrap bands, then the pommel.
    for i, y in enumerate(range(gy + 2, SWORD_GRIP_Y + 2)):
        im.set(int(cx) - 1, y, grip[1] if i % 2 == 0 else grip[0])
        im.set(int(cx), y, grip[0])
    im.ellipse(cx, SWORD_GRIP_Y + 3, 1.6, 1.4, shader(pommel))
    if gem:
        im.set(int(cx) - 1, gy, col(gem))
        im.set(int(cx), gy, col(gem))
        im.set(int(cx) - 1, gy + 1, col(gem))
        im.set(int(cx), gy + 1, col(gem))
    im.outline()
    return im


# The shop's items in order (item 0 is the starter). Each changes blade shape or colour.
SWORDS = [
    ('Rusty Blade', dict(blade=ramp('rust', 3) + [col('rust2')], blade_kind='short', length=18,
                         guard=(col('iron2'), col('iron1')), grip=ramp('leather', 2),
                         pommel=ramp('iron', 3), guard_w=4)),
    ('Iron Sword', dict(blade=[col('steel0'), col('steel1'), col('steel2'), col('steel3')],
                        blade_kind='straight', length=21, guard=(col('iron2'), col('iron0')),
                        grip=ramp('leather', 2), pommel=ramp('iron', 3))),
    ('Bronze Leaf', dict(blade=ramp('bronze', 4), blade_kind='leaf', length=20,
                         guard=(col('bronze2'), col('bronze0')), grip=ramp('leather', 2),
                         pommel=ramp('bronze', 3), fuller=False)),
    ('Duelist Rapier', dict(blade=[col('steel1'), col('steel2'), col('steel3'), col('steel4')],
                            blade_kind='thin', length=25, guard=(col('gold3'), col('gold1')),
                            grip=[col('red0'), col('red1')], pommel=ramp('gold', 4), guard_w=4)),
    ('Desert Scimitar', dict(blade=[col('steel0'), col('steel1'), col('steel2'), col('steel4')],
                             blade_kind='curved', length=22, guard=(col('gold2'), col('gold0')),
                             grip=[col('blue0'), col('blue1')], pommel=ramp('gold', 4),
                             fuller=False)),
    ('Knight Broadsword', dict(blade=[col('steel0'), col('steel1'), col('steel3'),
                                      col('steel4')],
                               blade_kind='broad', length=23, guard=(col('steel2'), col('steel0')),
                               grip=[col('blue0'), col('blue1')], pommel=ramp('steel', 4),
                               guard_w=6)),
    ('Saw Tooth', dict(blade=[col('iron0'), col('iron1'), col('iron2'), col('steel2')],
                       blade_kind='serrated', length=22, guard=(col('iron2'), col('iron0')),
                       grip=[col('leather0'), col('red1')], pommel=ramp('iron', 3),
                       fuller=False)),
    ('Bone Cleaver', dict(blade=[col('bone0'), col('bone1'), col('bone2'), col('bone3')],
                          blade_kind='cleaver', length=19, guard=(col('bone1'), col('bone0')),
                          grip=ramp('leather', 2), pommel=ramp('bone', 3), fuller=False,
                          guard_w=4)),
    ('Emerald Edge', dict(blade=ramp('green', 4), blade_kind='crystal', length=22,
                          guard=(col('gold2'), col('gold0')), grip=[col('green0'), col('moss1')],
                          pommel=ramp('green', 4), fuller=False, gem='green3')),
    ('Frost Fang', dict(blade=ramp('ice', 4), blade_kind='icicle', length=23,
                        guard=(col('ice2'), col('ice0')), grip=[col('blue0'), col('ice0')],
                        pommel=ramp('ice', 4), glow='ice2', fuller=False)),
    ('Ember Brand', dict(blade=ramp('fire', 4), blade_kind='flame', length=23,
                         guard=(col('iron2'), col('iron0')), grip=[col('obsid0'), col('red0')],
                         pommel=ramp('fire', 3), glow='fire1', fuller=False)),
    ('Amethyst Kris', dict(blade=ramp('violet', 4), blade_kind='wavy', length=22,
                           guard=(col('gold3'), col('gold1')), grip=[col('violet0'),
                                                                     col('violet1')],
                           pommel=ramp('violet', 4), gem='violet3', fuller=False)),
    ('Shadow Blade', dict(blade=[col('obsid0'), col('obsid1'), col('obsid2'), col('violet2')],
                          blade_kind='straight', length=24, guard=(col('violet1'), col('obsid0')),
                          grip=[col('obsid0'), col('obsid2')], pommel=ramp('obsid', 3),
                          glow='violet1', guard_w=6)),
    ('Sun Sabre', dict(blade=[col('gold1'), col('gold2'), col('gold3'), col('gold4')],
                       blade_kind='curved', length=24, guard=(col('gold3'), col('gold0')),
                       grip=[col('red0'), col('red2')], pommel=ramp('gold', 5), glow='gold3',
                       gem='red2', guard_w=6)),
    ('Storm Caller', dict(blade=[col('blue0'), col('blue1'), col('blue2'), col('steel4')],
                          blade_kind='broad', length=24, guard=(col('steel3'), col('blue0')),
                          grip=[col('blue0'), col('steel1')], pommel=ramp('blue', 3),
                          glow='blue2', gem='ice3', guard_w=6)),
    ('Crimson Reaver', dict(blade=[col('red0'), col('red1'), col('red2'), col('red3')],
                            blade_kind='great', length=26, guard=(col('gold2'), col('gold0')),
                            grip=[col('obsid0'), col('red0')], pommel=ramp('gold', 4),
                            glow='red2', gem='gold4', guard_w=7)),
]


# ---------------------------------------------------------------------------------------------
# Enemies (all seen from above, facing up).
# ---------------------------------------------------------------------------------------------
def draw_ghost(phase, pose='float'):
    im = Img(24, 24)
    cx = 12.0
    hy = 8.5 if pose != 'attack' else 7.0
    stretch = 1.25 if pose == 'attack' else 1.0
    g = ramp('ghost', 4)
    # Arms: little wisps at the sides, thrown forward while winding up.
    if pose == 'prep':
        shake = 1 if phase else -1
        for sx in (-1, 1):
            im.ellipse(cx + sx * 7.2 + shake * 0.5, hy - 2.5, 1.7, 2.2,
                       lambda x, y, nx, ny: shade(g, nx, ny)[:3] + (215,))
    elif pose == 'attack':
        for sx in (-1, 1):
            im.ellipse(cx + sx * 5.5, hy - 5.0, 1.5, 2.4,
                       lambda x, y, nx, ny: shade(g, nx, ny)[:3] + (215,))
    else:
        for sx in (-1, 1):
            im.ellipse(cx + sx * 6.8, hy + 3.5 + sx * math.sin(phase * math.pi / 2) * 0.8,
                       1.6, 2.0, lambda x, y, nx, ny: shade(g, nx, ny)[:3] + (200,))
    # Head and a tail that waves as it trails behind; alpha fades along the tail.
    tail_len = 13.0 * stretch
    for y in range(24):
        fy = y + 0.5
        for x in range(24):
            fx = x + 0.5
            nx = (fx - cx) / 6.2
            ny = (fy - hy) / 6.2
            inside = False
            if nx * nx + ny * ny <= 1.0:
                inside = True
                a = 225
            elif fy > hy:
                t = (fy - hy) / tail_len
                if t <= 1.0:
                    w = 6.2 * (1 - t) ** 0.9
                    off = math.sin(t * 5.0 + phase * math.pi / 2) * 1.8 * t
                    if abs(fx - cx - off) <= w:
                        inside = True
                        a = int(225 - 150 * t)
                        nx = (fx - cx - off) / max(w, 0.5)
                        ny = 0.3
            if inside:
                c = shade(g, max(-1, min(1, nx)), max(-1, min(1, ny)) * 0.8)
                im.set(x, y, c[:3] + (a,))
    # Eyes and mouth stay opaque so the face reads through the translucency.
    ey = int(hy - 3)
    eyes = col('void') if pose != 'prep' else col('red2')
    for ex in (int(cx) - 3, int(cx) + 2):
        im.rect(ex, ey, ex + 1, ey + 1, eyes)
    if pose == 'attack':
        im.ellipse(cx, hy + 0.5, 2.0, 1.8, col('void'))
    elif pose == 'prep':
        im.rect(int(cx) - 1, ey + 3, int(cx), ey + 3, col('void'))
    im.outline(col('ghost0', 150))
    return im


# Right wing outline relative to the shoulder (x outwards, y towards the back), built around
# three finger tips with scalloped membrane between them.
BAT_WING = [(0, -2.5), (5.5, -5.5), (13.0, -3.5), (10.0, 0.0), (11.0, 3.5), (7.5, 2.0),
            (5.5, 5.5), (2.5, 3.0), (0, 3.0)]
BAT_WRIST, BAT_TIPS = 1, (2, 4, 6)


def draw_bat(frame, pose='fly'):
    im = Img(32, 24)
    cx = 16.0
    w = ramp('bat', 4)
    by = 12.0 if pose != 'attack' else 10.0
    # Each pose is a squash and turn of the same wing, so the frames stay one creature.
    if pose == 'fly':
        sx, sy, ang, dy = (1.0, 1.0, 0.0, 0.0) if frame == 0 else (0.62, 0.8, -0.35, -2.0)
    elif pose == 'prep':
        sx, sy, ang, dy = 0.85, 1.0, 0.75 + (0.08 if frame else -0.08), 1.0
    else:
        sx, sy, ang, dy = 1.05, 1.0, -0.15, 0.0
    for side in (-1, 1):
        sh = (cx + side * 2.0, by)
        def tf(p):
            x, y = p[0] * sx, p[1] * sy
            ca, sa = math.cos(ang), math.sin(ang)
            x, y = x * ca - y * sa, x * sa + y * ca
            return (sh[0] + side * x, sh[1] + y + dy * (p[0] / 13.0))
        pts = [tf(p) for p in BAT_WING]
        im.poly(pts, lambda x, y, s=side: w[1] if ((x < cx) == (s < 0) and y < by) else w[0])
        wr = pts[BAT_WRIST]
        im.line(sh[0], sh[1] - 2, wr[0], wr[1], w[3])
        for k in BAT_TIPS:
            im.line(wr[0], wr[1], pts[k][0], pts[k][1], w[2])
        im.set(int(round(wr[0])), int(round(wr[1])) - 1, w[3])     # thumb claw
    im.ellipse(cx, by + 1, 2.8, 4.0, shader(w))
    im.ellipse(cx, by - 3.0, 2.6, 2.4, shader(w, 0.1))
    for ex, ec in ((int(cx) - 2, w[3]), (int(cx) + 1, w[2])):
        im.set(ex, int(by) - 6, ec)                                 # ears
        im.set(ex, int(by) - 7, ec)
    eye = col('red2') if pose != 'prep' else col('red3')
    im.set(int(cx) - 2, int(by) - 4, eye)
    im.set(int(cx) + 1, int(by) - 4, eye)
    if pose == 'attack':
        im.set(int(cx) - 1, int(by) - 5, col('bone3'))
        im.set(int(cx), int(by) - 5, col('bone3'))
    im.outline()
    return im


def draw_bone_shape(im, x0, y0, x1, y1, thick=1.0):
    """A bone between two points, with knuckles at each end."""
    b = ramp('bone', 4)
    n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(n + 1):
        t = i / float(n)
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        im.ellipse(x, y, thick, thick, shader(b))
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    px, py = -dy / ln, dx / ln
    for (ex, ey) in ((x0, y0), (x1, y1)):
        for s in (-1, 1):
            im.ellipse(ex + px * s * 1.2, ey + py * s * 1.2, 1.5, 1.5, shader(b, 0.1))


def draw_skeleton(step, pose='walk'):
    im = Img(24, 24)
    cx = 12.0
    b = ramp('bone', 4)
    foot = step * 4.0
    # Leg bones and feet, striding.
    for side, f in ((-1, foot), (1, -foot)):
        im.line(cx + side * 2, 14, cx + side * 2.5, 13 - f, b[1])
        im.ellipse(cx + side * 2.5, 12.5 - f, 1.3, 1.8, shader(b))
    # Pelvis and spine under the rib cage.
    im.ellipse(cx, 16.0, 2.6, 1.6, shader(b))
    im.rect(int(cx) - 1, 10, int(cx), 16, b[1])
    # Arms: the left swings with the stride, the right winds up and throws.
    la = step * 2.5
    draw_bone_shape(im, cx - 5.5, 11, cx - 6.5, 14.5 + la, 0.6)
    if pose == 'prep':
        draw_bone_shape(im, cx + 5.5, 11, cx + 7.5, 16.5, 0.6)
        held = Img(24, 24)
        draw_bone_shape(held, cx + 6.0, 18.5, cx + 10.5, 20.5, 0.8)
        held.outline()
        im.paste(held, 0, 0)
    elif pose == 'attack':
        draw_bone_shape(im, cx + 5.5, 11, cx + 6.5, 4.5, 0.6)
    else:
        draw_bone_shape(im, cx + 5.5, 11, cx + 6.5, 14.5 - la, 0.6)
    # Collar bones and ribs: pale arcs with dark gaps so it reads as bone, not a blob.
    im.line(cx - 5, 10, cx + 4, 10, b[2])
    im.ellipse(cx - 5.5, 10.5, 1.4, 1.4, shader(b))
    im.ellipse(cx + 5.5, 10.5, 1.4, 1.4, shader(b))
    for k, ry in enumerate((12, 14)):
        half = 4.0 - k * 1.0
        im.line(cx - half, ry, cx + half - 1, ry, b[2] if k == 0 else b[1])
        im.set(int(cx - half), ry - 1, b[1])
        im.set(int(cx + half) - 1, ry - 1, b[0])
    for ry in (11, 13, 15):
        for x in (int(cx) - 3, int(cx) - 2, int(cx) + 1, int(cx) + 2):
            im.set(x, ry, col('ink'))
    # Skull from above, sockets at the front.
    im.ellipse(cx, 7.0, 3.3, 3.5, shader(b, 0.05))
    eye = col('red2') if pose == 'prep' else col('void')
    im.rect(int(cx) - 3, 5, int(cx) - 2, 6, eye)
    im.rect(int(cx) + 1, 5, int(cx) + 2, 6, eye)
    im.set(int(cx) - 1, 8, b[0])
    im.set(int(cx), 8, b[0])
    im.outline()
    return im


# ---------------------------------------------------------------------------------------------
# Hazards, pickups and effects.
# ---------------------------------------------------------------------------------------------
def spike_plate():
    im = Img(32, 32)
    ir = ramp('iron', 3)
    im.rect(2, 2, 29, 29, ir[1])
    im.rect(2, 2, 29, 2, ir[2])
    im.rect(2, 2, 2, 29, ir[2])
    im.rect(2, 29, 29, 29, ir[0])
    im.rect(29, 2, 29, 29, ir[0])
    for rx, ry in ((4, 4), (27, 4), (4, 27), (27, 27)):
        im.set(rx, ry, col('steel2'))
        im.set(rx + 1, ry + 1, ir[0])
    return im


SPIKE_HOLES = [(9 + 7 * i, 9 + 7 * j) for j in range(3) for i in range(3)]


def draw_spikes(up):
    """Seen from above a spike is a four-sided pyramid: the faces towards the light are bright."""
    im = spike_plate()
    for hx, hy in SPIKE_HOLES:
        im.ellipse(hx + 0.5, hy + 0.5, 2.6, 2.6, col('void'))
        im.set(hx - 2, hy - 1, col('iron0'))
    if up:
        r = 3.6 if up == 1 else 2.2
        faces = [col('steel4'), col('steel2'), col('steel1'), col('steel0')]
        for hx, hy in SPIKE_HOLES:
            c0, c1 = hx + 0.5, hy + 0.5
            for y in range(hy - 4, hy + 5):
                for x in range(hx - 4, hx + 5):
                    dx, dy = x + 0.5 - c0, y + 0.5 - c1
                    if abs(dx) + abs(dy) <= r:
                        # Pick the facet by the quadrant the pixel is in.
                        face = (0 if dx <= 0 else 1) if dy <= 0 else (2 if dx <= 0 else 3)
                        im.set(x, y, faces[face])
            im.set(hx, hy, col('white'))
    else:
        for hx, hy in SPIKE_HOLES:
            im.set(hx, hy, col('iron2'))     # a glint of the tip deep in the hole
    im.outline()
    return im


def draw_bone_projectile(diagonal):
    im = Img(16, 16)
    if diagonal:
        draw_bone_shape(im, 4.5, 11.5, 11.5, 4.5, 1.0)
    else:
        draw_bone_shape(im, 3.5, 8, 12.5, 8, 1.0)
    im.outline()
    return im


def draw_coin(frame, size=12):
    """Spin frames: face, three-quarter, edge, three-quarter seen from the other side."""
    im = Img(size, size)
    c = size / 2.0
    r = size / 2.0 - 1.2
    g = ramp('gold', 5)
    rx = [r, r * 0.62, 1.1, r * 0.62][frame]
    # Raised rim lit from the top-left, a flat inner face, a bright glint.
    im.ellipse(c, c, rx, r, lambda x, y, nx, ny: g[3] if nx + ny < 0 else g[1])
    if frame != 2:
        ir, iy = max(0.8, rx - 1.4), r - 1.4
        im.ellipse(c, c, ir, iy, g[2])
        if frame == 0:
            x0 = int(c) - 1 if size % 2 == 0 else int(c)
            im.rect(x0, int(c - iy) + 2, x0, int(c + iy) - 2, g[3])            # stamped bar
            im.rect(x0 + 1, int(c - iy) + 2, x0 + 1, int(c + iy) - 2, g[1])
    else:
        im.rect(int(c) - 1, int(c - r) + 1, int(c) - 1, int(c + r) - 2, g[3])
        gx = int(c - rx * 0.55) if frame != 3 else int(c + rx * 0.55) - 1
        im.set(gx, int(c - r * 0.55), g[4])
    im.outline()
    return im


def draw_star():
    """A five-pointed star, white with a soft shade, for the rate prompt (tinted at run time)."""
    im = Img(16, 16)
    cx, cy = 8.0, 8.6
    pts = []
    for i in range(10):
        r = 7.6 if i % 2 == 0 else 3.2
        a = math.pi * (-0.5 + i / 5.0)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    shades = [col('white'), col('grey1'), col('grey0')]
    im.poly(pts, lambda x, y: shades[0] if (x + 0.5 - cx) + (y + 0.5 - cy) < 2.5 else shades[1])
    im.outline()
    return im


def draw_heart(full):
    im = Img(16, 16)
    def inside(x, y):
        fx, fy = x + 0.5, y + 0.5
        if (fx - 5.0) ** 2 + (fy - 6.0) ** 2 <= 11.0:
            return True
        if (fx - 11.0) ** 2 + (fy - 6.0) ** 2 <= 11.0:
            return True
        return fy >= 6 and abs(fx - 8.0) <= (14.0 - fy) * 0.95
    rr = ramp('red', 4) if full else [col('iron0'), col('iron1'), col('iron1'), col('iron2')]
    for y in range(16):
        for x in range(16):
            if inside(x, y):
                nx = (x + 0.5 - 8) / 7.0
                ny = (y + 0.5 - 8) / 7.0
                im.set(x, y, shade(rr[:3], max(-1, min(1, nx)), max(-1, min(1, ny))))
    if full:
        im.set(4, 4, rr[3])
        im.set(5, 4, rr[3])
        im.set(4, 5, rr[3])
    im.outline()
    return im


def draw_arrow():
    im = Img(16, 16)
    pts = [(8, 1.5), (14.5, 9), (10.5, 9), (10.5, 14.5), (5.5, 14.5), (5.5, 9), (1.5, 9)]
    im.poly(pts, lambda x, y: col('white') if x < 8 else col('grey1'))
    im.outline()
    return im


def draw_ring(size, r_out, r_in, ring_c, fill_c, notch_c):
    im = Img(size, size)
    c = size / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c)
            if d <= r_in:
                im.set(x, y, fill_c)
            elif d <= r_out:
                lit = ((x + 0.5 - c) * LIGHT[0] + (y + 0.5 - c) * LIGHT[1]) / d
                im.set(x, y, ring_c[2] if lit > 0.4 else (ring_c[1] if lit > -0.4 else ring_c[0]))
            elif d <= r_out + 1.5:
                im.set(x, y, col('ink', 160))
    # Four notches tell the player which way is which.
    for ang in range(4):
        a = ang * math.pi / 2
        for k in range(-2, 3):
            for rr in range(int(r_in) - 6, int(r_in) - 1):
                px = c + math.cos(a) * rr - math.sin(a) * k * 0.5
                py = c + math.sin(a) * rr + math.cos(a) * k * 0.5
                if abs(k) <= 2 - (rr - (int(r_in) - 6)) * 0.4:
                    im.set(int(px), int(py), notch_c)
    return im


def draw_disc(size):
    """A white disc with a soft rim, tinted at run time: the touch ripple of a button. Drawn large
    so that it stays round when it grows over a wide button."""
    im = Img(size, size)
    c = size / 2.0
    r = size / 2.0 - 1.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c)
            cover = max(0.0, min(1.0, r - d + 0.5))
            if cover > 0.0:
                im.set(x, y, (255, 255, 255, int(round(255 * cover))))
    return im


def draw_knob(size):
    im = Img(size, size)
    c = size / 2.0
    r = size / 2.0 - 3
    s = [col('steel0', 235), col('steel1', 235), col('steel2', 235), col('steel3', 235)]
    im.ellipse(c, c, r, r, shader(s))
    im.ellipse(c, c, r * 0.55, r * 0.55, lambda x, y, nx, ny: shade(s, -nx, -ny))
    im.outline(col('ink', 200))
    return im


def draw_bar_frame(w=160, h=16):
    im = Img(w, h)
    ir = ramp('iron', 3)
    im.rect(0, 0, w - 1, h - 1, ir[1])
    im.rect(1, 1, w - 2, 1, ir[2])
    im.rect(1, 1, 1, h - 2, ir[2])
    im.rect(1, h - 2, w - 2, h - 2, ir[0])
    im.rect(w - 2, 1, w - 2, h - 2, ir[0])
    im.rect(4, 4, w - 5, h - 5, col('void'))   # the empty track the fill covers
    for x in (2, w - 3):
        im.set(x, h // 2, col('steel2'))
    for x in range(0, w, 1):
        im.set(x, 0, col('ink'))
        im.set(x, h - 1, col('ink'))
    for y in range(h):
        im.set(0, y, col('ink'))
        im.set(w - 1, y, col('ink'))
    return im


def draw_bar_fill(w=152, h=8):
    # Only a vertical gradient, so the bar can be stretched or cut sideways without artefacts.
    im = Img(w, h)
    rows = [col('gold4'), col('gold3'), col('gold3'), col('gold2'), col('gold2'), col('gold1'),
            col('gold1'), col('gold0')]
    for y in range(h):
        for x in range(w):
            im.set(x, y, rows[int(y * len(rows) / h)])
    return im


def draw_particle(kind):
    if kind == 'dot':
        im = Img(8, 8)
        for y in range(8):
            for x in range(8):
                d = math.hypot(x + 0.5 - 4, y + 0.5 - 4)
                if d <= 3.6:
                    im.set(x, y, col('white', 255 if d < 2.2 else 150))
        return im
    if kind == 'spark':
        im = Img(9, 9)
        for i in range(9):
            a = 255 if abs(i - 4) <= 1 else (180 if abs(i - 4) <= 2 else 90)
            im.set(4, i, col('white', a))
            im.set(i, 4, col('white', a))
        im.set(3, 3, col('white', 120))
        im.set(5, 3, col('white', 120))
        im.set(3, 5, col('white', 120))
        im.set(5, 5, col('white', 120))
        return im
    if kind == 'puff':
        im = Img(16, 16)
        blobs = [(8, 8, 5.5), (5, 7, 3.5), (11, 6.5, 3.6), (7.5, 11, 3.4), (11, 10.5, 3.2)]
        for y in range(16):
            for x in range(16):
                v = 0.0
                for bx, by_, br in blobs:
                    d = math.hypot(x + 0.5 - bx, y + 0.5 - by_) / br
                    v = max(v, 1 - d)
                if v > 0:
                    a = 230 if v > 0.45 else (150 if v > 0.2 else 70)
                    im.set(x, y, col('white', a))
        return im
    raise ValueError(kind)


def draw_shadow():
    im = Img(24, 12)
    im.ellipse(12, 6, 10, 5, col('void', 70))
    im.ellipse(12, 6, 7, 3.4, col('void', 110))
    return im


def draw_torch(frame):
    im = Img(16, 24)
    # Iron sconce
    ir = ramp('iron', 3)
    im.rect(6, 14, 9, 15, ir[2])
    im.rect(7, 16, 8, 22, ir[1])
    im.rect(5, 13, 10, 13, ir[2])
    im.rect(5, 22, 10, 23, ir[0])
    im.set(7, 16, ir[2])
    # Flame: layered tongues whose lean and height follow the frame.
    lean = [0.0, 0.8, -0.4, -0.9][frame]
    height = [9.0, 10.5, 8.5, 10.0][frame]
    for y in range(24):
        for x in range(16):
            t = (13.0 - (y + 0.5)) / height
            if 0 <= t <= 1:
                cxf = 8 + lean * t * 2
                w = 3.2 * math.sin(math.pi * (0.15 + 0.85 * (1 - t))) * (1 - t * 0.55)
                d = abs(x + 0.5 - cxf)
                if d <= w:
                    k = d / max(w, 0.1)
                    if t < 0.45 and k < 0.45:
                        c = col('fire3')
                    elif k < 0.7 and t < 0.75:
                        c = col('fire2')
                    elif t < 0.9:
                        c = col('fire1')
                    else:
                        c = col('fire0')
                    im.set(x, y, c)
    im.outline()
    return im


def draw_glow(size=64):
    im = Img(size, size)
    c = size / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c) / c
            if d < 1:
                # Three flat bands rather than a smooth falloff, to stay in the pixel style.
                a = 70 if d < 0.35 else (44 if d < 0.65 else 22)
                im.set(x, y, col('fire1', a))
    return im


# ---------------------------------------------------------------------------------------------
# The room: floor slabs, walls and doors.
# ---------------------------------------------------------------------------------------------
def floor_slab(im, x0, y0, sw, sh, seed, variant=True):
    """One stone flag: bevelled edges towards the light, dark mortar on the far side."""
    s = ramp('stone', 5)
    v = hash2(x0 // sw, y0 // sh, seed) if variant else 0.5
    base = 1 if v < 0.4 else (2 if v < 0.92 else 3)
    for y in range(sh):
        for x in range(sw):
            px, py = x0 + x, y0 + y
            if x == sw - 1 or y == sh - 1:
                c = col('ink')                                         # mortar
            elif x == 0 or y == 0:
                c = s[min(4, base + 1)]                                 # lit bevel
            elif x == sw - 2 or y == sh - 2:
                c = s[base - 1]                                         # shaded bevel
            else:
                n = hash2(px, py, seed + 7)
                c = s[base] if n < 0.86 else (s[base - 1] if n < 0.95 else s[min(4, base + 1)])
            im.set(px, py, c)
    if variant:
        r = hash2(x0 // sw, y0 // sh, seed + 3)
        if r < 0.1:
            # A crack wandering across the slab.
            x, y = x0 + 2 + int(hash2(x0, y0, seed + 5) * (sw - 6)), y0 + 2
            for i in range(sh - 5):
                im.set(x, y, s[0])
                y += 1
                x += (1 if hash2(x, y, seed + 9) > 0.6 else (-1 if hash2(x, y, seed + 9) < 0.3
                                                             else 0))
                x = max(x0 + 1, min(x0 + sw - 3, x))
        elif r < 0.16:
            # A patch of moss in a corner.
            mx, my = x0 + 2 + int(hash2(x0, y0, seed + 11) * (sw - 6)), y0 + sh - 6
            for k in range(7):
                im.set(mx + int(hash2(k, x0, seed) * 4), my + int(hash2(k, y0, seed) * 3),
                       col('moss1') if k % 3 else col('moss0'))


def draw_floor_tile():
    im = Img(32, 32)
    for j in range(2):
        for i in range(2):
            floor_slab(im, i * 16, j * 16, 16, 16, 1, variant=(i + j) % 2 == 0)
    return im


def draw_room_floor():
    im = Img(ROOM_W_PX, ROOM_H_PX)
    # Laid from the bottom so the cut row (372 is not a multiple of 16) hides under the top wall.
    off = ROOM_H_PX % 16
    for j in range(-1, ROOM_H_PX // 16 + 1):
        # Rounded up: 360 is not a multiple of 16 either, and the wrap below closes the row.
        for i in range(-(-ROOM_W_PX // 16)):
            y0 = off + j * 16
            # Every other row is shifted by half a slab for a laid-stone look.
            shift = 8 if j % 2 else 0
            seedv = int(hash2(i, j, 21) * 1000)
            slab = Img(16, 16)
            floor_slab(slab, 0, 0, 16, 16, seedv)
            for yy in range(16):
                for xx in range(16):
                    X = (i * 16 + xx + shift) % ROOM_W_PX
                    Y = y0 + yy
                    if 0 <= Y < ROOM_H_PX:
                        im.set(X, Y, slab.get(xx, yy))
    return im


def wall_block(im, x0, y0, w, h, seed, top_surface):
    """Wall stones: cool top surface seen from above, or a brick course on the front face."""
    wr = ramp('wall', 5)
    for y in range(h):
        for x in range(w):
            px, py = x0 + x, y0 + y
            if top_surface:
                n = hash2(px // 8, py // 8, seed)
                base = 2 if n < 0.5 else 3
                edge = (px % 8 == 7) or (py % 8 == 7)
                c = wr[1] if edge else (wr[base] if hash2(px, py, seed) < 0.9 else wr[base - 1])
            else:
                row = py // 6
                bx = (px + (4 if row % 2 else 0)) // 10
                mortar = (py % 6 == 5) or ((px + (4 if row % 2 else 0)) % 10 == 9)
                n = hash2(bx, row, seed)
                base = 1 if n < 0.4 else 2
                c = col('wall0') if mortar else (wr[base + 1] if py % 6 == 0 else wr[base])
            im.set(px, py, c)


def draw_room_walls():
    W, H = ROOM_W_PX, ROOM_H_PX
    im = Img(W, H)
    gap0 = (W - DOOR_W_PX) // 2
    gap1 = gap0 + DOOR_W_PX - 1
    # Contact shadows first: light from the top-left puts them right of the left wall and
    # below the top wall's face.
    for y in range(TOP_WALL_PX, H - BOTTOM_WALL_PX):
        for k in range(4):
            im.set(SIDE_WALL_PX + k, y, col('void', 120 - k * 28))
    for x in range(SIDE_WALL_PX, W - SIDE_WALL_PX):
        for k in range(4):
            if im.get(x, TOP_WALL_PX + k)[3] == 0:
                im.set(x, TOP_WALL_PX + k, col('void', 120 - k * 28))
    # Side walls (top surfaces), full height.
    wall_block(im, 0, 0, SIDE_WALL_PX, H, 3, True)
    wall_block(im, W - SIDE_WALL_PX, 0, SIDE_WALL_PX, H, 4, True)
    # Top wall: surface then the lit front face, both with the door gap left open.
    wall_block(im, SIDE_WALL_PX, 0, W - 2 * SIDE_WALL_PX, TOP_FACE_Y, 5, True)
    wall_block(im, SIDE_WALL_PX, TOP_FACE_Y, W - 2 * SIDE_WALL_PX, TOP_WALL_PX - TOP_FACE_Y, 6,
               False)
    # Bottom wall: only its top is seen.
    wall_block(im, SIDE_WALL_PX, H - BOTTOM_WALL_PX, W - 2 * SIDE_WALL_PX, BOTTOM_WALL_PX, 7,
               True)
    for y in list(range(0, TOP_WALL_PX)) + list(range(H - BOTTOM_WALL_PX, H)):
        for x in range(gap0, gap1 + 1):
            im.set(x, y, (0, 0, 0, 0))
    # Inner rims: a bright lip where the light catches the wall tops, dark where it does not.
    for y in range(TOP_FACE_Y, H - BOTTOM_WALL_PX):
        im.set(SIDE_WALL_PX - 1, y, col('wall4'))
        im.set(W - SIDE_WALL_PX, y, col('wall0'))
    for x in range(SIDE_WALL_PX - 1, W - SIDE_WALL_PX + 1):
        if not (gap0 <= x <= gap1):
            im.set(x, TOP_FACE_Y - 1, col('wall4'))
            im.set(x, TOP_WALL_PX - 1, col('ink'))
            im.set(x, H - BOTTOM_WALL_PX, col('wall4'))
    # Door jambs: stone pillars framing each gap.
    for gx in (gap0 - 3, gap1 + 1):
        for y in range(0, TOP_WALL_PX):
            for k in range(3):
                im.set(gx + k, y, col('wall3') if k == 0 else col('wall2') if k == 1
                       else col('wall1'))
        for y in range(H - BOTTOM_WALL_PX, H):
            for k in range(3):
                im.set(gx + k, y, col('wall3') if k == 0 else col('wall2') if k == 1
                       else col('wall1'))
    # The room's outer edge gets the dark rim, like every other silhouette.
    for y in range(H):
        im.set(0, y, col('ink'))
        im.set(W - 1, y, col('ink'))
    return im


def draw_door_top(opened):
    im = Img(DOOR_W_PX, TOP_WALL_PX)
    w, h = DOOR_W_PX, TOP_WALL_PX
    # Lintel over the passage, then the opening in the face.
    wall_block(im, 0, 0, w, TOP_FACE_Y, 8, True)
    im.rect(0, TOP_FACE_Y - 1, w - 1, TOP_FACE_Y - 1, col('wall4'))
    im.rect(0, TOP_FACE_Y, w - 1, h - 1, col('void'))
    if opened:
        # The corridor floor recedes into darkness; the raised gate's teeth hang at the top.
        s = ramp('stone', 5)
        for y in range(TOP_FACE_Y + 6, h):
            band = (y - TOP_FACE_Y - 6) / float(h - TOP_FACE_Y - 6)
            c = s[0] if band < 0.35 else (s[1] if band < 0.7 else s[2])
            for x in range(2, w - 2):
                if (x + (y // 4) * 3) % 12 == 0 or y % 4 == 3:
                    im.set(x, y, col('void') if band < 0.35 else s[0])
                else:
                    im.set(x, y, c)
        for x in range(3, w - 3, 5):
            im.set(x, TOP_FACE_Y, col('iron2'))
            im.set(x + 1, TOP_FACE_Y, col('iron1'))
            im.set(x, TOP_FACE_Y + 1, col('iron1'))
    else:
        # An iron-banded wooden door with a ring, dark seam down the middle.
        lr = ramp('leather', 3)
        for y in range(TOP_FACE_Y, h):
            for x in range(2, w - 2):
                plank = (x - 2) // 5
                c = lr[1] if plank % 2 else lr[2]
                if (x - 2) % 5 == 4:
                    c = lr[0]
                im.set(x, y, c)
        for by in (TOP_FACE_Y + 3, h - 4):
            im.rect(2, by, w - 3, by + 1, col('iron1'))
            im.rect(2, by, w - 3, by, col('iron2'))
            for x in range(4, w - 4, 6):
                im.set(x, by, col('steel2'))
        im.rect(w // 2 - 1, TOP_FACE_Y, w // 2, h - 1, col('ink'))
        im.ellipse(w / 2.0 - 4, (TOP_FACE_Y + h) / 2.0, 1.8, 1.8, col('gold1'))
        im.ellipse(w / 2.0 - 4, (TOP_FACE_Y + h) / 2.0, 0.9, 0.9, lr[0])
        im.ellipse(w / 2.0 + 4, (TOP_FACE_Y + h) / 2.0, 1.8, 1.8, col('gold1'))
        im.ellipse(w / 2.0 + 4, (TOP_FACE_Y + h) / 2.0, 0.9, 0.9, lr[0])
    return im


def draw_door_bottom(opened):
    w, h = DOOR_W_PX, BOTTOM_WALL_PX
    im = Img(w, h)
    if opened:
        for j in range(2):
            for i in range(3):
                floor_slab(im, i * 16, j * 8, 16, 8, 30 + i)
    else:
        # Seen from above: a row of portcullis bars across the gap.
        wall_block(im, 0, 0, w, h, 9, True)
        im.rect(0, 4, w - 1, 11, col('void'))
        for x in range(1, w - 1, 4):
            im.rect(x, 3, x + 1, 12, col('iron2'))
            im.set(x, 3, col('steel2'))
            im.rect(x + 1, 4, x + 1, 12, col('iron0'))
        im.rect(0, 7, w - 1, 8, col('iron1'))
        im.rect(0, 7, w - 1, 7, col('iron2'))
    return im


# ---------------------------------------------------------------------------------------------
# Building everything.
# ---------------------------------------------------------------------------------------------
def build():
    a = Atlas()
    up = 'up'

    # Hero
    steps = [1.0, 0.0, -1.0, 0.0]
    hand = {'hand_px': list(HERO_HAND),
            'sword_offset_units': [round((HERO_HAND[0] - HERO / 2.0) / PPU, 4),
                                   round((HERO / 2.0 - HERO_HAND[1]) / PPU, 4)]}
    a.add('hero_idle', draw_hero(0.0), group='hero', facing=up,
          note='body; put the sword pivot at sword_offset_units from the hero pivot', **hand)
    names = []
    for i, s in enumerate(steps):
        n = 'hero_walk_%d' % i
        a.add(n, draw_hero(s), group='hero', facing=up, **hand)
        names.append(n)
    a.anim('hero_walk', names, 0.12, note='animator flag isWalking')
    a.anim('hero_idle', ['hero_idle'], 1.0)
    a.add('shadow', draw_shadow(), group='hero',
          note='soft floor shadow under the hero and enemies; second body sprite of the hero')
    a.add('arrow', draw_arrow(), pivot=(0.5, 0.0), group='hero', facing=up,
          note='direction arrow, drawn at alpha 0.64 by the game; pivot at its tail')

    # Swords
    piv_y = 1.0 - (SWORD_GRIP_Y + 0.5) / SWORD_H
    for i, (title, kw) in enumerate(SWORDS):
        a.add('sword_%02d' % i, draw_sword(**kw), pivot=(0.5, piv_y), group='sword',
              facing=up, shop_item=i, title=title,
              legendary=bool(kw.get('glow')))

    # Ghost
    float_n = []
    for i in range(4):
        n = 'ghost_float_%d' % i
        a.add(n, draw_ghost(i, 'float'), group='ghost', facing=up, translucent=True)
        float_n.append(n)
    prep_n = []
    for i in range(2):
        n = 'ghost_attackprep_%d' % i
        a.add(n, draw_ghost(i, 'prep'), group='ghost', facing=up, translucent=True)
        prep_n.append(n)
    a.add('ghost_attack_0', draw_ghost(0, 'attack'), group='ghost', facing=up, translucent=True)
    a.anim('ghost_walk', float_n, 0.15)
    a.anim('ghost_attackprep', prep_n, 0.08, note='while bool AttackPrep is true')
    a.anim('ghost_attack', ['ghost_attack_0'], 0.3, loop=False, note='on trigger Attack')

    # Bat
    a.add('bat_fly_0', draw_bat(0, 'fly'), group='bat', facing=up, note='wings down')
    a.add('bat_fly_1', draw_bat(1, 'fly'), group='bat', facing=up, note='wings up')
    a.add('bat_attackprep_0', draw_bat(0, 'prep'), group='bat', facing=up)
    a.add('bat_attackprep_1', draw_bat(1, 'prep'), group='bat', facing=up)
    a.add('bat_attack_0', draw_bat(0, 'attack'), group='bat', facing=up)
    a.anim('bat_walk', ['bat_fly_0', 'bat_fly_1'], 0.09)
    a.anim('bat_attackprep', ['bat_attackprep_0', 'bat_attackprep_1'], 0.1,
           note='while bool AttackPrep is true')
    a.anim('bat_attack', ['bat_attack_0'], 0.25, loop=False, note='on trigger Attack')

    # Skeleton
    walk_n = []
    for i, s in enumerate(steps):
        n = 'skeleton_walk_%d' % i
        a.add(n, draw_skeleton(s, 'walk'), group='skeleton', facing=up)
        walk_n.append(n)
    a.add('skeleton_attackprep_0', draw_skeleton(0.0, 'prep'), group='skeleton', facing=up,
          note='arm drawn back holding a bone')
    a.add('skeleton_attack_0', draw_skeleton(0.0, 'attack'), group='skeleton', facing=up,
          note='throwing pose, hand empty: the bone projectile takes over')
    a.anim('skeleton_walk', walk_n, 0.14)
    a.anim('skeleton_attackprep', ['skeleton_attackprep_0'], 0.5,
           note='while bool AttackPrep is true')
    a.anim('skeleton_attack', ['skeleton_attack_0'], 0.3, loop=False, note='on trigger Attack')

    # Bone projectile: four exact quarter-step turns make a spin without rotating at run time.
    b0 = draw_bone_projectile(False)
    b1 = draw_bone_projectile(True)
    a.add('bone_0', b0, group='bone')
    a.add('bone_1', b1, group='bone')
    a.add('bone_2', b0.rot90(), group='bone')
    a.add('bone_3', b1.flip_x(), group='bone')
    a.anim('bone_spin', ['bone_0', 'bone_1', 'bone_2', 'bone_3'], 0.05)

    # Spikes
    a.add('spikes_hidden', draw_spikes(0), group='spikes', note='HiddenSpikeSprite')
    a.add('spikes_rising', draw_spikes(0.5), group='spikes',
          note='optional in-between frame for the rise')
    a.add('spikes_visible', draw_spikes(1), group='spikes', note='VisibleSpikeSprite')

    # Coin
    for i in range(4):
        a.add('coin_%d' % i, draw_coin(i), group='coin')
    a.anim('coin_spin', ['coin_0', 'coin_1', 'coin_2', 'coin_3'], 0.1)

    # Room
    a.add('floor_tile', draw_floor_tile(), group='room', note='tiles seamlessly in x and y')
    a.add('room_floor', draw_room_floor(), group='room',
          note='whole floor of one room, 22.5 x 23.25 units')
    a.add('room_walls', draw_room_walls(), group='room',
          note='overlay drawn above the floor: walls with both door gaps open and contact '
               'shadows; same pivot and position as room_floor',
          door_gap_px=[(ROOM_W_PX - DOOR_W_PX) // 2, DOOR_W_PX],
          side_wall_px=SIDE_WALL_PX, top_wall_px=TOP_WALL_PX, bottom_wall_px=BOTTOM_WALL_PX,
          torch_offsets_units=[[round((tx + 8 - ROOM_W_PX / 2.0) / PPU, 4),
                                round((ROOM_H_PX / 2.0 - 8 - 24) / PPU, 4)]
                               for tx in TORCH_X_PX])
    # The two layers flattened into one opaque picture: what the game draws, since a software
    # renderer copies an opaque full-screen picture several times faster than it blends one.
    base = Img(ROOM_W_PX, ROOM_H_PX)
    layers = {n: im for n, im, _ in a.sprites}
    base.paste(layers['room_floor'], 0, 0)
    base.paste(layers['room_walls'], 0, 0)
    a.add('room_base', base, group='room',
          note='room_floor with room_walls drawn over it, opaque; same pivot and position')
    door_top_centre_units = round((ROOM_H_PX / 2.0 - TOP_WALL_PX / 2.0) / PPU, 4)
    door_bot_centre_units = round(-(ROOM_H_PX / 2.0 - BOTTOM_WALL_PX / 2.0) / PPU, 4)
    a.add('door_top_closed', draw_door_top(False), group='door',
          note='ClosedDoorSprite of the top door', room_offset_units=[0, door_top_centre_units])
    a.add('door_top_open', draw_door_top(True), group='door',
          note='OpenedDoorSprite of the top door', room_offset_units=[0, door_top_centre_units])
    a.add('door_bottom_closed', draw_door_bottom(False), group='door',
          note='closed look of the bottom door', room_offset_units=[0, door_bot_centre_units])
    a.add('door_bottom_open', draw_door_bottom(True), group='door',
          note='open look of the bottom door', room_offset_units=[0, door_bot_centre_units])
    for i in range(4):
        a.add('torch_%d' % i, draw_torch(i), pivot=(0.5, 0.0), group='room',
              note='wall torch; pivot at the sconce foot')
    a.anim('torch_burn', ['torch_0', 'torch_1', 'torch_2', 'torch_3'], [0.12, 0.1, 0.14, 0.1])
    a.add('torch_glow', draw_glow(), group='room', note='translucent light pool under a torch')

    # HUD and controls
    a.add('heart_full', draw_heart(True), group='hud', ui=True)
    a.add('heart_empty', draw_heart(False), group='hud', ui=True)
    a.add('hud_coin', draw_coin(0, 16), group='hud', ui=True, note='coin counter icon')
    a.add('star', draw_star(), group='hud', ui=True, note='rate prompt star; white, tint at run time')
    a.add('stick_base', draw_ring(128, 58, 50,
                                  [col('grey0', 170), col('grey1', 170), col('white', 190)],
                                  col('ink', 90), col('white', 110)), group='hud', ui=True)
    a.add('stick_knob', draw_knob(64), group='hud', ui=True)
    a.add('ui_ripple', draw_disc(128), group='hud', ui=True,
          note='white, tint at run time: the touch ripple that grows under a pressed button')
    a.add('bar_frame', draw_bar_frame(), group='hud', ui=True, border_px=[4, 4, 4, 4],
          note='nine-slice with 4 px borders; the fill goes in the inner rect')
    a.add('bar_fill', draw_bar_fill(), pivot=(0.0, 0.5), group='hud', ui=True,
          note='stretch or cut horizontally to the progress; inset 4 px inside bar_frame')

    # Particles
    a.add('particle_dot', draw_particle('dot'), group='particle', note='white, tint at run time')
    a.add('particle_spark', draw_particle('spark'), group='particle',
          note='white, tint at run time')
    a.add('particle_puff', draw_particle('puff'), group='particle',
          note='white, tint at run time (enemy death pop)')
    return a


def contact_sheet(a, path, scale=4):
    pad = 4
    items = [(n, im) for n, im, _ in a.sprites if im.w * im.h < 40000]
    big = [(n, im) for n, im, _ in a.sprites if im.w * im.h >= 40000]
    cols_w = 640
    x = y = pad
    row_h = 0
    places = []
    for n, im in items:
        w, h = im.w * scale, im.h * scale
        if x + w + pad > cols_w:
            x = pad
            y += row_h + pad
            row_h = 0
        places.append((im, x, y, scale))
        x += w + pad
        row_h = max(row_h, h)
    y += row_h + pad
    x = pad
    for n, im in big:
        places.append((im, x, y, 1))
        x += im.w + pad
    # Show the room assembled too: floor, walls, doors, torches, a few actors.
    tot_h = max(y + ROOM_H_PX + pad, 10)
    room = Img(ROOM_W_PX, ROOM_H_PX)
    get = {n: im for n, im, _ in a.sprites}
    room.paste(get['room_floor'], 0, 0)
    room.paste(get['room_walls'], 0, 0)
    g0 = (ROOM_W_PX - DOOR_W_PX) // 2
    room.paste(get['door_top_open'], g0, 0)
    room.paste(get['door_bottom_closed'], g0, ROOM_H_PX - BOTTOM_WALL_PX)
    for tx in TORCH_X_PX:
        room.paste(get['torch_glow'], tx - 32 + 8, 0)
        room.paste(get['torch_1'], tx, 8)
    room.paste(get['spikes_visible'], 40, 220)
    room.paste(get['spikes_hidden'], 140, 260)
    room.paste(get['shadow'], 92, 306)
    room.paste(get['hero_walk_0'], 92, 300)
    room.paste(get['sword_%02d' % 13], 92 + int(HERO_HAND[0]) - 8, 300 + int(HERO_HAND[1]) - 30)
    room.paste(get['arrow'], 96, 282)
    room.paste(get['ghost_float_1'], 50, 120)
    room.paste(get['bat_fly_0'], 130, 90)
    room.paste(get['skeleton_attackprep_0'], 100, 170)
    room.paste(get['bone_1'], 120, 200)
    room.paste(get['coin_0'], 60, 300)
    places.append((room, x, y, 1))
    sheet = Img(cols_w + 2 * ROOM_W_PX + 60, tot_h)
    for yy in range(sheet.h):
        for xx in range(sheet.w):
            sheet.px[yy * sheet.w + xx] = (60, 90, 60, 255) if ((xx // 8 + yy // 8) % 2) else (
                70, 100, 70, 255)
    for im, px, py, k in places:
        sheet.paste(im.scaled(k) if k > 1 else im, px, py)
    big_room = room.scaled(2)
    sheet2 = Img(sheet.w + big_room.w + pad, max(sheet.h, big_room.h))
    sheet2.paste(sheet, 0, 0)
    sheet2.paste(big_room, sheet.w + pad, 0)
    with open(path, 'wb') as f:
        f.write(png_bytes(sheet2))


def compact_json(doc):
    """One sprite or animation per line: readable in a diff, still plain JSON."""
    lines = ['{']
    keys = list(doc)
    for i, k in enumerate(keys):
        v = doc[k]
        end = ',' if i < len(keys) - 1 else ''
        if isinstance(v, list):
            lines.append('  %s: [' % json.dumps(k))
            for j, item in enumerate(v):
                lines.append('    %s%s' % (json.dumps(item), ',' if j < len(v) - 1 else ''))
            lines.append('  ]' + end)
        else:
            lines.append('  %s: %s%s' % (json.dumps(k), json.dumps(v), end))
    lines.append('}')
    return '\n'.join(lines) + '\n'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, '..', '..'))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=os.path.join(root, 'assets', 'sprites'))
    ap.add_argument('--sheet', default=None)
    args = ap.parse_args()
    a = build()
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name, im, meta in a.sprites:
        data = png_bytes(im)
        total += len(data)
        with open(os.path.join(args.out, meta['file']), 'wb') as f:
            f.write(data)
    doc = {
        'pixels_per_unit': PPU,
        'pivot_convention': 'pivot is normalised with (0, 0) at the bottom-left and (1, 1) at '
                            'the top-right; pivot_px is the same point in pixels from the '
                            'top-left',
        'facing_convention': "sprites with facing 'up' are drawn heading towards the top of "
                             'the image; rotate them by the heading minus 90 degrees',
        'room': {'width_units': ROOM_W_PX / PPU, 'height_units': ROOM_H_PX / PPU,
                 'width_px': ROOM_W_PX, 'height_px': ROOM_H_PX},
        'generator': 'tools/sprites/make_sprites.py',
        'sprites': [meta for _, _, meta in a.sprites],
        'animations': a.animations,
    }
    with open(os.path.join(args.out, 'sprites.json'), 'w', newline='\n') as f:
        f.write(compact_json(doc))
    if args.sheet:
        contact_sheet(a, args.sheet)
    print('wrote %d sprites (%d bytes of PNG) to %s' % (len(a.sprites), total, args.out))


if __name__ == '__main__':
    main()
