"""The world map's tiles: what stands on a cell over its ground. The sheet of resource fields (resfield2)
holds the relation colours laid over held land, the four kinds of resource field, the cities of five sizes
and the parts of a name plate; the sheet of wall pieces (resfield3) holds the piece of a castle's wall for
each of the eight cells around it, numbered by direction (0 top, 1 top left, 2 left, 3 top right, 5 bottom
left, 6 right, 7 bottom right, 8 bottom), and the fall markers "tiaokan1" to "tiaokan3". The templates are
the base tile (a colour), the common building, the wall piece, one per kind of resource field and one per
city size; the land rows of the tables name the last two. Every cell sprite is 200 x 100 pixels, one cell at
100 pixels a metre."""

from units import write_json, write_text

RESOURCES = "World_New/Tile/MapLandRes"
CITIES = "World_New/Tile/City"
FONT = "uisystem/Font/MSYH.ttf"
OUT = "#22283d"
PITCH = 204
# Wall strokes reach past their cell: their slots lie farther apart, so that no piece shows its neighbour's.
WALL_PITCH = 240
DIAMOND = "M100 4L196 50L100 96L4 50Z"

# Draw orders of the map's layers.
ORDER_COLOR = 2
ORDER_RESOURCE = 4
ORDER_BUILDING = 10
ORDER_PLATE = 40
ORDER_TEXT = 42

# The colour of each relation over the land that its holder has; the line atlas uses the same hues.
RELATIONS = {
    "land_self": "#5fd36a", "land_ally": "#5fb0ff", "land_enemy": "#ff6b5e", "land_master": "#b98cff",
    "land_slave": "#ffd34e",
}

FIELDS = {
    "wood": ('<path d="M58 66L74 28L90 66Z M86 72L104 22L122 72Z M116 64L132 32L148 64Z" fill="#2f6b3a" '
             f'stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M74 66V74M104 72V80M132 64V70" stroke="#6b4a2b" stroke-width="4"/>'),
    "grain": ('<path d="M52 50L100 28L148 50L100 72Z" fill="#d9b648" stroke="#9c7a22" stroke-width="2"/>'
              '<path d="M66 50L100 35M78 56L114 40M92 62L128 46M106 66L136 52" stroke="#f4dc7a" '
              'stroke-width="4" stroke-linecap="round"/>'),
    "stone": ('<path d="M62 66L74 44L96 40L108 58L96 70Z M104 68L118 46L140 50L146 68Z" fill="#8d96a3" '
              f'stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
              '<path d="M76 48L90 46M120 52L132 54" stroke="#c6ccd4" stroke-width="3"/>'),
    "iron": ('<path d="M66 68L84 38L110 44L122 68Z" fill="#5a6470" stroke="#22283d" stroke-width="3" '
             'stroke-linejoin="round"/><path d="M86 52L102 56M96 62L110 62" stroke="#d98c4a" stroke-width="4"/>'
             '<path d="M124 70L134 52L146 70Z" fill="#6d7682" stroke="#22283d" stroke-width="3"/>'),
}
FIELD_LEVELS = range(2, 7)

# The diamond's four edges, and which of them the wall of each neighbour of a castle runs along.
EDGES = {"tl": "M4 50L100 4", "tr": "M100 4L196 50", "br": "M196 50L100 96", "bl": "M100 96L4 50"}
WALL_EDGES = {0: ("tl", "tr"), 1: ("tl",), 2: ("tl", "bl"), 3: ("tr",), 5: ("bl",), 6: ("tr", "br"),
              7: ("br",), 8: ("br", "bl")}
# The corner where two walls meet gets a tower.
CORNERS = {0: (100, 8), 2: (10, 50), 6: (190, 50), 8: (100, 92)}


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">' + "".join(body) + "</svg>\n")


def city(level):
    """A walled town whose ring of walls and number of houses grow with the level."""
    rx, ry = 44 + 8 * level, 22 + 4 * level
    parts = [f'<ellipse cx="100" cy="54" rx="{rx}" ry="{ry}" fill="#b8a88a" stroke="{OUT}" stroke-width="4"/>',
             f'<ellipse cx="100" cy="54" rx="{rx - 9}" ry="{ry - 6}" fill="#9c8a6a"/>']
    houses = [(-26, -4), (0, -10), (26, -4), (-14, 10), (14, 10), (-38, 6), (38, 6), (0, 14)][:2 + level]
    for dx, dy in houses:
        x, y = 100 + dx, 50 + dy
        parts.append(f'<path d="M{x - 9} {y}V{y - 10}L{x} {y - 19}L{x + 9} {y - 10}V{y}Z" fill="#e9dcc0" '
                     f'stroke="{OUT}" stroke-width="2" stroke-linejoin="round"/>'
                     f'<path d="M{x - 11} {y - 9}L{x} {y - 20}L{x + 11} {y - 9}Z" fill="#b5533c" '
                     f'stroke="{OUT}" stroke-width="2" stroke-linejoin="round"/>')
    if level >= 3:
        parts.append(f'<rect x="92" y="{18 - 2 * level}" width="16" height="{30 + 2 * level}" fill="#d8ccb0" '
                     f'stroke="{OUT}" stroke-width="3"/><path d="M100 {18 - 2 * level}V{4 - 2 * level}" '
                     f'stroke="{OUT}" stroke-width="2"/>')
    return "".join(parts)


