"""The units' sprite sheets, their animation clips, controllers and templates.

Each unit and side gets one sheet: every motion in three views (back, side, front), plus a dying, a
stunned and a cheering figure. A unit's animator chooses the view by its first parameter, the direction
value 0 to 7 that the model control sets: 0 faces away from the camera, 3 to the right, 4 toward the
camera, 7 to the left, and the diagonals take the nearer of away and toward. The left view is the right
one mirrored: every clip sets the body's scale, so that a turn undoes the mirror.
"""

import json
import os

import figures as fg

HERO_CELL = 136
SOLDIER_CELL = 80
PITCH_GAP = 4
COLUMNS = 8
# Where the feet stand in a frame, as a fraction of its height from the top.
FEET = 0.93
VIEWS = ["back", "side", "front"]
# Direction value -> the drawn view and whether it is mirrored.
DIRECTIONS = {0: ("back", False), 1: ("back", False), 2: ("back", False), 3: ("side", False),
              4: ("front", False), 5: ("front", False), 6: ("front", False), 7: ("side", True)}
CLIP_DIRS = {"back": ("back", False), "front": ("front", False), "right": ("side", False),
             "left": ("side", True)}
DIR_OF_VALUE = {0: "back", 1: "back", 2: "back", 3: "right", 4: "front", 5: "front", 6: "front", 7: "left"}

# Frame times in seconds of each motion that has a view, and whether it loops.
MOTIONS = {
    "wait": ([0.45, 0.45], True),
    "run": ([0.12, 0.12, 0.12, 0.12], True),
    "atk": ([0.3, 0.14, 0.3], False),
    "cast": ([0.25, 0.4, 0.3], False),
    "big": ([0.35, 0.5, 0.45], False),
}
# Motions that play the frames of another, at their own pace.
BORROWED = {"big": "atk"}
# Motions of a single view.
SINGLE = {
    "die": ([0.12, 0.14, 0.5], False, "side"),
    "stun": ([0.3, 0.3], True, "front"),
    "victory": ([0.3, 0.3], True, "front"),
}
# The animator's states, by the names that the battle views ask for, and what each plays.
STATES = [
    ("wait", "wait", None), ("born", "wait", None), ("run", "run", None), ("run1", "run", None),
    ("moveinhall", "run", None), ("turn", "run", None), ("atk", "atk", "wait"), ("atk_01", "atk", "wait"),
    ("atk_02", "atk", "wait"), ("skill01", "cast", "wait"), ("skill02", "cast", "wait"),
    ("skill02_1", "cast", "wait"), ("skill02_2", "cast", "wait"), ("skill03", "cast", "wait"),
    ("skill04", "big", "wait"), ("die", "die", None), ("stun", "stun", None), ("victory", "victory", None),
]


def humanoid_poses(kind):
    """Poses of a person on foot for each motion: kind is infantry, archer or soldier."""
    if kind == "archer":
        return {
            "wait": [{"arm": 25, "off": 12}, {"arm": 27, "off": 14, "bob": 1.5}],
            "run": [{"step": 8, "bob": -2, "arm": 40, "off": -15}, {"arm": 30, "off": 10},
                    {"step": -8, "bob": -2, "arm": 20, "off": 30}, {"arm": 30, "off": 10}],
            "atk": [{"arm": 88, "off": 80, "draw": 0.4}, {"arm": 90, "off": 88, "draw": 1.0, "lean": -3},
                    {"arm": 90, "off": 60, "draw": 0.0, "lean": 2}],
            "cast": [{"arm": 120, "off": 120, "bob": -1}, {"arm": 165, "off": 165, "bob": -3},
                     {"arm": 140, "off": 140}],
            "big": [{"arm": 110, "off": 100, "draw": 0.6, "lean": -5}, {"arm": 150, "off": 120, "draw": 1.0,
                                                                          "bob": -3, "lean": -8},
                    {"arm": 120, "off": 60, "draw": 0.0}],
            "die": [{"arm": 40, "off": 40}, {"arm": 70, "off": 70}, {"arm": 95, "off": 90}],
            "stun": [{"arm": 10, "off": 10, "lean": -8}, {"arm": 12, "off": 12, "lean": 8}],
            "victory": [{"arm": 165, "off": 150, "bob": -3}, {"arm": 155, "off": 140}],
        }
    return {
        "wait": [{"arm": 18, "off": 20}, {"arm": 22, "off": 22, "bob": 1.5}],
        "run": [{"step": 8, "bob": -2, "arm": 40, "off": -10}, {"arm": 25, "off": 10},
                {"step": -8, "bob": -2, "arm": 8, "off": 30}, {"arm": 25, "off": 10}],
        "atk": [{"arm": 160, "wa": 205, "lean": -7}, {"arm": 95, "wa": 100, "lean": 9, "step": 5},
                {"arm": 60, "wa": 75, "lean": 3}],
        "cast": [{"arm": 130, "wa": 165, "off": 60}, {"arm": 172, "wa": 180, "off": 80, "bob": -3},
                 {"arm": 150, "wa": 170, "off": 60}],
        "big": [{"arm": 175, "wa": 180, "off": 70, "bob": -4, "lean": -4}, {"arm": 120, "wa": 125, "off": 40,
                                                                             "lean": 12, "step": 7},
                {"arm": 80, "wa": 90, "off": 30, "lean": 6}],
        "die": [{"arm": 60, "wa": 70, "off": 40}, {"arm": 90, "wa": 100, "off": 80}, {"arm": 100, "wa": 110,
                                                                                     "off": 100}],
        "stun": [{"arm": 8, "off": 8, "lean": -8}, {"arm": 10, "off": 10, "lean": 8}],
        "victory": [{"arm": 172, "wa": 180, "off": 30, "bob": -3}, {"arm": 160, "wa": 175, "off": 25}],
    }


