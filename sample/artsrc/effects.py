"""The battle's effects, bullets and shadows: particle pictures, their materials and the templates.

Particle pictures are white or lightly coloured so that each system tints them with its own colours. A
flat effect on the ground draws its particles as a quad lying in the ground plane; everything else is a
billboard. Bullets are small meshes of crossed quads, so that they turn toward where they fly and their
shadows follow them.
"""

from units import write_json, write_text

FX = "battle/fx"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>\n')


def radial(name, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{name}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'


PICTURES = {
    "spark": svg(64, 64, '<path d="M32 2L38 26L62 32L38 38L32 62L26 38L2 32L26 26Z" fill="url(#g)"/>'
                 '<circle cx="32" cy="32" r="9" fill="#ffffff"/>',
                 radial("g", [(0, "#ffffff", 1), (0.6, "#ffffff", 0.9), (1, "#ffffff", 0.2)])),
    "glow": svg(64, 64, '<circle cx="32" cy="32" r="32" fill="url(#g)"/>',
                radial("g", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.7), (1, "#ffffff", 0)])),
    "ring": svg(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>',
                radial("g", [(0, "#ffffff", 0), (0.62, "#ffffff", 0), (0.8, "#ffffff", 1), (0.9, "#ffffff", 0.8),
                             (1, "#ffffff", 0)])),
    "smoke": svg(64, 64, '<g fill="#ffffff"><circle cx="24" cy="36" r="16" fill-opacity="0.7"/>'
                 '<circle cx="40" cy="30" r="18" fill-opacity="0.8"/><circle cx="32" cy="42" r="14" fill-opacity="0.6"/>'
                 '</g>'),
    "plus": svg(64, 64, '<path d="M24 6H40V24H58V40H40V58H24V40H6V24H24Z" fill="#7ee07a" stroke="#ffffff" '
                'stroke-width="5" stroke-linejoin="round"/>'),
    "star": svg(64, 64, '<path d="M32 4L40 22L60 24L45 37L50 58L32 47L14 58L19 37L4 24L24 22Z" fill="#ffe066" '
                'stroke="#22283d" stroke-width="4" stroke-linejoin="round"/>'),
    "flame": svg(64, 64, '<path d="M32 4C44 20 54 30 54 42C54 54 44 62 32 62C20 62 10 54 10 42C10 30 22 24 32 4Z" '
                 'fill="url(#g)"/><path d="M32 28C38 36 42 42 42 48C42 54 38 58 32 58C26 58 22 54 22 48C22 42 26 '
                 '38 32 28Z" fill="#fff6c8"/>',
                 radial("g", [(0, "#ffd36b", 1), (0.7, "#ff8a3c", 1), (1, "#e2574c", 0.8)])),
    "chevron": svg(64, 64, '<path d="M8 40L32 14L56 40L56 54L32 30L8 54Z" fill="#ffe066" stroke="#22283d" '
                   'stroke-width="4" stroke-linejoin="round"/>'),
    "shard": svg(32, 32, '<path d="M6 20L12 6L26 10L28 24L14 28Z" fill="#9a8a78" stroke="#22283d" '
                 'stroke-width="3" stroke-linejoin="round"/>'),
    "shield": svg(128, 128, '<circle cx="64" cy="64" r="60" fill="url(#g)" stroke="#bfe3ff" stroke-width="5" '
                  'stroke-opacity="0.9"/><path d="M30 40C40 24 60 18 78 22" stroke="#ffffff" stroke-width="7" '
                  'stroke-linecap="round" fill="none" stroke-opacity="0.8"/>',
                  radial("g", [(0, "#7fc4ff", 0.05), (0.75, "#7fc4ff", 0.25), (1, "#bfe3ff", 0.6)])),
    "pillar": svg(64, 256, '<rect x="0" y="0" width="64" height="256" fill="url(#h)"/>',
                  '<linearGradient id="h" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffffff" '
                  'stop-opacity="0"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="1"/><stop offset="1" '
                  'stop-color="#ffffff" stop-opacity="0"/></linearGradient>'),
    "fallen": svg(128, 64, '<ellipse cx="64" cy="50" rx="50" ry="9" fill="#22283d" fill-opacity="0.3"/>'
                  '<g stroke="#22283d" stroke-width="3" stroke-linejoin="round">'
                  '<rect x="30" y="30" width="46" height="18" rx="6" fill="#8c7d6c"/>'
                  '<circle cx="88" cy="38" r="12" fill="#c3cbd6"/>'
                  '<path d="M14 40L32 36L32 46L14 46Z" fill="#4a3b32"/>'
                  '<path d="M40 22L100 14" stroke="#8a5a36" stroke-width="4"/></g>'),
    "shadow": svg(64, 32, '<ellipse cx="32" cy="16" rx="31" ry="15" fill="url(#g)"/>',
                  radial("g", [(0, "#101522", 0.6), (0.75, "#101522", 0.5), (1, "#101522", 0)])),
    "arrow": svg(128, 32, '<g stroke="#22283d" stroke-width="3" stroke-linejoin="round">'
                 '<path d="M14 16H100" stroke-width="7"/><path d="M14 16H100" stroke="#c08a55" stroke-width="3"/>'
                 '<path d="M98 8L124 16L98 24Z" fill="#c3cbd6"/>'
                 '<path d="M4 8L24 12L24 20L4 24L10 16Z" fill="#f6eedb"/></g>'),
    "bolt": svg(128, 32, '<g stroke="#22283d" stroke-width="3" stroke-linejoin="round">'
                '<path d="M20 16H96" stroke-width="10"/><path d="M20 16H96" stroke="#8a5a36" stroke-width="6"/>'
                '<path d="M92 5L126 16L92 27Z" fill="#8a94a6"/>'
                '<path d="M8 6L28 12L28 20L8 26L14 16Z" fill="#e2574c"/></g>'),
    "stone": svg(64, 64, '<circle cx="32" cy="32" r="26" fill="#9aa0a6" stroke="#22283d" stroke-width="5"/>'
                 '<path d="M18 26C22 16 34 12 42 18" stroke="#d5d9de" stroke-width="5" fill="none" '
                 'stroke-linecap="round"/><circle cx="40" cy="40" r="5" fill="#6f757c"/>'
                 '<circle cx="24" cy="40" r="3" fill="#6f757c"/>'),
}

