"""The world map's art: the map root, a march (its line, flag, walking army, highlight and time), the line
atlas and its material, the sprite sheet of armies, highlights, march icons and digits, the drifting fog
cloud and the selection marker. Sprites are cut at 100 pixels a metre; a map cell is 2 m wide and 1 m tall."""

import figures as fg
from units import write_json, write_text

TEMPLATES = "World_New/Templates"
TEXTURE = "World_New/Texture"
MESHES = "World_New/Meshes"
# The army is drawn larger than it shows.
ARMY_SCALE = 0.6
# Collision layer of what a tap on the map can pick out.
LAYER_SCENE_OBJS = 15
LAYER_GROUND = 18

# The march line atlas, 256 pixels square: for each relation a band ahead of the runner and the walked one.
LINE_COLORS = {
    "green": "#5fd36a", "blue": "#5fb0ff", "red": "#ff6b5e", "purple": "#b98cff", "yellow": "#ffd34e",
}
LINE_BAND = 16

# The line, flag, army, highlight and time display draw in this order among a march's own four.
ORDER_LINE = 30
ORDER_FLAG = 32

ARMY_CELL = 100
WALK = [{"step": 8, "bob": -2, "arm": 40, "off": -10}, {"arm": 25, "off": 10},
        {"step": -8, "bob": -2, "arm": 10, "off": 30}, {"arm": 25, "off": 10}]
# Each animation of a heading: the view it draws and whether that view is turned to the left.
HEADINGS = {"army_left": ("side", True), "army_up": ("back", False), "army_down": ("front", False),
            "army_left_up": ("back", True), "army_left_down": ("front", True)}
KIT = {"weapon": "spear", "helm": "cap", "shield": True, "cape": False}


def line_atlas():
    """One chevron ahead of the runner and one dash behind it per relation, each 32 x 16 pixels: the line
    repeats it every 0.252 m of its 0.18 m width."""
    body, rects = [], []
    for i, (name, color) in enumerate(LINE_COLORS.items()):
        y = i * 2 * LINE_BAND
        body.append(f'<path d="M8 {y + 2}L26 {y + 8}L8 {y + 14}L15 {y + 8}Z" fill="{color}" stroke="{fg.OUT}" '
                    f'stroke-width="1.5" stroke-linejoin="round"/>')
        wy = y + LINE_BAND
        body.append(f'<rect x="6" y="{wy + 5}" width="20" height="6" rx="3" fill="{color}" fill-opacity="0.6"/>')
        rects.append({"name": name, "rect": [0, y, 32, LINE_BAND]})
        rects.append({"name": f"{name}_walked", "rect": [0, wy, 32, LINE_BAND]})
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
           + "".join(body) + "</svg>\n")
    return svg, rects


def line_rects():
    """The atlas's rectangles for the line's texture coordinates, which count rows up from the bottom."""
    return [{"name": r["name"], "rect": [r["rect"][0], 256 - r["rect"][1] - r["rect"][3], r["rect"][2], r["rect"][3]]}
            for r in line_atlas()[1]]


def army_frames():
    """The walking army of each heading, four frames each, in a row per heading."""
    team = {"main": "#d9b23f", "dark": "#8a6a1f", "light": "#f2dc9c"}
    body, sprites = [], []
    pitch = ARMY_CELL + 4
    for row, (animation, (view, left)) in enumerate(HEADINGS.items()):
        for i, pose in enumerate(WALK):
            x, y = i * pitch, row * pitch
            mirror = f"translate({x + ARMY_CELL / 2} {y + ARMY_CELL - 8})" + (" scale(-1 1)" if left else "")
            body.append(f'<g transform="{mirror} scale(0.8)">{fg.person(view, pose, team, KIT)}</g>')
            sprites.append({"name": f"{animation}_{i}", "rect": [x, y, ARMY_CELL, ARMY_CELL],
                            "pivot": [0.5, 0.15]})
    return body, sprites, len(HEADINGS) * pitch


