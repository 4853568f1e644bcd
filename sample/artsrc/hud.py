"""What floats over the units: the health bars of both sides, the floating numbers and buff icons, the army
icons; and the battlefield itself with its scenery and camera.

Sprites are cut at 100 pixels a metre. A bar lies in its own plane, which faces the camera; its soldier row
is 0.675 m long and 0.08 m high whatever the army, so its plate, icon and anger row are drawn around that.
"""

import math
import os

import figures as fg
from units import write_json, write_text

HUD = "battle/hud"
ORDER_BAR = 6000
ORDER_TEXT = 7000

# The bar atlas: a soldier cell of each side, an empty cell, the anger row and its groove, the plate
# behind the bar, the icon's two backgrounds, and the popups' marks.
ATLAS = [
    ("cell_a", (0, 0, 18, 8)),
    ("cell_b", (18, 0, 18, 8)),
    ("cell_empty", (36, 0, 18, 8)),
    ("anger", (56, 0, 24, 6)),
    ("anger_groove", (82, 0, 24, 6)),
    ("plate", (0, 10, 48, 24)),
    ("icon_bg_b", (50, 10, 32, 32)),
    ("crit", (0, 44, 96, 64)),
    ("dodge", (96, 44, 96, 48)),
    ("block", (0, 110, 96, 64)),
    ("up", (96, 110, 32, 32)),
    ("down", (128, 110, 32, 32)),
]
BORDERS = {"anger": [3, 2, 3, 2], "anger_groove": [3, 2, 3, 2], "plate": [8, 8, 8, 8]}


def cell(x, color, dark):
    return (f'<rect x="{x}" y="0" width="17" height="8" fill="{dark}"/>'
            f'<rect x="{x}" y="1" width="16" height="6" fill="{color}"/>'
            f'<rect x="{x}" y="1" width="16" height="2" fill="#ffffff" fill-opacity="0.35"/>')


def atlas_svg():
    a, b = fg.TEAMS["A"], fg.TEAMS["B"]
    s = cell(0, "#5fb0ff", a["dark"]) + cell(18, "#ff6b5e", b["dark"]) + cell(36, "#3a3f52", "#22283d")
    s += '<rect x="56" y="0" width="24" height="6" rx="3" fill="#ffd34e"/><rect x="58" y="1" width="20" height="2" rx="1" fill="#fff3b0"/>'
    s += '<rect x="82" y="0" width="24" height="6" rx="3" fill="#22283d" fill-opacity="0.85"/>'
    s += '<rect x="0" y="10" width="48" height="24" rx="8" fill="#22283d" fill-opacity="0.78"/>'
    s += f'<circle cx="66" cy="26" r="15" fill="{b["dark"]}" stroke="#22283d" stroke-width="2"/>'
    # The critical burst: a jagged star behind the number.
    pts = []
    for k in range(20):
        r = 31 if k % 2 == 0 else 20
        t = math.pi * 2 * k / 20
        pts.append((48 + math.cos(t) * r * 1.45, 76 + math.sin(t) * r))
    s += fg.poly(pts, "#e2574c", 3) + fg.poly([(48 + (x - 48) * 0.72, 76 + (y - 76) * 0.72) for x, y in pts],
                                              "#ff9a3c", 0)
    # Dodge: a swift arrow that swerves; block: a shield with a spark.
    s += ('<path d="M104 80C124 78 140 60 168 58L164 50L188 62L166 76L166 68C142 70 128 88 108 88Z" '
          'fill="#f6eedb" stroke="#22283d" stroke-width="3" stroke-linejoin="round"/>')
    s += ('<path d="M48 116L76 124C76 150 66 164 48 172C30 164 20 150 20 124Z" fill="#c3cbd6" stroke="#22283d" '
          'stroke-width="3.5" stroke-linejoin="round"/><path d="M48 126L66 131C66 148 60 157 48 163Z" '
          'fill="#8a94a6"/>')
    s += '<path d="M112 114L124 128H116V140H108V128H100Z" fill="#7ee07a" stroke="#22283d" stroke-width="2.5" stroke-linejoin="round"/>'
    s += '<path d="M144 140L156 126H148V114H140V126H132Z" fill="#ff6b5e" stroke="#22283d" stroke-width="2.5" stroke-linejoin="round"/>'
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="192" height="176" viewBox="0 0 192 176">{s}</svg>\n'