FLAT = {"vertices": [[-0.5, 0, -0.5], [-0.5, 0, 0.5], [0.5, 0, 0.5], [0.5, 0, -0.5]],
        "uv": [[0, 0], [0, 1], [1, 1], [1, 0]], "triangles": [0, 1, 2, 0, 2, 3]}
# A vertical quad whose foot stands at the origin, for beams of light.
UPRIGHT = {"vertices": [[-0.5, 0, 0], [-0.5, 1, 0], [0.5, 1, 0], [0.5, 0, 0]],
           "uv": [[0, 0], [0, 1], [1, 1], [1, 0]], "triangles": [0, 1, 2, 0, 2, 3]}


def crossed(length, width, planes):
    """Quads along z that cross at the axis: a bullet that reads from any side and points where it flies."""
    vertices, uv, triangles = [], [], []
    h, w = length / 2, width / 2
    quads = {"yz": [[0, -w, -h], [0, w, -h], [0, w, h], [0, -w, h]],
             "xz": [[-w, 0, -h], [w, 0, -h], [w, 0, h], [-w, 0, h]],
             "xy": [[-w, -w, 0], [-w, w, 0], [w, w, 0], [w, -w, 0]]}
    quad_uv = {"yz": [[0, 0], [0, 1], [1, 1], [1, 0]], "xz": [[0, 0], [0, 1], [1, 1], [1, 0]],
               "xy": [[0, 0], [0, 1], [1, 1], [1, 0]]}
    for plane in planes:
        first = len(vertices)
        vertices += quads[plane]
        uv += quad_uv[plane]
        triangles += [first, first + 1, first + 2, first, first + 2, first + 3]
    return {"vertices": vertices, "uv": uv, "triangles": triangles}


