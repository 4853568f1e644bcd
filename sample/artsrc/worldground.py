#!/usr/bin/env python3
"""The world map's two atlases, drawn pixel by pixel into sample/art/World_New/Textures: run it from anywhere
after changing a drawing here, and commit what it writes. It needs only the standard library.

Ground200x100.png holds the images of one diamond cell, 200 x 100 pixels: the ground of eight layers and the
shadow of unexplored land. Mountains600x400.png holds the mountains, 600 x 400 pixels, each standing on a cell
and rising three cells to its right and four up. The settings beside each list the images as sprites, in the
order of the tile set that zorlo-pack makes of them: the n-th sprite is entry n - 1, which ground id n (and
shadow code n) and mountain id 200 + n draw; "decal_open_..." and "decal_forest_..." are the small things
that the top layer scatters over open ground and forests.

A ground image of a terrain covers the corners of its diamond that the name's mask gives: "sand_5" covers the
top (1) and bottom (4) corners, with top 1, right 2, bottom 4 and left 8; "sand_15" the whole cell. Its edge
runs where the mix of the four corners is one half, so that the images of neighbouring cells meet. Every
texture repeats with the cells, two cells to the right and one down and to the right, so that any image meets
any other of its terrain without a seam. zorlo-pack finds the images by these names.
"""

import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = "World_New/Textures"

CELL_W, CELL_H = 200, 100
PAD = 2
SLOT_W, SLOT_H = CELL_W + 2 * PAD, CELL_H + 2 * PAD
GROUND_COLUMNS = 10
# Shadow code c is entry c - 1; the codes run from 191 to 199.
FIRST_SHADOW_ENTRY = 190
SHADOW_MASKS = {191: "bl", 192: "tr", 193: "br", 194: "bl br", 195: "tr br", 196: "tl", 197: "bl tl",
                198: "tr tl", 199: "all"}

MOUNTAIN_W, MOUNTAIN_H = 600, 400
MOUNTAIN_COLUMNS = 3
MOUNTAINS = 8


# ---- Pixels and files


class Picture:
    """Straight-alpha RGBA pixels, row by row from the top."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 4)

    def put(self, x, y, rgb, alpha):
        if alpha <= 0:
            return
        i = (y * self.width + x) * 4
        self.pixels[i:i + 4] = bytes((_byte(rgb[0]), _byte(rgb[1]), _byte(rgb[2]), _byte(alpha * 255)))

    def png(self):
        rows = bytearray()
        stride = self.width * 4
        for y in range(self.height):
            row = self.pixels[y * stride:(y + 1) * stride]
            # The "sub" filter: each byte less the one a pixel to its left, which smooth pictures shrink by.
            filtered = bytearray(row)
            for i in range(stride - 1, 3, -1):
                filtered[i] = (row[i] - row[i - 4]) & 0xFF
            rows += b"\x01" + filtered

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def _byte(value):
    return max(0, min(255, int(round(value))))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def write_settings(path, sprites):
    lines = ",\n".join(f'  {{"name": "{name}", "rect": [{x}, {y}, {w}, {h}]}}' for name, (x, y, w, h) in sprites)
    write(path, ('{\n "sprites": [\n' + lines + "\n ]\n}\n").encode())


# ---- Noise that repeats with the cells


class CellNoise:
    """Value noise over a cell's pixels that repeats with the lattice of the cells: (200, 0) and (100, 50)."""

    def __init__(self, seed, sizes):
        rand = random.Random(seed)
        self.octaves = [(n, [[rand.random() for _ in range(n)] for _ in range(n)]) for n in sizes]

    def at(self, x, y):
        """From 0 to 1, at a pixel measured from the top-left of the cell's rectangle."""
        # The pixel in the lattice's own coordinates, whose whole steps lead to the same point of a cell.
        b = y / CELL_H * 2
        a = (x - CELL_W / 2 * b) / CELL_W
        total, weight, w = 0.0, 0.0, 1.0
        for n, grid in self.octaves:
            u, v = a * n, b * n
            i, j = math.floor(u), math.floor(v)
            fu, fv = _smooth(u - i), _smooth(v - j)
            i0, j0, i1, j1 = i % n, j % n, (i + 1) % n, (j + 1) % n
            top = grid[j0][i0] + (grid[j0][i1] - grid[j0][i0]) * fu
            bottom = grid[j1][i0] + (grid[j1][i1] - grid[j1][i0]) * fu
            total += w * (top + (bottom - top) * fv)
            weight += w
            w *= 0.5
        return total / weight