def icon(kind, bg=None):
    """An army type's icon, 64 pixels square, or an icon's round background."""
    o = fg.OUT
    if bg:
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                f'<circle cx="32" cy="32" r="30" fill="{bg}" stroke="{o}" stroke-width="4"/></svg>\n')
    body = {
        "infantry": f'<path d="M18 46L44 14L50 20L24 52Z" fill="#e6ebf2" stroke="{o}" stroke-width="3.5" stroke-linejoin="round"/>'
                    f'<path d="M16 40L28 52" stroke="{o}" stroke-width="8" stroke-linecap="round"/>'
                    f'<path d="M16 40L28 52" stroke="#f2c14e" stroke-width="4" stroke-linecap="round"/>',
        "cavalry": f'<path d="M16 50C16 36 22 24 34 18L38 10L42 18C50 20 54 30 50 36L42 34L34 50Z" fill="#c08a55" '
                   f'stroke="{o}" stroke-width="3.5" stroke-linejoin="round"/><circle cx="42" cy="24" r="2.5" fill="{o}"/>',
        "archer": f'<path d="M20 12Q52 32 20 52" stroke="{o}" stroke-width="8" fill="none" stroke-linecap="round"/>'
                  f'<path d="M20 12Q52 32 20 52" stroke="#c08a55" stroke-width="4" fill="none" stroke-linecap="round"/>'
                  f'<path d="M20 12L20 52" stroke="#f6eedb" stroke-width="2"/>'
                  f'<path d="M14 32H52" stroke="{o}" stroke-width="3"/><path d="M46 26L56 32L46 38Z" fill="#e6ebf2" stroke="{o}" stroke-width="2.5"/>',
        "siege": f'<path d="M12 44H52" stroke="{o}" stroke-width="8" stroke-linecap="round"/>'
                 f'<path d="M12 44H52" stroke="#c08a55" stroke-width="4" stroke-linecap="round"/>'
                 f'<circle cx="20" cy="48" r="7" fill="#8a5a36" stroke="{o}" stroke-width="3"/>'
                 f'<circle cx="44" cy="48" r="7" fill="#8a5a36" stroke="{o}" stroke-width="3"/>'
                 f'<path d="M30 42L44 14" stroke="{o}" stroke-width="7" stroke-linecap="round"/>'
                 f'<path d="M30 42L44 14" stroke="#c08a55" stroke-width="3.5" stroke-linecap="round"/>'
                 f'<circle cx="46" cy="12" r="6" fill="#9aa0a6" stroke="{o}" stroke-width="3"/>',
    }[kind]
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">{body}</svg>\n'