# The segments of a digit 14 wide and 26 tall: top, upper right, lower right, bottom, lower left, upper left,
# middle.
SEGMENTS = [((2, 1), (12, 1)), ((13, 2), (13, 12)), ((13, 14), (13, 24)), ((2, 25), (12, 25)),
            ((1, 14), (1, 24)), ((1, 2), (1, 12)), ((2, 13), (12, 13))]
DIGIT_SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def seven_segments(digit, x, y):
    """A digit drawn as lit segments, white on a dark edge, so that it needs no font."""
    parts = []
    for outline, width in ((fg.OUT, 6), ("#ffffff", 3)):
        for letter in DIGIT_SEGMENTS[digit]:
            (x1, y1), (x2, y2) = SEGMENTS[ord(letter) - ord("a")]
            parts.append(f'<path d="M{x + x1} {y + y1}L{x + x2} {y + y2}" stroke="{outline}" '
                         f'stroke-width="{width}" stroke-linecap="round"/>')
    return "".join(parts)


def marks(top):
    """Highlights, march icons, the time plate, separators and digits, below the army frames."""
    body, sprites = [], []
    rings = {"green_army_select": "#5fd36a", "blue_army_select": "#5fb0ff", "red_army_select": "#ff6b5e",
             "purple_army_select": "#b98cff"}
    for i, (name, color) in enumerate(rings.items()):
        x = i * 104
        body.append(f'<ellipse cx="{x + 50}" cy="{top + 30}" rx="46" ry="24" fill="{color}" fill-opacity="0.3" '
                    f'stroke="{color}" stroke-width="5"/>')
        sprites.append({"name": name, "rect": [x, top, 100, 60]})
    top += 64
    icons = {"map_icon_state_xingjun": "#5fd36a", "map_icon_state_xingjun_2": "#5fb0ff",
             "map_icon_state_xingjun_3": "#ff6b5e"}
    for i, (name, color) in enumerate(icons.items()):
        x = i * 36
        body.append(f'<circle cx="{x + 16}" cy="{top + 16}" r="14" fill="{color}" stroke="{fg.OUT}" stroke-width="3"/>'
                    f'<path d="M{x + 9} {top + 22}L{x + 16} {top + 8}L{x + 23} {top + 22}" fill="none" '
                    f'stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>')
        sprites.append({"name": name, "rect": [x, top, 32, 32]})
    body.append(f'<rect x="112" y="{top + 2}" width="120" height="28" rx="10" fill="{fg.OUT}" fill-opacity="0.8"/>')
    sprites.append({"name": "march_time_bg", "rect": [112, top, 120, 32], "border": [12, 12, 12, 12]})
    body.append(f'<circle cx="244" cy="{top + 11}" r="3" fill="#ffffff"/><circle cx="244" cy="{top + 21}" r="3" '
                f'fill="#ffffff"/>')
    sprites.append({"name": "march_time_split", "rect": [238, top, 12, 32]})
    top += 36
    for digit in range(10):
        x = digit * 20
        body.append(seven_segments(digit, x + 2, top + 2))
        sprites.append({"name": str(digit), "rect": [x, top, 18, 30]})
    top += 34
    body.append(f'<path d="M8 {top + 58}V{top + 4}" stroke="{fg.OUT}" stroke-width="4"/>'
                f'<path d="M10 {top + 6}L44 {top + 16}L10 {top + 28}Z" fill="#d9b23f" stroke="{fg.OUT}" '
                f'stroke-width="3" stroke-linejoin="round"/>')
    sprites.append({"name": "march_flag", "rect": [0, top, 48, 64], "pivot": [0.16, 0.05]})
    return body, sprites, top + 64


def army_sheet():
    body, sprites, top = army_frames()
    more, more_sprites, height = marks(top)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="420" height="{height}" viewBox="0 0 420 {height}">'
           + "".join(body + more) + "</svg>\n")
    return svg, sprites + more_sprites


def sprite_renderer(key, order, extra=None):
    component = {"type": "SpriteRenderer", "sprite": f"{TEXTURE}/army_walk.png#{key}", "sortingOrder": order}
    component.update(extra or {})
    return component