def cavalry_poses():
    return {
        "wait": [{"arm": 45, "wa": 60, "off": 20}, {"arm": 45, "wa": 60, "off": 20, "bob": 1}],
        "run": [{"gait": 10, "bob": -2, "arm": 70, "wa": 80, "off": 30}, {"gait": 0, "arm": 70, "wa": 80, "off": 30},
                {"gait": -10, "bob": -2, "arm": 70, "wa": 80, "off": 30}, {"gait": 0, "arm": 70, "wa": 80,
                                                                           "off": 30}],
        "atk": [{"arm": 50, "wa": 60, "lean": -6, "off": 20}, {"arm": 90, "wa": 90, "lean": 8, "gait": 6},
                {"arm": 75, "wa": 82, "lean": 3, "off": 25}],
        "cast": [{"arm": 120, "wa": 150, "off": 60}, {"arm": 165, "wa": 175, "off": 120, "bob": -2},
                 {"arm": 140, "wa": 160, "off": 80}],
        "big": [{"arm": 170, "wa": 178, "off": 90, "gait": 8, "bob": -3}, {"arm": 95, "wa": 92, "lean": 10,
                                                                            "gait": -8},
                {"arm": 80, "wa": 85, "lean": 4}],
        "die": [{"arm": 60, "wa": 70}, {"arm": 90, "wa": 100}, {"arm": 110, "wa": 120}],
        "stun": [{"arm": 20, "wa": 40, "lean": -6}, {"arm": 20, "wa": 40, "lean": 6}],
        "victory": [{"arm": 170, "wa": 178, "bob": -2}, {"arm": 160, "wa": 172}],
    }


def siege_poses():
    return {
        "wait": [{"throw": 0, "crew_arm": 25}, {"throw": 0, "crew_arm": 30, "bob": 1}],
        "run": [{"roll": 0, "step": 7, "crew_arm": 60}, {"roll": 30, "crew_arm": 60},
                {"roll": 60, "step": -7, "crew_arm": 60}, {"roll": 90, "crew_arm": 60}],
        "atk": [{"throw": 0, "crew_arm": 150}, {"throw": 1, "crew_arm": 60}, {"throw": 0.6, "crew_arm": 40}],
        "cast": [{"throw": 0, "crew_arm": 150}, {"throw": 0, "crew_arm": 175, "bob": -2},
                 {"throw": 0, "crew_arm": 120}],
        "big": [{"throw": 0, "crew_arm": 170}, {"throw": 1, "crew_arm": 80}, {"throw": 0.7, "crew_arm": 50}],
        "die": [{"throw": 0.5}, {"throw": 0.3}, {"throw": 0.2}],
        "stun": [{"throw": 0, "crew_arm": 5}, {"throw": 0, "crew_arm": 10}],
        "victory": [{"throw": 1, "crew_arm": 175, "bob": -2}, {"throw": 1, "crew_arm": 160}],
    }


# Pixels of a frame to a metre of the picture. The picture faces the camera, which looks 40 degrees down,
# so a unit's attach points (its hat at 2.3 m for a hero, 1.15 m for a soldier) stand cos 40 as high on the
# picture: a hero's 99 pixels reach 1.74 m, a soldier's 50 pixels 0.88 m.
HERO_PPU = 57
SOLDIER_PPU = 57
CHIEF_PPU = 57