def _smooth(t):
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---- Terrains


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class Terrain:
    """A ground of one look: its colour, and the wobble of its edge, at each pixel of a slot."""

    def __init__(self, name, seed, low, high, edge=0.12, wobble=0.22):
        self.name = name
        self.low, self.high = hexrgb(low), hexrgb(high)
        self.edge, self.wobble = edge, wobble
        # Only fine grain: a pattern as large as a cell would show the cells' grid.
        self.broad = CellNoise(seed, [6, 12])
        self.fine = CellNoise(seed + 1, [16, 32])
        self.shape = CellNoise(seed + 2, [3, 6])
        self.detail = CellNoise(seed + 3, [16, 32])
        self._colours = None
        self._wobbles = None

    def paint(self, x, y):
        t = 0.65 * self.broad.at(x, y) + 0.35 * self.fine.at(x, y)
        return lerp(self.low, self.high, max(0.0, min(1.0, (t - 0.25) * 2)))

    def colour(self, x, y):
        if self._colours is None:
            self._colours = slot_table(self.paint)
        return self._colours[slot_index(x, y)]

    def edge_wobble(self, x, y):
        if self._wobbles is None:
            self._wobbles = slot_table(lambda px, py: self.wobble * (self.shape.at(px, py) - 0.5))
        return self._wobbles[slot_index(x, y)]


def slot_index(x, y):
    return (y + PAD) * SLOT_W + x + PAD


def slot_table(function):
    """The function at every pixel of a slot, padding included, in the order of slot_index."""
    return [function(x, y) for y in range(-PAD, CELL_H + PAD) for x in range(-PAD, CELL_W + PAD)]


class Canopy(Terrain):
    """Trees seen from above: round crowns, lit from the top left, over a dark floor."""

    def paint(self, x, y):
        base = Terrain.paint(self, x, y)
        crown = self.broad.at(x, y)
        light = self.broad.at(x + 4, y + 3)
        if crown > 0.55:
            return lerp(base, (120, 170, 90), min(1.0, (crown - light + 0.1) * 1.2))
        if crown < 0.42:
            return lerp(base, (30, 62, 36), (0.42 - crown) * 1.6)
        return base


class Ripples(Terrain):
    """Water with small glints of light."""

    def paint(self, x, y):
        base = Terrain.paint(self, x, y)
        return lerp(base, (170, 210, 230), max(0.0, self.detail.at(x, y) - 0.7) * 1.2)


class Crags(Terrain):
    """Bare rock with dark cracks."""

    def paint(self, x, y):
        base = Terrain.paint(self, x, y)
        ridge = 1 - abs(self.detail.at(x, y) * 2 - 1)
        return lerp(base, (62, 58, 56), max(0.0, ridge - 0.82) * 4)


WATER = Ripples("water", 11, "#21628f", "#2b70a0")
LAYERED = [
    Ripples("shallow", 21, "#3b8fb4", "#5fb0c8", edge=0.16, wobble=0.3),
    Terrain("sand", 31, "#d8c38a", "#f0e2b2", edge=0.08, wobble=0.25),
    Terrain("meadow", 41, "#568f3c", "#8fc463", edge=0.10, wobble=0.3),
    Terrain("steppe", 51, "#8f8a45", "#bdb463", edge=0.14, wobble=0.35),
    Canopy("forest", 61, "#2e6a3a", "#4f8f48", edge=0.08, wobble=0.35),
    Crags("rock", 71, "#7f7b74", "#a8a49a", edge=0.08, wobble=0.3),
    Terrain("snow", 81, "#d8e0ea", "#f6f8fb", edge=0.10, wobble=0.3),
]