def fields_sheet():
    """The relation colours, the resource fields (and their level names), the cities and the plate's parts."""
    body, sprites = [], []
    slot = 0

    def put(names, content, width=200, height=100):
        nonlocal slot
        x = slot * PITCH
        body.append(f'<g transform="translate({x} 0)">{content}</g>')
        for name in names:
            sprites.append({"name": name, "rect": [x, 0, width, height]})
        slot += 1
        return x

    for name, color in RELATIONS.items():
        put([name], f'<path d="{DIAMOND}" fill="{color}" fill-opacity="0.32" stroke="{color}" stroke-width="5" '
                    'stroke-opacity="0.9" stroke-linejoin="round"/>')
    for kind, content in FIELDS.items():
        put([kind] + [f"{kind}_{level}" for level in FIELD_LEVELS], content)
    for level in range(1, 6):
        put([f"city_{level}"], city(level))
    # The plate is a rounded band that stretches between its rounded ends; the icon a shield, the fall
    # icon a torn flag, the red dot a badge for a count.
    x = put([], f'<rect x="4" y="30" width="120" height="40" rx="18" fill="#1c2233" fill-opacity="0.82" '
                f'stroke="#e9d9a8" stroke-width="3"/>')
    sprites.append({"name": "name_bg", "rect": [x, 28, 128, 44], "border": [22, 0, 22, 0]})
    x = put([], f'<path d="M20 8H80V40Q80 70 50 88Q20 70 20 40Z" fill="#3d5a9e" stroke="#e9d9a8" '
                'stroke-width="5" stroke-linejoin="round"/><path d="M50 24V70M32 40H68" stroke="#e9d9a8" '
                'stroke-width="6"/>'
                '<g transform="translate(100 0)"><path d="M30 90V10" stroke="#e9d9a8" stroke-width="6"/>'
                '<path d="M33 12H80L66 30L80 48H33Z" fill="#c0392b" stroke="#22283d" stroke-width="3"/>'
                '<path d="M56 14L48 46" stroke="#22283d" stroke-width="4"/></g>')
    # The icon stands just left of the band's left end, where the plate puts its position.
    sprites.append({"name": "name_icon", "rect": [x, 0, 100, 100], "pivot": [0.8, 0.5]})
    sprites.append({"name": "fall_icon", "rect": [x + 100, 0, 100, 100]})
    x = put([], '<circle cx="50" cy="50" r="40" fill="#e53935" stroke="#ffffff" stroke-width="7"/>')
    sprites.append({"name": "red_dot", "rect": [x, 0, 100, 100]})
    return svg(slot * PITCH, 100, body), sprites


def walls_sheet():
    """A castle's wall on each neighbour, and the fall markers: a crack, then smoke, then flames."""
    body, sprites = [], []
    slot = 0
    for number, edges in WALL_EDGES.items():
        x = slot * WALL_PITCH
        path = "".join(EDGES[edge] for edge in edges)
        parts = [f'<path d="{path}" stroke="{OUT}" stroke-width="18" stroke-linecap="round" fill="none"/>',
                 f'<path d="{path}" stroke="#b8a88a" stroke-width="11" stroke-linecap="round" fill="none" '
                 'stroke-dasharray="14 6"/>']
        if number in CORNERS:
            cx, cy = CORNERS[number]
            parts.append(f'<rect x="{cx - 13}" y="{cy - 13}" width="26" height="26" rx="4" fill="#b8a88a" '
                         f'stroke="{OUT}" stroke-width="4"/>')
        body.append(f'<g transform="translate({x} 0)">{"".join(parts)}</g>')
        sprites.append({"name": f"Wanjiachengpi00{number}", "rect": [x, 0, 200, 100]})
        slot += 1
    marks = [
        f'<path d="M70 30L92 52L84 60L112 78" stroke="{OUT}" stroke-width="6" fill="none" stroke-linecap="round"/>',
        '<circle cx="84" cy="46" r="18" fill="#5b5b5b" fill-opacity="0.7"/><circle cx="108" cy="34" r="22" '
        'fill="#6e6e6e" fill-opacity="0.6"/>',
        '<path d="M80 80Q70 52 92 30Q92 52 104 46Q100 22 120 14Q134 48 120 80Z" fill="#ff7a1a" '
        f'stroke="{OUT}" stroke-width="3"/><path d="M94 80Q92 62 104 54Q112 66 110 80Z" fill="#ffd34e"/>',
    ]
    for index, mark in enumerate(marks, 1):
        x = slot * WALL_PITCH
        body.append(f'<g transform="translate({x} 0)">{mark}</g>')
        sprites.append({"name": f"tiaokan{index}", "rect": [x, 0, 200, 100]})
        slot += 1
    return svg(slot * WALL_PITCH, 100, body), sprites