def material(picture, tint=None):
    m = {"shader": "Sprite", "textures": {"_MainTex": f"{FX}/{picture}.png"}}
    if tint:
        m["colors"] = {"_TintColor": tint}
    return m


def rng(a, b=None):
    return {"min": a, "max": a if b is None else b}


def colors(a, b=None):
    return {"min": a, "max": a if b is None else b}


def system(picture, *, duration=1.0, loop=False, lifetime=(0.5, 0.5), speed=(1, 1), size=(0.5, 0.5),
           color=("#ffffff", None), rate=0, bursts=(), shape=None, radius=0.1, angle=25, box=(1, 1, 1),
           gravity=0.0, world=False, sizes=None, fades=None, rotation=(0, 0), flat=False, upright=False,
           order=0, max_particles=64, name=None, position=(0, 0, 0), rotate=(0, 0, 0)):
    ps = {"type": "ParticleSystem", "duration": duration, "loop": loop, "startLifetime": rng(*lifetime),
          "startSpeed": rng(*speed), "startSize": rng(*size), "startRotation": rng(*rotation),
          "startColor": colors(color[0], color[1] if len(color) > 1 and color[1] else color[0]), "gravityModifier": gravity,
          "simulationSpace": "World" if world else "Local", "rateOverTime": rate,
          "bursts": [{"time": t, "count": c} for t, c in bursts], "maxParticles": max_particles}
    if shape is None:
        ps["shapeEnabled"] = False
    else:
        ps.update({"shape": shape, "radius": radius, "angle": angle, "boxSize": list(box)})
    if sizes:
        ps["sizeOverLifetime"] = [{"time": t, "size": s} for t, s in sizes]
    if fades:
        ps["colorOverLifetime"] = [{"time": t, "color": c} for t, c in fades]
    renderer = {"type": "ParticleRenderer", "materials": [f"{FX}/{picture}.mat"], "sortingOrder": order}
    if flat or upright:
        renderer["renderMode"] = "Mesh"
        renderer["mesh"] = f"{FX}/{'flat' if flat else 'upright'}.mesh"
    obj = {"name": name or picture, "components": [ps, renderer]}
    if any(position) or any(rotate):
        obj["transform"] = {"position": list(position), "rotation": list(rotate)}
    return obj


FADE = [(0, "#ffffffff"), (0.6, "#ffffffcc"), (1, "#ffffff00")]
QUICK_FADE = [(0, "#ffffffff"), (0.3, "#ffffffdd"), (1, "#ffffff00")]
UP = (-90, 0, 0)   # turns a system's z axis, along which it emits, to point up

ORDER_FX = 3000