# ---- Ground images


def diamond_place(x, y):
    """A pixel of the rectangle as (a, b): a runs from the top corner to the right one, b from the top to the
    left, so that the corners are top (0, 0), right (1, 0), left (0, 1) and bottom (1, 1)."""
    px, py = x / CELL_W, y / CELL_H
    return px + py - 0.5, py - px + 0.5


def coverage(mask, a, b):
    """The corners' mix, from the corners of the mask, across the diamond."""
    top, right, bottom, left = (float(mask >> bit & 1) for bit in range(4))
    return (top * (1 - a) * (1 - b) + right * a * (1 - b) + left * (1 - a) * b + bottom * a * b)


def ground_image(terrain, mask):
    """A slot's pixels: the terrain where its corners' mix passes one half, fading out over its edge."""
    picture = []
    for y in range(-PAD, CELL_H + PAD):
        for x in range(-PAD, CELL_W + PAD):
            a, b = diamond_place(x + 0.5, y + 0.5)
            if mask == 15:
                alpha = 1.0
            else:
                mix = coverage(mask, a, b) + terrain.edge_wobble(x, y)
                alpha = max(0.0, min(1.0, (mix - 0.5) / terrain.edge + 0.5))
                alpha = _smooth(alpha)
            picture.append((x, y, terrain.colour(x, y) if alpha > 0 else None, alpha))
    return picture


def inside_diamond(x, y, margin):
    a, b = diamond_place(x, y)
    return margin <= a <= 1 - margin and margin <= b <= 1 - margin


def decal(name, seed):
    """Small things on open ground, or clumps of trees in a forest, well inside the diamond so that they never
    meet its edge, and break up the pattern that repeats with the cells."""
    rand = random.Random(seed)
    shapes = []  # (centre x, centre y, radius x, radius y, colour, highlight)
    kinds = {
        "flowers": lambda: [(rand.uniform(4, 7), rand.uniform(3, 5), rand.choice(
            ["#f2d64b", "#f4f1e6", "#e77ca6", "#b58ee6"]), "#fffbe8") for _ in range(rand.randint(9, 14))],
        "stones": lambda: [(rand.uniform(6, 11), rand.uniform(4, 7), "#8c8a84", "#c9c6bd")
                           for _ in range(rand.randint(3, 5))],
        "tufts": lambda: [(rand.uniform(6, 10), rand.uniform(5, 8), "#3f7a36", "#79b157")
                          for _ in range(rand.randint(6, 10))],
        "bushes": lambda: [(rand.uniform(11, 15), rand.uniform(8, 10), "#356b33", "#6ea653")
                           for _ in range(rand.randint(2, 4))],
        "trees": lambda: [(rand.uniform(13, 19), rand.uniform(10, 14), rand.choice(["#2c5f30", "#3a7034", "#24502c"]),
                           "#7fb05c") for _ in range(rand.randint(4, 7))],
    }
    for rx, ry, colour, light in kinds[name]():
        for _ in range(40):
            cx, cy = rand.uniform(30, 170), rand.uniform(18, 82)
            if all(inside_diamond(cx + dx, cy + dy, 0.12) for dx in (-rx, rx) for dy in (-ry, ry)):
                shapes.append((cx, cy, rx, ry, hexrgb(colour), hexrgb(light)))
                break
    picture = []
    for y in range(-PAD, CELL_H + PAD):
        for x in range(-PAD, CELL_W + PAD):
            for cx, cy, rx, ry, colour, light in shapes:
                d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
                if d < 1.15:
                    # Lit from the top left; a soft shadow under the bottom right.
                    shine = max(0.0, 1 - (((x - cx + rx * 0.35) / rx) ** 2 + ((y - cy + ry * 0.4) / ry) ** 2) * 2.2)
                    rgb = lerp(lerp(colour, (30, 34, 28), max(0.0, d - 0.6) * 0.9), light, shine * 0.8)
                    picture.append((x, y, rgb, max(0.0, min(1.0, (1.15 - d) / 0.2))))
                    break
    return picture