UNITS = {
    "hero_infantry": {"cell": HERO_CELL, "scale": 0.9, "kind": "infantry", "ppu": HERO_PPU,
                      "kit": {"weapon": "sword", "helm": "plume", "shield": True}},
    "hero_cavalry": {"cell": HERO_CELL, "scale": 0.72, "kind": "cavalry", "ppu": HERO_PPU},
    "hero_archer": {"cell": HERO_CELL, "scale": 0.9, "kind": "archer", "ppu": HERO_PPU,
                    "kit": {"weapon": "bow", "hood": True, "quiver": True}},
    "hero_siege": {"cell": HERO_CELL, "scale": 0.82, "kind": "siege", "ppu": HERO_PPU},
    "soldier": {"cell": SOLDIER_CELL, "scale": 0.44, "kind": "soldier", "ppu": SOLDIER_PPU,
                "kit": {"weapon": "spear", "helm": "cap", "shield": True, "cape": False}},
}


def draw(unit, view, pose, team):
    spec = UNITS[unit]
    kind = spec["kind"]
    if kind == "cavalry":
        return fg.rider(view, pose, team)
    if kind == "siege":
        return fg.engine_crew(view, pose, team)
    return fg.person(view, pose, team, spec["kit"])


def dying(unit, pose, index, team):
    """The side view, tipping over backward onto the ground."""
    # Each kind falls its own way, and stays within its frame: what crosses the edge would be cut off, and
    # show in the next frame instead.
    angle, dx, dy = [(-22, -3, 0), (-58, 42, -6), (-86, 52, -16)][index]
    if UNITS[unit]["kind"] == "siege":
        angle, dx, dy = [(-6, 0, 0), (-12, 2, -6), (-16, 4, -10)][index]
    elif UNITS[unit]["kind"] == "cavalry":
        angle, dx, dy = [(-22, 4, -8), (-58, 64, -34), (-86, 76, -56)][index]
    figure = draw(unit, "side", pose, team)
    return fg.group(figure, f"translate({dx} {dy}) rotate({angle})")


def poses_of(unit):
    kind = UNITS[unit]["kind"]
    if kind == "cavalry":
        return cavalry_poses()
    if kind == "siege":
        return siege_poses()
    return humanoid_poses(kind)


def frames_of(unit):
    """(sprite name, view, pose key, frame index) of every frame of a sheet, in order."""
    poses = poses_of(unit)
    frames = []
    for view in VIEWS:
        for motion in MOTIONS:
            if motion in BORROWED:
                continue
            for i in range(len(MOTIONS[motion][0])):
                frames.append((f"{motion}_{view}_{i}", view, motion, i))
    for motion, (times, _, view) in SINGLE.items():
        for i in range(len(times)):
            frames.append((f"{motion}_{i}", view, motion, i))
    assert all(len(poses[BORROWED.get(m, m)]) == len(MOTIONS[m][0]) for m in MOTIONS)
    return frames