def sprite(sheet, key, order, extra=None):
    component = {"type": "SpriteRenderer", "sprite": f"{RESOURCES}/{sheet}.png#{key}" if key else "",
                 "sortingOrder": order}
    if not key:
        del component["sprite"]
    component.update(extra or {})
    return component


def colour():
    return {"name": "SrColor", "components": [sprite("resfield2", None, ORDER_COLOR)]}


# The client puts the plate's node a metre above the cell's middle, where an army that sets out from the
# building stands with its time display over its head; the parts of the plate hang that far below the node
# and as far again, under the building, where the army leaves them in the open. In the node's units (0.6 m).
PLATE_DROP = -3.0


def name_node():
    """The plate under a building: a shield, the band that fits the name and the name itself. The text is
    drawn at 6 / 100 of its characters' size, so that the band, which the name's advances size, meets it."""
    icon = {"name": "NameIcon", "transform": {"position": [-0.6, PLATE_DROP, 0], "scale": [0.8, 0.8, 1]},
            "components": [sprite("resfield2", "name_icon", ORDER_PLATE + 1)],
            "children": [{"name": "FallIcon", "active": False, "transform": {"position": [0.45, 0.3, 0]},
                          "components": [sprite("resfield2", "fall_icon", ORDER_PLATE + 2)]}]}
    band = {"name": "NameBg", "transform": {"position": [0, PLATE_DROP, 0]},
            "components": [sprite("resfield2", "name_bg", ORDER_PLATE,
                                                     {"drawMode": "Sliced", "size": [1.2, 1]})]}
    text = {"name": "TMName", "transform": {"position": [0, PLATE_DROP, 0], "scale": [100 / 6, 100 / 6, 1]},
            "components": [{"type": "TextMesh", "font": FONT, "fontSize": 48, "characterSize": 0.05,
                            "anchor": "MiddleCenter", "alignment": "MiddleCenter", "richText": True,
                            "sortingOrder": ORDER_TEXT}]}
    return {"name": "NameNode", "active": False, "transform": {"scale": [0.6, 0.6, 1]},
            "children": [icon, band, text]}


def building(art_sheet, art_key, with_plate=True):
    children = [colour(), {"name": "SrRes", "components": [sprite(art_sheet, art_key, ORDER_BUILDING)]}]
    if with_plate:
        children.append(name_node())
    return {"children": children}


def make(art):
    fields, field_sprites = fields_sheet()
    write_text(f"{art}/{RESOURCES}/resfield2.svg", fields)
    write_json(f"{art}/{RESOURCES}/resfield2.svg.import", {"sprites": field_sprites})
    walls, wall_sprites = walls_sheet()
    write_text(f"{art}/{RESOURCES}/resfield3.svg", walls)
    write_json(f"{art}/{RESOURCES}/resfield3.svg.import", {"sprites": wall_sprites})

    write_json(f"{art}/TileBase.template", {"children": [colour()]})
    write_json(f"{art}/LandWall.template", {"children": [
        colour(), {"name": "SrWall", "components": [sprite("resfield3", None, ORDER_BUILDING)]}]})
    # The common building shows the sprite of its land row.
    write_json(f"{art}/WorldBuild.template", building("resfield2", None))
    for kind in FIELDS:
        write_json(f"{art}/{RESOURCES}/{kind.capitalize()}.template", {"children": [
            colour(), {"name": "SrRes", "components": [sprite("resfield2", kind, ORDER_RESOURCE)]}]})
    for level in range(1, 6):
        write_json(f"{art}/{CITIES}/City{level}.template", building("resfield2", f"city_{level}"))