def effects():
    """Each effect template by name."""
    t = {}
    t["fx_hit"] = [
        system("glow", duration=0.3, lifetime=(0.16, 0.16), speed=(0, 0), size=(1.1, 1.1), color=("#fff3c4",),
               bursts=[(0, 1)], sizes=[(0, 0.4), (1, 1)], fades=QUICK_FADE, order=ORDER_FX, name="flash"),
        system("spark", duration=0.3, lifetime=(0.2, 0.35), speed=(2.5, 4.5), size=(0.2, 0.38),
               color=("#ffffff", "#ffc35a"), bursts=[(0, 9)], shape="Sphere", radius=0.1, gravity=0.4,
               sizes=[(0, 1), (1, 0.3)], fades=FADE, order=ORDER_FX + 1, name="sparks"),
    ]
    t["fx_hit_heavy"] = [
        system("glow", duration=0.4, lifetime=(0.22, 0.22), speed=(0, 0), size=(1.9, 1.9), color=("#ffe08a",),
               bursts=[(0, 1)], sizes=[(0, 0.3), (1, 1)], fades=QUICK_FADE, order=ORDER_FX, name="flash"),
        system("spark", duration=0.4, lifetime=(0.25, 0.45), speed=(3.5, 6.5), size=(0.28, 0.5),
               color=("#ffffff", "#ff9a3c"), bursts=[(0, 14)], shape="Sphere", radius=0.15, gravity=0.6,
               sizes=[(0, 1), (1, 0.3)], fades=FADE, order=ORDER_FX + 1, name="sparks"),
        system("ring", duration=0.4, lifetime=(0.3, 0.3), speed=(0, 0), size=(2.0, 2.0), color=("#fff0b0",),
               bursts=[(0, 1)], sizes=[(0, 0.2), (1, 1)], fades=QUICK_FADE, order=ORDER_FX + 2, name="ring"),
    ]
    t["fx_blast"] = [
        system("smoke", duration=0.8, lifetime=(0.5, 0.8), speed=(1.0, 2.2), size=(0.8, 1.4),
               color=("#d8c7a8", "#a89478"), bursts=[(0, 10)], shape="Cone", angle=70, radius=0.4,
               rotation=(0, 360), sizes=[(0, 0.5), (1, 1.4)], fades=FADE, order=ORDER_FX, rotate=UP,
               name="dust"),
        system("shard", duration=0.8, lifetime=(0.5, 0.7), speed=(3, 5), size=(0.25, 0.4), bursts=[(0, 7)],
               shape="Cone", angle=45, radius=0.2, gravity=1.5, rotation=(0, 360), fades=FADE,
               order=ORDER_FX + 1, rotate=UP, name="shards"),
        system("ring", duration=0.6, lifetime=(0.4, 0.4), speed=(0, 0), size=(3.2, 3.2), color=("#f1e3c4",),
               bursts=[(0, 1)], sizes=[(0, 0.2), (1, 1)], fades=QUICK_FADE, flat=True, order=ORDER_FX - 1,
               position=(0, 0.05, 0), name="ring"),
    ]
    t["fx_blast_fire"] = t["fx_blast"][:2] + [
        system("flame", duration=0.8, lifetime=(0.4, 0.7), speed=(1.5, 3), size=(0.6, 1.0),
               color=("#ffffff", "#ffb070"), bursts=[(0, 12)], shape="Cone", angle=60, radius=0.5,
               sizes=[(0, 1), (1, 0.3)], fades=FADE, order=ORDER_FX + 2, rotate=UP, name="flames"),
    ]
    t["fx_heal"] = [
        system("plus", duration=1.0, lifetime=(0.7, 0.9), speed=(0.8, 1.4), size=(0.3, 0.45),
               bursts=[(0, 5), (0.25, 4), (0.5, 3)], shape="Cone", angle=15, radius=0.5, fades=FADE,
               order=ORDER_FX + 1, rotate=UP, name="pluses"),
        system("ring", duration=1.0, lifetime=(0.8, 0.8), speed=(0, 0), size=(2.2, 2.2), color=("#8ef08a",),
               bursts=[(0, 1)], sizes=[(0, 0.5), (1, 1.1)], fades=FADE, flat=True, order=ORDER_FX - 1,
               position=(0, 0.05, 0), name="ring"),
        system("glow", duration=1.0, lifetime=(0.5, 0.5), speed=(0, 0), size=(1.8, 1.8), color=("#b8ffb0",),
               bursts=[(0, 1)], sizes=[(0, 0.6), (1, 1)], fades=FADE, order=ORDER_FX, position=(0, 1.0, 0),
               name="glow"),
    ]
    t["fx_cast"] = [
        system("ring", duration=0.7, lifetime=(0.6, 0.6), speed=(0, 0), size=(2.4, 2.4), color=("#ffe08a",),
               bursts=[(0, 1)], sizes=[(0, 1.1), (1, 0.4)], fades=FADE, flat=True, order=ORDER_FX - 1,
               position=(0, 0.05, 0), name="ring"),
        system("spark", duration=0.7, lifetime=(0.4, 0.6), speed=(1.5, 2.5), size=(0.15, 0.3),
               color=("#ffffff", "#ffe08a"), bursts=[(0, 8), (0.2, 6)], shape="Cone", angle=10, radius=0.7,
               fades=FADE, order=ORDER_FX + 1, rotate=UP, name="sparks"),
    ]
    t["fx_quake"] = [
        system("ring", duration=1.0, lifetime=(0.7, 0.7), speed=(0, 0), size=(7.5, 7.5), color=("#fff0c8",),
               bursts=[(0, 1)], sizes=[(0, 0.1), (1, 1)], fades=QUICK_FADE, flat=True, order=ORDER_FX - 1,
               position=(0, 0.05, 0), name="wave"),
        system("ring", duration=1.0, lifetime=(0.9, 0.9), speed=(0, 0), size=(5.0, 5.0), color=("#e8c890",),
               bursts=[(0.12, 1)], sizes=[(0, 0.1), (1, 1)], fades=QUICK_FADE, flat=True, order=ORDER_FX - 1,
               position=(0, 0.06, 0), name="wave2"),
        system("smoke", duration=1.0, lifetime=(0.6, 1.0), speed=(0.6, 1.4), size=(1.0, 1.8),
               color=("#e0cfae", "#b39d7c"), bursts=[(0.05, 22)], shape="Box", box=(6.5, 6.5, 0.2),
               rotation=(0, 360), sizes=[(0, 0.4), (1, 1.3)], fades=FADE, order=ORDER_FX, rotate=UP,
               name="dust"),
        system("shard", duration=1.0, lifetime=(0.5, 0.8), speed=(3, 6), size=(0.3, 0.5), bursts=[(0.05, 14)],
               shape="Box", box=(5, 5, 0.2), gravity=1.6, rotation=(0, 360), fades=FADE, order=ORDER_FX + 1,
               rotate=UP, name="rocks"),
    ]
    t["fx_strike"] = [
        system("pillar", duration=0.6, lifetime=(0.45, 0.45), speed=(0, 0), size=(4.0, 4.0), color=("#ffe9a0",),
               bursts=[(0, 1)], sizes=[(0, 0.6), (0.2, 1), (1, 1)], fades=QUICK_FADE, upright=True,
               order=ORDER_FX, position=(0, -1.0, 0), name="beam"),
        system("spark", duration=0.6, lifetime=(0.3, 0.5), speed=(3, 5), size=(0.25, 0.45),
               color=("#ffffff", "#ffd36b"), bursts=[(0.05, 12)], shape="Sphere", radius=0.2, gravity=0.5,
               fades=FADE, order=ORDER_FX + 1, name="sparks"),
    ]
    t["fx_bigskill"] = [
        system("glow", duration=1.0, lifetime=(0.6, 0.6), speed=(0, 0), size=(4.0, 4.0), color=("#ffe9a0",),
               bursts=[(0, 1)], sizes=[(0, 0.3), (0.3, 1), (1, 1.2)], fades=FADE, order=ORDER_FX,
               position=(0, 1.2, 0), name="flare"),
        system("ring", duration=1.0, lifetime=(0.8, 0.8), speed=(0, 0), size=(4.0, 4.0), color=("#ffd36b",),
               bursts=[(0, 1)], sizes=[(0, 0.2), (1, 1)], fades=QUICK_FADE, flat=True, order=ORDER_FX - 1,
               position=(0, 0.05, 0), name="ring"),
        system("spark", duration=1.0, lifetime=(0.6, 1.0), speed=(1.5, 3.5), size=(0.2, 0.4),
               color=("#ffffff", "#ffd36b"), bursts=[(0, 10), (0.2, 10)], shape="Cone", angle=20, radius=0.8,
               fades=FADE, order=ORDER_FX + 1, rotate=UP, name="sparks"),
    ]
    t["fx_stun"] = [
        system("star", duration=0.6, loop=True, lifetime=(0.5, 0.7), speed=(0.2, 0.5), size=(0.3, 0.42),
               rate=7, shape="Sphere", radius=0.35, rotation=(0, 360), fades=FADE, order=ORDER_FX + 1,
               position=(0, 0.2, 0), name="stars"),
    ]
    t["fx_burn"] = [
        system("flame", duration=1.0, loop=True, lifetime=(0.4, 0.7), speed=(0.6, 1.2), size=(0.4, 0.7),
               color=("#ffffff", "#ffc080"), rate=14, shape="Box", box=(0.8, 0.6, 0.2), sizes=[(0, 1), (1, 0.3)],
               fades=FADE, order=ORDER_FX + 1, rotate=UP, name="flames"),
        system("smoke", duration=1.0, loop=True, lifetime=(0.6, 0.9), speed=(0.8, 1.2), size=(0.4, 0.7),
               color=("#6b625a", "#8a8078"), rate=5, shape="Box", box=(0.6, 0.6, 0.2), sizes=[(0, 0.6), (1, 1.4)],
               fades=[(0, "#ffffff00"), (0.3, "#ffffff99"), (1, "#ffffff00")], order=ORDER_FX, rotate=UP,
               position=(0, 0.6, 0), name="smoke"),
    ]
    t["fx_rally"] = [
        system("chevron", duration=1.0, loop=True, lifetime=(0.8, 0.8), speed=(1.0, 1.4), size=(0.3, 0.4),
               rate=4, shape="Box", box=(0.9, 0.9, 0.1), fades=FADE, order=ORDER_FX + 1, rotate=UP,
               name="chevrons"),
    ]
    t["fx_ward"] = [
        system("ring", duration=1.0, loop=True, lifetime=(1.0, 1.0), speed=(0, 0), size=(1.8, 1.8),
               color=("#c9a8ff",), rate=1.5, sizes=[(0, 0.6), (1, 1.1)],
               fades=[(0, "#ffffff00"), (0.3, "#ffffffcc"), (1, "#ffffff00")], flat=True, order=ORDER_FX - 1,
               position=(0, 0.05, 0), name="ring"),
        system("spark", duration=1.0, loop=True, lifetime=(0.6, 0.9), speed=(0.6, 1.0), size=(0.12, 0.22),
               color=("#ffffff", "#d9c2ff"), rate=6, shape="Cone", angle=5, radius=0.6, fades=FADE,
               order=ORDER_FX + 1, rotate=UP, name="motes"),
    ]
    t["fx_death_soldier"] = [
        system("fallen", duration=1.2, lifetime=(1.1, 1.1), speed=(0, 0), size=(1.0, 1.0), bursts=[(0, 1)],
               fades=[(0, "#ffffffff"), (0.6, "#ffffffdd"), (1, "#ffffff00")], order=50,
               position=(0, 0.25, 0), name="body"),
        system("smoke", duration=1.2, lifetime=(0.4, 0.7), speed=(0.5, 1.2), size=(0.5, 0.8),
               color=("#d8c7a8", "#b8a488"), bursts=[(0, 5)], shape="Cone", angle=70, radius=0.3,
               rotation=(0, 360), sizes=[(0, 0.5), (1, 1.3)], fades=FADE, order=60, rotate=UP, name="dust"),
    ]
    t["fx_death_hero"] = [
        system("smoke", duration=1.5, lifetime=(0.7, 1.2), speed=(0.8, 1.8), size=(1.0, 1.6),
               color=("#e0d2b8", "#a8987e"), bursts=[(0, 14)], shape="Cone", angle=75, radius=0.6,
               rotation=(0, 360), sizes=[(0, 0.5), (1, 1.4)], fades=FADE, order=ORDER_FX, rotate=UP, name="dust"),
        system("glow", duration=1.5, lifetime=(1.2, 1.2), speed=(0.8, 0.8), size=(1.2, 1.2), color=("#ffffff",),
               bursts=[(0.1, 1)], sizes=[(0, 1), (1, 0.3)], fades=FADE, order=ORDER_FX + 1, rotate=UP,
               position=(0, 1.0, 0), name="spirit"),
    ]
    return t