def march_template():
    digits = [{"name": name, "transform": {"position": [x, 0, 0]},
               "components": [sprite_renderer("0", 3)]}
              for name, x in (("h1", -0.62), ("h2", -0.42), ("m1", -0.1), ("m2", 0.1), ("s1", 0.42),
                              ("s2", 0.62))]
    digits += [{"name": "split", "transform": {"position": [-0.26, 0, 0]},
                "components": [sprite_renderer("march_time_split", 3)]},
               {"name": "split2", "transform": {"position": [0.26, 0, 0]},
                "components": [sprite_renderer("march_time_split", 3)]}]
    hud = {"name": "MarchTimeHud", "components": [sprite_renderer("march_time_bg", 1, {
        "drawMode": "Sliced", "size": [1.05, 0.26]})],
           "children": [{"name": "icon", "transform": {"position": [-0.62, 0, 0], "scale": [0.7, 0.7, 1]},
                         "components": [sprite_renderer("map_icon_state_xingjun_3", 2)]},
                        {"name": "num", "transform": {"position": [0.08, 0, 0], "scale": [0.55, 0.55, 1]},
                         "children": digits}]}
    run = {"name": "run", "layer": LAYER_SCENE_OBJS,
           "components": [{"type": "BoxCollider", "center": [0, 0, 0], "size": [0.8, 0.4, 0.8]}],
           "children": [
               {"name": "hl", "active": False, "components": [sprite_renderer("red_army_select", 0)]},
               {"name": "army", "transform": {"scale": [ARMY_SCALE, ARMY_SCALE, 1]}, "components": [
                   {"type": "Animator", "controller": f"{TEXTURE}/army_walk.controller"},
                   sprite_renderer("army_left_0", 1)]},
               hud]}
    line = {"name": "MarchLine",
            "components": [{"type": "MeshFilter", "mesh": f"{MESHES}/march_line.mesh"},
                           {"type": "MeshRenderer", "materials": [f"{TEXTURE}/march_line.mat"],
                            "sortingOrder": ORDER_LINE},
                           {"type": "UVMoveTile", "width": 256, "height": 256, "Rate": 0.5,
                            "RectArray": line_rects()}]}
    flag = {"name": "flag", "components": [sprite_renderer("march_flag", ORDER_FLAG)]}
    return {"children": [line, flag, run]}


# The terrain's three layers: the ground's eight images a cell and the shadow from the 200 x 100 atlas, the
# mountains from the 600 x 400 one, with the shaders that draw them.
TERRAIN_MATERIALS = {
    "ground": ("MapGround", "World_New/Textures/Ground200x100.png"),
    "mountains": ("Transparent", "World_New/Textures/Mountains600x400.png"),
    "shadow": ("MapShadow", "World_New/Textures/Ground200x100.png"),
}


def terrain_layer(material, order):
    return {"type": "MeshRenderer", "materials": [f"{TEXTURE}/{material}.mat"], "sortingOrder": order}


def map_root():
    # The terrain fills the layers' meshes; the ground's box, on the "ground" layer, takes the camera's taps.
    # The shadow covers the mountains.
    ground = {"name": "GroundMesh", "children": [
        {"name": "Layer0", "layer": LAYER_GROUND, "components": [terrain_layer("ground", 0)]},
        {"name": "Layer1", "components": [terrain_layer("mountains", 1)]},
        {"name": "Layer2", "components": [terrain_layer("shadow", 26)]}]}
    others = [{"name": name} for name in ("CastleRoot", "TerrainRoot", "BelongRoot", "MarchLineRoot", "MarkRoot",
                                          "IncidentRoot")]
    return {"children": [ground] + others}


def selection():
    """A diamond over one cell whose alpha pulses."""
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">'
           '<path d="M100 4L196 50L100 96L4 50Z" fill="#ffe066" fill-opacity="0.25" stroke="#ffe066" '
           'stroke-width="5" stroke-linejoin="round"/></svg>\n')
    template = {"components": [
        {"type": "SpriteRenderer", "sprite": f"{TEXTURE}/selection.png#selection", "materials": [f"{TEXTURE}/selection.mat"],
         "sortingOrder": 20},
        {"type": "Selection", "EndAlpha": 0.35, "Duration": 0.6}]}
    return svg, template


