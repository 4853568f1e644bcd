"""Writes BattleDigits.ttf, the font of the floating combat numbers.

A number's style is chosen by the range its characters are shifted into: "0" to "9" for ordinary hits
on side A's units, "a" to "j" for side A's own hits, "k" to "t" for skill damage, "K" to "T" for critical
hits and "A" to "J" (with "+") for healing. Every style draws the same rounded digits, each heavier and more
slanted than the last, since a popup's text is always drawn white.

Each glyph is a set of strokes along a skeleton; a stroke is a row of quads with an octagon at every
joint, all wound the same way, so that the rasteriser fills their union.
"""

import math
import struct

UNITS_PER_EM = 1000
ASCENT, DESCENT = 900, -200


def arc(cx, cy, rx, ry, start, end, steps=14):
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


SKELETONS = {
    "0": [arc(300, 380, 190, 320, 90, 450, 28)],
    "1": [[(300, 40), (300, 720), (160, 600)], [(170, 40), (430, 40)]],
    "2": [arc(300, 530, 185, 180, 165, -35, 12) + [(110, 40), (500, 40)]],
    "3": [arc(290, 565, 170, 160, 150, -90, 12), arc(290, 225, 195, 180, 90, -150, 12)],
    "4": [[(420, 40), (420, 720), (90, 250), (530, 250)]],
    "5": [[(480, 720), (160, 720), (135, 430)] + arc(295, 250, 205, 195, 125, -145, 14)],
    "6": [arc(300, 235, 195, 195, 0, 360, 24), [(118, 280), (210, 560), (400, 720)]],
    "7": [[(90, 720), (510, 720), (220, 40)]],
    "8": [arc(300, 565, 160, 155, 0, 360, 20), arc(300, 220, 195, 180, 0, 360, 24)],
    "9": [arc(300, 525, 195, 195, 0, 360, 24), [(482, 480), (390, 200), (200, 40)]],
    "+": [[(300, 120), (300, 600)], [(60, 360), (540, 360)]],
    "-": [[(110, 360), (490, 360)]],
}

# weight (stroke width), slant (degrees), size
STYLES = {"plain": (120, 0, 1.0), "side": (125, 4, 1.0), "skill": (145, 8, 1.1), "crit": (165, 12, 1.3),
          "cure": (140, 0, 1.05)}
RANGES = [("0", "plain"), ("a", "side"), ("k", "skill"), ("K", "crit"), ("A", "cure")]


def octagon(x, y, r):
    # Clockwise in a y-up space: TrueType's outer contours run clockwise.
    return [(x + r * math.cos(-math.pi * 2 * k / 8 + math.pi / 8), y + r * math.sin(-math.pi * 2 * k / 8 + math.pi / 8))
            for k in range(8)]


def quad(a, b, r):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length * r, dx / length * r
    pts = [(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)]
    return pts if signed_area(pts) < 0 else pts[::-1]


def signed_area(pts):
    return sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts))) / 2


def contours_of(char, style):
    weight, slant, size = STYLES[style]
    r = weight / 2
    shear = math.tan(math.radians(slant))
    out = []
    for stroke in SKELETONS[char]:
        pts = [(x * size + 40, y * size) for x, y in stroke]
        for a, b in zip(pts, pts[1:]):
            out.append(quad(a, b, r))
        for p in pts:
            out.append(octagon(p[0], p[1], r / math.cos(math.pi / 8)))
    sheared = [[(round(x + y * shear), round(y)) for x, y in c] for c in out]
    return sheared, round((640 + 40) * size)