def sheet(unit, side):
    spec = UNITS[unit]
    cell = spec["cell"]
    pitch = cell + PITCH_GAP
    frames = frames_of(unit)
    rows = (len(frames) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * pitch, rows * pitch
    team = fg.TEAMS[side]
    poses = poses_of(unit)
    body = []
    sprites = []
    feet = cell * FEET
    for n, (name, view, motion, i) in enumerate(frames):
        x, y = (n % COLUMNS) * pitch, (n // COLUMNS) * pitch
        pose = poses[motion][i]
        if motion == "die":
            figure = dying(unit, pose, i, team)
        else:
            figure = draw(unit, view, pose, team)
        s = spec["scale"]
        body.append(f'<g transform="translate({fg.f(x + cell / 2)} {fg.f(y + feet)}) scale({s})">{figure}</g>')
        sprites.append({"name": name, "rect": [x, y, cell, cell], "pivot": feet_pivot(FEET)})
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">' + "".join(body) + "</svg>\n")
    return svg, {"sprites": sprites}


def body_scale(cell, ppu):
    """Sprites are cut at 100 pixels a metre around their centre; the body's scale gives the unit its size."""
    return round(100 / ppu, 4)


def feet_pivot(feet):
    """A frame stands on its drawn feet, so that the body's origin touches the ground and a hero's shadow,
    which lies flat from the same point, starts at its feet."""
    return [0.5, round(1 - feet, 4)]


def clip(sprite_path, names, times, loop, mirrored, scale=1.0):
    keys, t = [], 0.0
    for name, dt in zip(names, times):
        keys.append({"time": round(t, 3), "sprite": f"{sprite_path}#{name}"})
        t += dt
    flip = -scale if mirrored else scale
    return {"length": round(t, 3), "loop": loop, "sprites": [{"path": "models/body", "keys": keys}],
            "curves": [{"path": "models/body", "property": "LocalScale",
                        "keys": [{"time": 0, "value": [flip, scale, 1]}]}]}


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(value, out, indent=1)
        out.write("\n")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def unit_files(art, unit, side):
    """The sheet, clips, controller and templates of one unit and side."""
    folder = f"battle/units/{unit}"
    svg, cuts = sheet(unit, side)
    sheet_path = f"{folder}/{unit}_{side}.png"
    spec = UNITS[unit]
    scale = body_scale(spec["cell"], spec["ppu"])
    write_text(f"{art}/{folder}/{unit}_{side}.svg", svg)
    write_json(f"{art}/{folder}/{unit}_{side}.svg.import", cuts)
    clips = {}
    for motion, (times, loop) in MOTIONS.items():
        for dir_name, (view, mirrored) in CLIP_DIRS.items():
            names = [f"{BORROWED.get(motion, motion)}_{view}_{i}" for i in range(len(times))]
            clip_name = f"{unit}_{side}_{motion}_{dir_name}"
            write_json(f"{art}/{folder}/anim/{clip_name}.anim", clip(sheet_path, names, times, loop, mirrored, scale))
            clips[(motion, dir_name)] = f"{folder}/anim/{clip_name}.anim"
    for motion, (times, loop, _) in SINGLE.items():
        names = [f"{motion}_{i}" for i in range(len(times))]
        clip_name = f"{unit}_{side}_{motion}"
        write_json(f"{art}/{folder}/anim/{clip_name}.anim", clip(sheet_path, names, times, loop, False, scale))
        clips[(motion, None)] = f"{folder}/anim/{clip_name}.anim"

    states = []
    for name, motion, following in STATES:
        state = {"name": name}
        if motion in MOTIONS:
            state["blendParameter"] = "Direction"
            state["blendClips"] = [{"threshold": value, "clip": clips[(motion, DIR_OF_VALUE[value])]}
                                   for value in range(8)]
        else:
            state["clip"] = clips[(motion, None)]
        if following:
            state["next"] = following
        states.append(state)
    controller = {"parameters": [{"name": "Direction"}, {"name": "Blend"}], "states": states,
                  "defaultState": "wait", "clips": sorted(set(clips.values()))}
    controller_path = f"{folder}/{unit}_{side}.controller"
    write_json(f"{art}/{controller_path}", controller)
    for memory in ("H", "L"):
        template = {
            "components": [{"type": "Animator", "controller": controller_path}],
            "children": [{"name": "models", "children": [
                {"name": "body", "transform": {"scale": [scale, scale, 1]},
                 "components": [
                    {"type": "SpriteRenderer", "sprite": f"{sheet_path}#wait_back_0", "sortingOrder": 100}]}]}],
        }
        write_json(f"{art}/battle/units/{unit}_{memory}_{side}.template", template)


CHIEF_SCALE = round(100 / CHIEF_PPU, 4)


def chief_files(art, side):
    """The chief's standard: a banner that waves, whichever way it is turned."""
    team = fg.TEAMS[side]
    folder = "battle/units/chief"
    cell, pitch = 160, 164
    body, sprites = [], []
    for i, wave in enumerate([0.0, 1.0, 0.0, -1.0]):
        x = i * pitch
        body.append(f'<g transform="translate({x + cell / 2 - 10} {cell - 8})">'
                    f'{fg.chief_standard({"wave": wave}, team)}</g>')
        sprites.append({"name": f"wave_{i}", "rect": [x, 0, cell, cell], "pivot": feet_pivot(0.95)})
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{4 * pitch}" height="{cell}" '
           f'viewBox="0 0 {4 * pitch} {cell}">' + "".join(body) + "</svg>\n")
    write_text(f"{art}/{folder}/chief_{side}.svg", svg)
    write_json(f"{art}/{folder}/chief_{side}.svg.import", {"sprites": sprites})
    sheet_path = f"{folder}/chief_{side}.png"
    names = [s["name"] for s in sprites]
    write_json(f"{art}/{folder}/anim/chief_{side}_wave.anim", clip(sheet_path, names, [0.35] * 4, True, False, CHIEF_SCALE))
    controller_path = f"{folder}/chief_{side}.controller"
    write_json(f"{art}/{controller_path}", {
        "parameters": [{"name": "Direction"}, {"name": "Blend"}],
        "states": [{"name": "wait", "clip": f"{folder}/anim/chief_{side}_wave.anim"}],
        "clips": [f"{folder}/anim/chief_{side}_wave.anim"]})
    for memory in ("H", "L"):
        write_json(f"{art}/battle/units/chief_{memory}_{side}.template", {
            "components": [{"type": "Animator", "controller": controller_path}],
            "children": [{"name": "models", "children": [
                {"name": "body", "transform": {"scale": [CHIEF_SCALE, CHIEF_SCALE, 1]},
                 "components": [
                    {"type": "SpriteRenderer", "sprite": f"{sheet_path}#wave_0", "sortingOrder": 90}]}]}]})


def make(art):
    for unit in UNITS:
        for side in ("A", "B"):
            unit_files(art, unit, side)
    for side in ("A", "B"):
        chief_files(art, side)