BUFF_ICONS = {
    "buff_stun": '<circle cx="32" cy="32" r="28" fill="#5b6b9a" stroke="#22283d" stroke-width="4"/>'
                 '<path d="M32 12L37 25L51 26L40 35L44 49L32 41L20 49L24 35L13 26L27 25Z" fill="#ffe066" '
                 'stroke="#22283d" stroke-width="3" stroke-linejoin="round"/>',
    "buff_burn": '<circle cx="32" cy="32" r="28" fill="#7a2f2a" stroke="#22283d" stroke-width="4"/>'
                 '<path d="M32 10C42 22 48 30 48 38C48 48 40 54 32 54C24 54 16 48 16 38C16 30 24 24 32 10Z" '
                 'fill="#ff8a3c" stroke="#22283d" stroke-width="3"/><path d="M32 30C36 36 38 40 38 44C38 48 35 50 '
                 '32 50C29 50 26 48 26 44C26 40 28 36 32 30Z" fill="#ffe066"/>',
    "buff_shield": '<circle cx="32" cy="32" r="28" fill="#2c5aa0" stroke="#22283d" stroke-width="4"/>'
                   '<path d="M32 12L48 18C48 36 42 46 32 52C22 46 16 36 16 18Z" fill="#bfe3ff" stroke="#22283d" '
                   'stroke-width="3" stroke-linejoin="round"/>',
    "buff_rally": '<circle cx="32" cy="32" r="28" fill="#a8352d" stroke="#22283d" stroke-width="4"/>'
                  '<path d="M16 36L32 18L48 36V46L32 30L16 46Z" fill="#ffe066" stroke="#22283d" stroke-width="3" '
                  'stroke-linejoin="round"/>',
    "buff_ward": '<circle cx="32" cy="32" r="28" fill="#5a3f8f" stroke="#22283d" stroke-width="4"/>'
                 '<circle cx="32" cy="32" r="15" fill="none" stroke="#e4d4ff" stroke-width="5"/>'
                 '<circle cx="32" cy="32" r="5" fill="#ffffff"/>',
}


def bar_template(side):
    cell = "cell_a" if side == "A" else "cell_b"
    children = [
        {"name": "Plate", "transform": {"position": [-0.07, 0.0, 0.01]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#plate", "drawMode": "Sliced",
                         "size": [0.92, 0.2], "sortingOrder": ORDER_BAR}]},
        {"name": "HpBg", "transform": {"position": [0, 0.03, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#cell_empty", "drawMode": "Tiled",
                         "size": [0.54, 0.08], "sortingOrder": ORDER_BAR + 1}]},
        {"name": "HpValue", "transform": {"position": [0, 0.03, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#{cell}", "drawMode": "Tiled",
                         "size": [0.54, 0.08], "sortingOrder": ORDER_BAR + 2}]},
        {"name": "AngerGroove", "transform": {"position": [0, -0.045, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#anger_groove", "drawMode": "Sliced",
                         "size": [0.675, 0.045], "sortingOrder": ORDER_BAR + 1}]},
        {"name": "Anger", "transform": {"position": [0, -0.045, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#anger", "drawMode": "Sliced",
                         "size": [0.675, 0.045], "sortingOrder": ORDER_BAR + 2}]},
        {"name": "ArmyBg", "transform": {"position": [-0.45, 0.0, 0], "scale": [0.42, 0.42, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#icon_bg_b" if side == "B" else
                         "uisystem/battle/atlas/icon_bg_a.png", "sortingOrder": ORDER_BAR + 3}]},
        {"name": "ArmyIcon", "transform": {"position": [-0.45, 0.0, 0], "scale": [0.36, 0.36, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": "uisystem/battle/atlas/icon_infantry.png",
                         "sortingOrder": ORDER_BAR + 4}]},
    ]
    return {"children": children}