def glyph_data(contours):
    if not contours:
        return b""
    xs = [x for c in contours for x, _ in c]
    ys = [y for c in contours for _, y in c]
    data = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    ends, n = [], 0
    for c in contours:
        n += len(c)
        ends.append(n - 1)
    data += struct.pack(f">{len(ends)}H", *ends) + struct.pack(">H", 0)
    points = [p for c in contours for p in c]
    data += bytes([1] * len(points))    # every point on the curve, coordinates as shorts
    px = py = 0
    xd, yd = b"", b""
    for x, y in points:
        xd += struct.pack(">h", x - px)
        yd += struct.pack(">h", y - py)
        px, py = x, y
    data += xd + yd
    if len(data) % 2:
        data += b"\0"
    return data


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def build():
    chars = []    # (code, contours, advance)
    for first, style in RANGES:
        for i, digit in enumerate("0123456789"):
            contours, advance = contours_of(digit, style)
            chars.append((ord(first) + i, contours, advance))
    for sign in "+-":
        contours, advance = contours_of(sign, "cure")
        chars.append((ord(sign), contours, advance))
    chars.sort()
    glyphs = [(None, [], 500)] + chars    # glyph 0 is the empty .notdef

    glyf, loca = b"", [0]
    for _, contours, _ in glyphs:
        glyf += glyph_data(contours)
        loca.append(len(glyf))
    all_pts = [p for _, cs, _ in glyphs for c in cs for p in c]
    x_min = min(x for x, _ in all_pts)
    y_min = min(y for _, y in all_pts)
    x_max = max(x for x, _ in all_pts)
    y_max = max(y for _, y in all_pts)
    max_points = max(sum(len(c) for c in cs) for _, cs, _ in glyphs)
    max_contours = max(len(cs) for _, cs, _ in glyphs)
    advances = [a for _, _, a in glyphs]

    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0b1011, UNITS_PER_EM,
                       0, 0, x_min, y_min, x_max, y_max, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, ASCENT, DESCENT, 0, max(advances), 0, 0, x_max, 1, 0, 0,
                       0, 0, 0, 0, 0, len(glyphs))
    hmtx = b"".join(struct.pack(">Hh", a, 0) for a in advances)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs), max_points, max_contours, 0, 0, 2, 0, 0, 0,
                       0, 0, 0, 0, 0)
    loca_t = struct.pack(f">{len(loca)}I", *loca)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)

    # cmap: format 4 over runs of consecutive codes.
    codes = [c for c, _, _ in chars]
    runs, start = [], codes[0]
    for a, b in zip(codes, codes[1:] + [None]):
        if b != a + 1:
            runs.append((start, a))
            start = b
    glyph_of = {c: i + 1 for i, c in enumerate(codes)}
    segments = [(s, e, glyph_of[s] - s) for s, e in runs] + [(0xFFFF, 0xFFFF, 1)]
    seg_x2 = 2 * len(segments)
    search = 2 * 2 ** int(math.log2(len(segments)))
    body = struct.pack(">HHHH", seg_x2, search, int(math.log2(search // 2)), seg_x2 - search)
    body += b"".join(struct.pack(">H", e) for _, e, _ in segments) + struct.pack(">H", 0)
    body += b"".join(struct.pack(">H", s) for s, _, _ in segments)
    body += b"".join(struct.pack(">h", ((d + 0x8000) & 0xFFFF) - 0x8000) for _, _, d in segments)
    body += b"".join(struct.pack(">H", 0) for _ in segments)
    sub = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub

    family = "Zorlo Battle Digits".encode("utf-16-be")
    records = [(1, family), (2, "Regular".encode("utf-16-be")), (4, family), (6, b"\0Z\0o\0r\0l\0o\0B\0D")]
    strings, entries = b"", b""
    for name_id, text in records:
        entries += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(text), len(strings))
        strings += text
    name = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records)) + entries + strings

    os2 = struct.pack(">HhHHHhhhhhhhhhhh10sIIII4sHHHhhhHH", 1, 560, 400, 5, 0, 650, 700, 0, 140, 650, 700, 0, 480,
                      50, 250, 0, b"\0" * 10, 0, 0, 0, 0, b"ZRLO", 0x40, min(codes), max(codes), ASCENT, DESCENT, 0,
                      ASCENT, -DESCENT) + struct.pack(">II", 1, 0)

    tables = {b"OS/2": os2, b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": loca_t, b"maxp": maxp, b"name": name, b"post": post}
    tags = sorted(tables)
    n = len(tags)
    search = 2 ** int(math.log2(n)) * 16
    font = struct.pack(">IHHHH", 0x00010000, n, search, int(math.log2(search // 16)), n * 16 - search)
    offset = 12 + 16 * n
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font += directory + body
    adjust = (0xB1B0AFBA - table_checksum(font)) & 0xFFFFFFFF
    head_offset = 12 + 16 * n + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index(b"head")])
    font = font[:head_offset + 8] + struct.pack(">I", adjust) + font[head_offset + 12:]
    return font


def make(path):
    with open(path, "wb") as out:
        out.write(build())