def shadow_image(code):
    """Dark cells are covered whole; a bright cell darkens toward the edges it shares with dark ones."""
    edges = SHADOW_MASKS[code].split()
    darkness, colour = 0.78, (10, 14, 30)
    picture = []
    for y in range(-PAD, CELL_H + PAD):
        for x in range(-PAD, CELL_W + PAD):
            a, b = diamond_place(x + 0.5, y + 0.5)
            if edges == ["all"]:
                alpha = darkness
            else:
                # The distance in from each dark edge: top-right b = 0, bottom-left b = 1, top-left a = 0,
                # bottom-right a = 1.
                near = {"tr": b, "bl": 1 - b, "tl": a, "br": 1 - a}
                depth = min(near[edge] for edge in edges)
                alpha = darkness * (1 - _smooth(max(0.0, min(1.0, depth / 0.55))))
            picture.append((x, y, colour, alpha))
    return picture


def paint(atlas, slot_x, slot_y, picture):
    for x, y, rgb, alpha in picture:
        if rgb is not None:
            atlas.put(slot_x + PAD + x, slot_y + PAD + y, rgb, alpha)


def make_ground(art):
    images = [("water_15", lambda: ground_image(WATER, 15))]
    for terrain in LAYERED:
        images += [(f"{terrain.name}_{mask}", lambda t=terrain, m=mask: ground_image(t, m))
                   for mask in range(1, 16)]
    images += [(f"decal_open_{n + 1}", lambda k=kind, s=seed: decal(k, s))
               for n, (kind, seed) in enumerate([("flowers", 1), ("stones", 2), ("tufts", 3), ("bushes", 4),
                                                 ("flowers", 5), ("tufts", 6)])]
    images += [(f"decal_forest_{n + 1}", lambda s=seed: decal("trees", s)) for n, seed in enumerate([7, 8, 9])]
    assert len(images) < FIRST_SHADOW_ENTRY
    shadows = [(f"shadow_{code}", lambda c=code: shadow_image(c)) for code in sorted(SHADOW_MASKS)]

    drawn = images + [("blank", lambda: [])] + shadows
    rows = (len(drawn) + GROUND_COLUMNS - 1) // GROUND_COLUMNS
    atlas = Picture(GROUND_COLUMNS * SLOT_W, rows * SLOT_H)
    rects = {}
    for slot, (name, draw) in enumerate(drawn):
        sx, sy = slot % GROUND_COLUMNS * SLOT_W, slot // GROUND_COLUMNS * SLOT_H
        paint(atlas, sx, sy, draw())
        rects[name] = (sx + PAD, sy + PAD, CELL_W, CELL_H)

    # Every entry up to the last shadow exists; those that no image fills show nothing.
    sprites = [(name, rects[name]) for name, _ in images]
    sprites += [(f"blank_{entry + 1}", rects["blank"]) for entry in range(len(images), FIRST_SHADOW_ENTRY)]
    sprites += [(name, rects[name]) for name, _ in shadows]
    write(os.path.join(art, TEXTURES, "Ground200x100.png"), atlas.png())
    write_settings(os.path.join(art, TEXTURES, "Ground200x100.png.import"), sprites)


# ---- Mountains