def fog():
    """A soft cloud of a few overlapping puffs, seen from above: it fades in and out over the map."""
    puffs = [(150, 90, 80), (230, 80, 70), (90, 110, 60), (200, 130, 75), (290, 115, 55)]
    body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.35"/>' for x, y, r in puffs)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="220" viewBox="0 0 400 220">'
           + body + "</svg>\n")
    template = {"components": [{"type": "SpriteRenderer", "sprite": f"{TEXTURE}/fog.png#fog", "sortingOrder": 60}]}
    return svg, template


def walk_clips(art):
    clips = []
    for animation in HEADINGS:
        keys = [{"time": round(i * 0.15, 3), "sprite": f"{TEXTURE}/army_walk.png#{animation}_{i}"}
                for i in range(len(WALK))]
        path = f"{TEXTURE}/anim/{animation}.anim"
        write_json(f"{art}/{path}", {"length": 0.6, "loop": True, "sprites": [{"path": "", "keys": keys}]})
        clips.append((animation, path))
    write_json(f"{art}/{TEXTURE}/army_walk.controller", {
        "parameters": [], "states": [{"name": name, "clip": path} for name, path in clips],
        "defaultState": "army_left", "clips": [path for _, path in clips]})


def make(art):
    svg, rects = line_atlas()
    write_text(f"{art}/{TEXTURE}/march_line.svg", svg)
    write_json(f"{art}/{TEXTURE}/march_line.svg.import", {"sprites": rects})
    write_json(f"{art}/{TEXTURE}/march_line.mat", {
        "shader": "MarchLine", "textures": {"_MainTex": f"{TEXTURE}/march_line.png"},
        "floats": {"_ScrollSpeed": 1.0}})
    # The quad's corners in the order of the line's texture coordinates: lower left, upper right, lower
    # right, upper left; it faces -z, which the line's turn onto the ground points up.
    write_json(f"{art}/{MESHES}/march_line.mesh", {
        "vertices": [[-0.5, -0.5, 0], [0.5, 0.5, 0], [0.5, -0.5, 0], [-0.5, 0.5, 0]],
        "triangles": [0, 1, 2, 0, 3, 1]})
    svg, sprites = army_sheet()
    write_text(f"{art}/{TEXTURE}/army_walk.svg", svg)
    write_json(f"{art}/{TEXTURE}/army_walk.svg.import", {"sprites": sprites})
    walk_clips(art)
    # The sheets of resource fields and wall pieces are the tiles' own (maptiles.py).
    write_json(f"{art}/March.template", march_template())
    svg, template = fog()
    write_text(f"{art}/{TEXTURE}/fog.svg", svg)
    write_json(f"{art}/{TEXTURE}/fog.svg.import", {"sprites": [{"name": "fog", "rect": [0, 0, 400, 220]}]})
    write_json(f"{art}/mapFog.template", template)
    for name, (shader, texture) in TERRAIN_MATERIALS.items():
        write_json(f"{art}/{TEXTURE}/{name}.mat", {"shader": shader, "textures": {"_MainTex": texture}})
    write_json(f"{art}/{TEMPLATES}/MapRoot.template", map_root())
    # The main city's root, which the map loads ahead: the sample has no main city to put under it.
    write_json(f"{art}/uisystem/MainCity/MainCityRoot.template", {"children": []})
    svg, template = selection()
    write_text(f"{art}/{TEXTURE}/selection.svg", svg)
    write_json(f"{art}/{TEXTURE}/selection.svg.import", {"sprites": [{"name": "selection", "rect": [0, 0, 200, 100]}]})
    write_json(f"{art}/{TEXTURE}/selection.mat", {"shader": "Sprite", "colors": {"_Color": "#ffffffff"}})
    write_json(f"{art}/{TEMPLATES}/selection.template", template)