# An effect that stands still is drawn flat on the ground or faces the camera. The shield is a bubble.
def shield_template():
    return {"children": [{"name": "bubble", "transform": {"position": [0, 1.2, 0]},
                          "components": [{"type": "LookAtCamera", "lookAxis": 1},
                                         {"type": "SpriteRenderer", "sprite": f"{FX}/shield.png",
                                          "color": "#ffffffd0", "sortingOrder": ORDER_FX,
                                          "materials": [f"{FX}/shield.mat"]}]}]}


BULLETS = {
    # name: picture, mesh, planes, scale
    "arrow": ("arrow", "arrow.mesh", crossed(1.4, 0.36, ["yz", "xz"])),
    "bolt": ("bolt", "bolt.mesh", crossed(1.8, 0.46, ["yz", "xz"])),
    "stone": ("stone", "stone.mesh", crossed(0.9, 0.9, ["yz", "xz", "xy"])),
}


def touch_template():
    """The flash where a finger touches the screen: a ring that opens and a few sparks, on the interface's
    layer. Particles are sized in world units, and the interface camera shows two of them from the bottom of
    the screen to its top, so a pixel of the 750-pixel reference screen is 1/375."""
    ui_layer = 5
    px = 1 / 375
    ring = system("glow", duration=0.4, lifetime=(0.3, 0.3), speed=(0, 0), size=(70 * px, 70 * px),
                  color=("#fff6d8", None), bursts=[(0, 1)], sizes=[(0, 0.35), (1, 1)], fades=QUICK_FADE,
                  order=32000, name="ring")
    sparks = system("glow", duration=0.4, lifetime=(0.2, 0.32), speed=(140 * px, 260 * px),
                    size=(10 * px, 16 * px), color=("#ffffff", "#ffd27a"), bursts=[(0, 8)], shape="Sphere",
                    radius=4 * px, sizes=[(0, 1), (1, 0.3)], fades=FADE, order=32001, name="sparks")
    for child in (ring, sparks):
        child["layer"] = ui_layer
    return {"layer": ui_layer, "children": [ring, sparks]}