def mountain_image(seed):
    """A massif seen from the south and above: a height field over the picture's ground, each column drawn
    from the near rows to the far ones, raised by its height. Its foot stays within the ellipse around
    (300, 320), 250 by 70 pixels across, and its body covers that around (300, 250), 220 by 110, which
    zorlo-pack makes impassable."""
    rand = random.Random(seed)
    ridge = CellNoise(seed, [4, 8, 16])
    peaks = [(rand.uniform(160, 440), rand.uniform(295, 335), rand.uniform(75, 130), rand.uniform(140, 230))
             for _ in range(rand.randint(3, 5))]

    def height(x, y):
        foot = 1 - ((x - 300) / 250) ** 2 - ((y - 320) / 70) ** 2
        if foot <= 0:
            return 0.0
        h = 0.0
        for px, py, spread, top in peaks:
            d = math.hypot((x - px) / spread, (y - py) / (spread * 0.5))
            h = max(h, top * max(0.0, 1 - d) ** 1.25)
        rough = 1 - abs(ridge.at(x, y * 1.5) * 2 - 1)
        return h * (0.6 + 0.6 * rough) * min(1.0, foot * 3)

    heights = {}
    for y in range(248, 392):
        for x in range(48, 553):
            heights[x, y] = height(x, y)

    def at(x, y):
        return heights.get((x, y), 0.0)

    lift = 0.85
    # From the left, a little toward the viewer, so that the faces turned to the left are lit.
    light = (-0.75, 0.2, 0.62)
    norm = math.sqrt(sum(c * c for c in light))
    light = tuple(c / norm for c in light)
    picture = Picture(MOUNTAIN_W, MOUNTAIN_H)
    top_drawn = [MOUNTAIN_H] * MOUNTAIN_W
    for gy in range(391, 247, -1):
        for x in range(48, 553):
            h = at(x, gy)
            if h <= 0.5:
                continue
            sy = max(0, int(gy - h * lift))
            if sy >= top_drawn[x]:
                continue
            # The slope, from the heights around.
            dx = at(x + 2, gy) - at(x - 2, gy)
            dy = at(x, gy + 2) - at(x, gy - 2)
            nx, ny, nz = -dx / 4, -dy / 4, 1.0
            n = math.sqrt(nx * nx + ny * ny + nz * nz)
            shade = max(0.15, (nx * light[0] + ny * light[1] + nz * light[2]) / n)
            if h > 135 + 30 * ridge.at(x, gy):
                rgb = lerp((168, 182, 204), (255, 255, 255), shade)
            elif h > 40:
                rgb = lerp((70, 64, 60), (170, 160, 146), shade)
            else:
                rgb = lerp((60, 78, 44), (128, 140, 84), shade)
            # The foot fades into the ground; the rest is solid.
            alpha = min(1.0, h / 8)
            for y in range(sy, min(top_drawn[x], gy + 1)):
                picture.put(x, y, rgb, alpha)
            top_drawn[x] = sy
    return picture


def make_mountains(art):
    rows = (MOUNTAINS + MOUNTAIN_COLUMNS - 1) // MOUNTAIN_COLUMNS
    width, height = MOUNTAIN_COLUMNS * (MOUNTAIN_W + 2 * PAD), rows * (MOUNTAIN_H + 2 * PAD)
    atlas = Picture(width, height)
    sprites = []
    for n in range(MOUNTAINS):
        sx = n % MOUNTAIN_COLUMNS * (MOUNTAIN_W + 2 * PAD) + PAD
        sy = n // MOUNTAIN_COLUMNS * (MOUNTAIN_H + 2 * PAD) + PAD
        picture = mountain_image(100 + n)
        for y in range(MOUNTAIN_H):
            start = (y * MOUNTAIN_W) * 4
            at = ((sy + y) * width + sx) * 4
            atlas.pixels[at:at + MOUNTAIN_W * 4] = picture.pixels[start:start + MOUNTAIN_W * 4]
        sprites.append((f"mountain_{n + 1}", (sx, sy, MOUNTAIN_W, MOUNTAIN_H)))
    write(os.path.join(art, TEXTURES, "Mountains600x400.png"), atlas.png())
    write_settings(os.path.join(art, TEXTURES, "Mountains600x400.png.import"), sprites)


def make(art):
    make_ground(art)
    make_mountains(art)


if __name__ == "__main__":
    make(os.path.join(os.path.dirname(HERE), "art"))