def flytext_template():
    """One popup for numbers and buff icons; the number's font draws each digit style in its own range."""
    num = {"name": "Num", "children": [
        {"name": "Crit", "transform": {"scale": [1.15, 1.15, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#crit", "sortingOrder": ORDER_TEXT}]},
        {"name": "Dodge", "transform": {"scale": [0.9, 0.9, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#dodge", "sortingOrder": ORDER_TEXT}]},
        {"name": "Block", "transform": {"scale": [0.85, 0.85, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#block", "sortingOrder": ORDER_TEXT}]},
        {"name": "Text", "components": [
            {"type": "TextMesh", "font": f"{HUD}/BattleDigits.ttf", "fontSize": 64, "characterSize": 0.42,
             "anchor": "MiddleCenter", "alignment": "MiddleCenter", "richText": False,
             "sortingOrder": ORDER_TEXT + 1}]},
    ]}
    affect = {"name": "Affect", "transform": {"scale": [0.6, 0.6, 1]},
              "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#up", "sortingOrder": ORDER_TEXT}],
              "children": [
                  {"name": "zengyi", "transform": {"position": [0.42, 0.1, 0], "scale": [0.8, 0.8, 1]},
                   "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#up",
                                   "sortingOrder": ORDER_TEXT + 1}]},
                  {"name": "jianyi", "transform": {"position": [0.42, 0.1, 0], "scale": [0.8, 0.8, 1]},
                   "components": [{"type": "SpriteRenderer", "sprite": f"{HUD}/hud.png#down",
                                   "sortingOrder": ORDER_TEXT + 1}]}]}
    return {"components": [{"type": "FlyText"}], "children": [num, affect]}


# ---- The battlefield: grass, worn earth where the armies meet, scenery around the edges, the camera rig.

def grass_svg():
    s = '<rect width="256" height="256" fill="#7fb35a"/>'
    import random
    r = random.Random(7)
    for _ in range(70):
        x, y = r.uniform(0, 256), r.uniform(0, 256)
        c = r.choice(["#75aa52", "#88bc62", "#6fa24c", "#92c46a"])
        s += f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r.uniform(8, 22):.0f}" ry="{r.uniform(5, 12):.0f}" fill="{c}"/>'
    for _ in range(90):
        x, y = r.uniform(4, 252), r.uniform(6, 252)
        s += (f'<path d="M{x:.0f} {y:.0f}l-2 -6M{x:.0f} {y:.0f}l2 -7M{x:.0f} {y:.0f}l4 -5" stroke="#5f9440" '
              f'stroke-width="1.6" stroke-linecap="round"/>')
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">{s}</svg>\n'


def decal_svg():
    """Patches that lie on the grass: trodden earth, a flower bed, stones."""
    s = ('<ellipse cx="128" cy="64" rx="124" ry="58" fill="#b39467" fill-opacity="0.55"/>'
         '<ellipse cx="110" cy="60" rx="80" ry="34" fill="#c2a276" fill-opacity="0.6"/>'
         '<ellipse cx="160" cy="70" rx="40" ry="18" fill="#a88a5e" fill-opacity="0.5"/>')
    flowers = ""
    import random
    r = random.Random(3)
    for _ in range(26):
        x, y = 256 + r.uniform(10, 118), r.uniform(14, 114)
        c = r.choice(["#f6eedb", "#f2c14e", "#f49ac1", "#ffffff"])
        flowers += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r.uniform(2.5, 4.5):.1f}" fill="{c}"/>'
    stones = ('<ellipse cx="420" cy="70" rx="22" ry="14" fill="#9aa0a6" stroke="#22283d" stroke-width="3"/>'
              '<ellipse cx="452" cy="86" rx="14" ry="9" fill="#8a9096" stroke="#22283d" stroke-width="3"/>'
              '<ellipse cx="400" cy="92" rx="9" ry="6" fill="#a8aeb4" stroke="#22283d" stroke-width="2.5"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="128" viewBox="0 0 512 128">{s}'
            f'{flowers}{stones}</svg>\n')


def scenery_svg():
    """Upright scenery: two trees, a bush, a rock and a fence; 128-pixel cells."""
    o = fg.OUT
    tree = (f'<rect x="56" y="150" width="16" height="50" rx="4" fill="#8a5a36" stroke="{o}" stroke-width="4"/>'
            f'<circle cx="64" cy="110" r="44" fill="#4f8f3f" stroke="{o}" stroke-width="4"/>'
            f'<circle cx="40" cy="138" r="28" fill="#4f8f3f" stroke="{o}" stroke-width="4"/>'
            f'<circle cx="90" cy="136" r="28" fill="#4f8f3f" stroke="{o}" stroke-width="4"/>'
            f'<circle cx="50" cy="96" r="16" fill="#6aab52"/><circle cx="80" cy="124" r="12" fill="#6aab52"/>'
            f'<ellipse cx="64" cy="200" rx="40" ry="8" fill="#22283d" fill-opacity="0.25"/>')
    pine = (f'<rect x="58" y="168" width="12" height="32" rx="3" fill="#8a5a36" stroke="{o}" stroke-width="4"/>'
            f'<path d="M64 40L104 112H86L112 168H16L42 112H24Z" fill="#3f7a45" stroke="{o}" stroke-width="4" '
            f'stroke-linejoin="round"/><path d="M64 58L84 100H70Z" fill="#5a9a5a"/>'
            f'<ellipse cx="64" cy="200" rx="36" ry="7" fill="#22283d" fill-opacity="0.25"/>')
    bush = (f'<ellipse cx="64" cy="196" rx="46" ry="8" fill="#22283d" fill-opacity="0.25"/>'
            f'<circle cx="44" cy="172" r="24" fill="#5c9e46" stroke="{o}" stroke-width="4"/>'
            f'<circle cx="84" cy="170" r="26" fill="#5c9e46" stroke="{o}" stroke-width="4"/>'
            f'<circle cx="64" cy="156" r="26" fill="#6aab52" stroke="{o}" stroke-width="4"/>'
            f'<circle cx="56" cy="150" r="4" fill="#f49ac1"/><circle cx="82" cy="164" r="4" fill="#f6eedb"/>')
    rock = (f'<ellipse cx="64" cy="196" rx="50" ry="9" fill="#22283d" fill-opacity="0.25"/>'
            f'<path d="M18 196L30 150L62 130L98 142L112 196Z" fill="#9aa0a6" stroke="{o}" stroke-width="4" '
            f'stroke-linejoin="round"/><path d="M34 156L60 140L70 160L44 176Z" fill="#b8bec4"/>')
    fence = (f'<path d="M8 176H120M8 150H120" stroke="{o}" stroke-width="10" stroke-linecap="round"/>'
             f'<path d="M8 176H120M8 150H120" stroke="#b07a48" stroke-width="5" stroke-linecap="round"/>'
             + "".join(f'<rect x="{x}" y="128" width="12" height="72" rx="3" fill="#a06c3c" stroke="{o}" '
                       f'stroke-width="4"/>' for x in (10, 58, 106)))
    tent_a = tent(fg.TEAMS["A"])
    tent_b = tent(fg.TEAMS["B"])
    parts = [tree, pine, bush, rock, fence, tent_a, tent_b]
    body = "".join(f'<g transform="translate({i * 132} 0)">{p}</g>' for i, p in enumerate(parts))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{132 * len(parts)}" height="208" '
            f'viewBox="0 0 {132 * len(parts)} 208">{body}</svg>\n'), len(parts)


def tent(team):
    o = fg.OUT
    return (f'<ellipse cx="64" cy="198" rx="58" ry="8" fill="#22283d" fill-opacity="0.25"/>'
            f'<path d="M8 196L64 96L120 196Z" fill="{fg.CREAM}" stroke="{o}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M8 196L30 156L98 156L120 196Z" fill="{team["main"]}" stroke="{o}" stroke-width="4" '
            f'stroke-linejoin="round"/><path d="M64 196L52 150L64 120L76 150Z" fill="{team["dark"]}" '
            f'stroke="{o}" stroke-width="3"/><path d="M64 96V70" stroke="{o}" stroke-width="4"/>'
            f'<path d="M64 70L88 78L64 86Z" fill="{team["main"]}" stroke="{o}" stroke-width="3"/>')


SCENERY_NAMES = ["tree", "pine", "bush", "rock", "fence", "tent_a", "tent_b"]
CAMERA_PITCH = 40


def scene(art):
    write_text(f"{art}/battle/field/grass.svg", grass_svg())
    write_text(f"{art}/battle/field/decals.svg", decal_svg())
    write_json(f"{art}/battle/field/decals.svg.import", {"sprites": [
        {"name": "earth", "rect": [0, 0, 256, 128]}, {"name": "flowers", "rect": [256, 0, 128, 128]},
        {"name": "stones", "rect": [384, 0, 128, 128]}]})
    svg, count = scenery_svg()
    write_text(f"{art}/battle/field/scenery.svg", svg)
    write_json(f"{art}/battle/field/scenery.svg.import", {"sprites": [
        {"name": n, "rect": [i * 132, 0, 128, 208]} for i, n in enumerate(SCENERY_NAMES)]})

    objects = []
    # Grass of one colour under the tiles, so that no seam between two tiles lets the sky through.
    write_text(f"{art}/battle/field/grass_base.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" '
               'viewBox="0 0 4 4"><rect width="4" height="4" fill="#7aae56"/></svg>\n')
    objects.append({"name": "GroundBase", "transform": {"position": [0, -0.02, 0], "rotation": [90, 0, 0],
                                                        "scale": [3000, 3000, 1]},
                    "components": [{"type": "SpriteRenderer", "sprite": "battle/field/grass_base.png",
                                    "sortingOrder": -32100}]})
    # The ground: grass tiles of 4 m, flat, under everything.
    objects.append({"name": "Ground", "transform": {"rotation": [90, 0, 0]}, "components": [
        {"type": "SpriteRenderer", "sprite": "battle/field/grass.png", "drawMode": "Tiled", "size": [64, 96],
         "sortingOrder": -32000}], "children": []})
    grass_scale = 1.6   # the tile is 2.56 m at 100 pixels a metre; 4 m looks less busy
    objects[1]["transform"]["scale"] = [grass_scale, grass_scale, 1]
    objects[1]["components"][0]["size"] = [64 / grass_scale, 96 / grass_scale]
    decals = [("earth", 0, 0, 9, 0), ("earth", -6, -6, 6, 20), ("earth", 7, 5, 6, -15), ("flowers", -15, -16, 3, 0),
              ("flowers", 16, 14, 3, 40), ("flowers", -17, 19, 2.5, 10), ("stones", 15, -18, 2.2, 0),
              ("stones", -16, 3, 2, 30), ("flowers", 14, -4, 2.5, 70), ("earth", 0, -22, 5, 5),
              ("earth", 1, 22, 5, -8)]
    for i, (name, x, z, scale, turn) in enumerate(decals):
        objects.append({"name": f"Decal{i}", "transform": {"position": [x, 0.01, z], "rotation": [90, turn, 0],
                                                           "scale": [scale, scale, 1]},
                        "components": [{"type": "SpriteRenderer", "sprite": f"battle/field/decals.png#{name}",
                                        "sortingOrder": -31000 + i}]})
    # The birth line: a row of faint dashes across the field at the front of side A's deployment zone, 5 m
    # before the centre. The battle finds it while it is shown and hides it when the fight ends.
    write_text(f"{art}/battle/field/birth_line.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="128" '
               'height="32" viewBox="0 0 128 32"><rect x="8" y="10" width="80" height="12" rx="6" fill="#fdf6e3" '
               'fill-opacity="0.5"/></svg>\n')
    objects.append({"name": "chushengdian", "transform": {"position": [0, 0.015, -5], "rotation": [90, 0, 0]},
                    "components": [{"type": "SpriteRenderer", "sprite": "battle/field/birth_line.png",
                                    "drawMode": "Tiled", "size": [40.96, 0.32], "sortingOrder": -30000}]})
    # Upright scenery along both edges and behind the two camps, leaning back as the camera looks down.
    sprite_lift = 2.08 / 2 - 0.08    # the picture's feet stand 8 pixels above its bottom
    props = [("tree", -19, -30), ("pine", -22, -18), ("bush", -20, -8), ("tree", -21, 4), ("rock", -19, 14),
             ("pine", -22, 24), ("tree", -18, 34), ("pine", 20, -32), ("tree", 22, -20), ("rock", 19, -10),
             ("pine", 21, 2), ("bush", 19, 12), ("tree", 22, 22), ("pine", 19, 33), ("fence", -12, -36),
             ("fence", -9, -36.3), ("tent_a", -6, -38), ("tent_a", 5, -38.5), ("fence", 9, -36.2),
             ("tent_b", -5, 38), ("tent_b", 6, 38.5), ("fence", -10, 36), ("fence", 11, 36.2),
             ("bush", -14, -33), ("bush", 14, 34), ("rock", 15, -34), ("tree", -26, -40), ("tree", 26, 40),
             ("pine", 27, -42), ("pine", -27, 42)]
    for i, (name, x, z) in enumerate(props):
        scale = 2.2 if name in ("tree", "pine") else (1.6 if name.startswith("tent") else 1.2)
        objects.append({"name": f"Prop{i}_{name}", "transform": {"position": [x, 0, z]}, "children": [
            {"name": "picture", "transform": {"rotation": [CAMERA_PITCH, 0, 0], "position": [0, 0, 0]},
             "children": [{"name": "sprite", "transform": {"position": [0, sprite_lift * scale, 0],
                                                           "scale": [scale, scale, 1]},
                           "components": [{"type": "SpriteRenderer",
                                           "sprite": f"battle/field/scenery.png#{name}",
                                           "sortingOrder": -2000 - int(z * 10)}]}]}]})
    # The veil that darkens the field while a hero performs a solo. The battle hangs it a metre in front of
    # the camera, so at 4 m square it covers the view at any field of view the camera opens; it starts hidden.
    write_text(f"{art}/battle/field/solo_mask.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" '
               'viewBox="0 0 4 4"><rect width="4" height="4" fill="#0b1020" fill-opacity="0.6"/></svg>\n')
    objects.append({"name": "SceneRoot", "children": [
        {"name": "BattleMask", "active": False, "transform": {"scale": [100, 100, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": "battle/field/solo_mask.png"}]}]})
    # The camera rig that the battle moves; the camera under it is placed by the stage's camera row.
    objects.append({"name": "BattleSceneCamera", "children": [
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 13, -15], "rotation": [CAMERA_PITCH, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 36, "nearClip": 0.5, "farClip": 300,
                         "clearFlags": "Color", "backgroundColor": "#9fd3f0", "cullingMask": -33,
                         "depth": -1}]}]})
    write_json(f"{art}/scenes/plains.scene", {"objects": objects})


def languages(art):
    """The prefixes of the sample's language files: "en" for tables/languages/en_database.textproto."""
    folder = os.path.join(os.path.dirname(art), "tables", "languages")
    return sorted(name.split("_")[0] for name in os.listdir(folder) if name.endswith(".textproto"))


def make(art):
    write_text(f"{art}/{HUD}/hud.svg", atlas_svg())
    cuts = []
    for name, (x, y, w, h) in ATLAS:
        c = {"name": name, "rect": [x, y, w, h]}
        if name in BORDERS:
            c["border"] = BORDERS[name]
        cuts.append(c)
    write_json(f"{art}/{HUD}/hud.svg.import", {"sprites": cuts})
    for side in ("A", "B"):
        write_json(f"{art}/{HUD}/hpbar_{side.lower()}.template", bar_template(side))
    for kind in ("infantry", "cavalry", "archer", "siege"):
        write_text(f"{art}/uisystem/battle/atlas/icon_{kind}.svg", icon(kind))
    write_text(f"{art}/uisystem/battle/atlas/icon_bg_a.svg", icon(None, fg.TEAMS["A"]["dark"]))
    # The popup and the buff icons carry no words, so each language's folder holds the same drawings under its
    # own path, the one that the client looks in for that language.
    for language in languages(art):
        write_json(f"{art}/uisystem/International/{language}/FlyText.template", flytext_template())
        for name, body in BUFF_ICONS.items():
            write_text(f"{art}/uisystem/International/{language}/atlas/{name}.svg",
                       f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                       f'{body}</svg>\n')
    scene(art)