def make(art):
    for name, picture in PICTURES.items():
        write_text(f"{art}/{FX}/{name}.svg", picture)
        write_json(f"{art}/{FX}/{name}.mat", material(name))
    write_json(f"{art}/{FX}/flat.mesh", FLAT)
    write_json(f"{art}/{FX}/upright.mesh", UPRIGHT)
    for name, children in effects().items():
        write_json(f"{art}/{FX}/{name}.template", {"children": children})
    write_json(f"{art}/{FX}/fx_shield.template", shield_template())
    write_json(f"{art}/uisystem/common/FX_PingMuDianJi.template", touch_template())
    # Shadows: a soft dark patch lying on the ground, below units and bullets.
    for name, scale in (("shadow_soldier", 1.7), ("shadow_bullet", 1.0)):
        write_json(f"{art}/{FX}/{name}.template", {"children": [{
            "name": "patch", "transform": {"position": [0, 0.02, 0], "rotation": [90, 0, 0],
                                           "scale": [scale, scale, 1]},
            "components": [{"type": "SpriteRenderer", "sprite": f"{FX}/shadow.png", "sortingOrder": -500}]}]})
    for name, (picture, mesh_name, mesh) in BULLETS.items():
        write_json(f"{art}/battle/bullets/{mesh_name}", mesh)
        children = [{"name": "body", "components": [
            {"type": "MeshFilter", "mesh": f"battle/bullets/{mesh_name}"},
            {"type": "MeshRenderer", "materials": [f"{FX}/{picture}.mat"], "sortingOrder": ORDER_FX - 10}]}]
        if name == "stone":
            children.append(system("smoke", duration=1.0, loop=True, lifetime=(0.35, 0.5), speed=(0, 0.2),
                                   size=(0.3, 0.5), color=("#d9d2c5", "#b8b0a2"), rate=28, world=True,
                                   sizes=[(0, 0.8), (1, 1.6)], fades=FADE, order=ORDER_FX - 11, name="trail"))
        write_json(f"{art}/battle/bullets/{name}.template", {"children": children})
