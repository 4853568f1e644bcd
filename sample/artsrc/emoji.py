#!/usr/bin/env python3
"""Draws the chat's emoji atlas "EmojiB" into sample/art/uisystem/Emoji/atlas: the picture, its cuts, and
the atlas record that names each emoji's frames and texture corners. Run it from anywhere after changing a
drawing here, and commit what it writes. It needs only the standard library.

Atlas id 1 is the one that the rich text puts in front of every coordinate link, as "[1#EmojiB_00]".
"""

import json
import os

CELL = 64
FOLDER = "uisystem/Emoji/atlas"
NAME = "EmojiB"
ATLAS_ID = 1


def pin():
    """A red map pin with a white hole: the location of a link."""
    return ('<path d="M32 60C22 44 12 34 12 24A20 20 0 0 1 52 24C52 34 42 44 32 60Z" fill="#e0463c" '
            'stroke="#5a1410" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="32" cy="24" r="8" fill="#ffffff"/>')


def smile():
    """A yellow face that smiles."""
    return ('<circle cx="32" cy="32" r="27" fill="#ffd23f" stroke="#7a4a00" stroke-width="3"/>'
            '<ellipse cx="23" cy="26" rx="4" ry="6" fill="#3b2406"/>'
            '<ellipse cx="41" cy="26" rx="4" ry="6" fill="#3b2406"/>'
            '<path d="M18 38Q32 54 46 38" fill="none" stroke="#3b2406" stroke-width="4" stroke-linecap="round"/>')


def heart(scale):
    """A heart that beats: drawn at a scale about the cell's middle."""
    return (f'<g transform="translate(32 33) scale({scale}) translate(-32 -33)">'
            '<path d="M32 54C14 40 6 30 6 20A13 13 0 0 1 32 14A13 13 0 0 1 58 20C58 30 50 40 32 54Z" '
            'fill="#ff4f7b" stroke="#7a1030" stroke-width="3" stroke-linejoin="round"/>'
            '<ellipse cx="20" cy="21" rx="5" ry="3" fill="#ffffff" fill-opacity="0.6"/></g>')


# Each emoji: its tag and the drawings of its frames, in the order they are played.
EMOJI = [
    ("EmojiB_00", [pin()]),
    ("EmojiB_01", [smile()]),
    ("EmojiB_02", [heart(0.7), heart(0.85), heart(1.0)]),
]


def cells():
    """(tag, frame index, cell index) in the picture's order, left to right."""
    index = 0
    for tag, frames in EMOJI:
        for frame in range(len(frames)):
            yield tag, frame, index
            index += 1


def picture():
    count = sum(len(frames) for _, frames in EMOJI)
    width = CELL * count
    body = ""
    for tag, frame, index in cells():
        drawing = dict(EMOJI)[tag][frame]
        body += f'<g transform="translate({index * CELL} 0)">{drawing}</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{CELL}" '
            f'viewBox="0 0 {width} {CELL}">{body}</svg>\n'), width


def sprite_name(tag, frame):
    return f"{tag}_{frame}"


def atlas(width):
    groups = []
    for tag, frames in EMOJI:
        group = {"tag": tag, "width": 1, "size": CELL, "spritegroups": []}
        for frame in range(len(frames)):
            index = next(i for t, f, i in cells() if t == tag and f == frame)
            # Half a pixel in from the cell's edges, so that the neighbour never bleeds in.
            left = (index * CELL + 0.5) / width
            right = ((index + 1) * CELL - 0.5) / width
            top, bottom = 0.5 / CELL, (CELL - 0.5) / CELL
            group["spritegroups"].append({
                "sprite": f"{FOLDER}/{NAME}.png#{sprite_name(tag, frame)}",
                "tag": sprite_name(tag, frame),
                # Top left, top right, bottom right, bottom left; v counts down from the top.
                "uv": [[round(left, 6), round(top, 6)], [round(right, 6), round(top, 6)],
                       [round(right, 6), round(bottom, 6)], [round(left, 6), round(bottom, 6)]],
            })
        groups.append(group)
    return {"type": "SpriteAsset", "AssetName": NAME, "ID": ATLAS_ID, "texSource": f"{FOLDER}/{NAME}.png",
            "listSpriteGroup": groups}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def make(art):
    svg, width = picture()
    folder = os.path.join(art, FOLDER)
    write(os.path.join(folder, f"{NAME}.svg"), svg)
    cuts = [{"name": sprite_name(tag, frame), "rect": [index * CELL, 0, CELL, CELL]}
            for tag, frame, index in cells()]
    write(os.path.join(folder, f"{NAME}.svg.import"), json.dumps({"sprites": cuts}, indent=1) + "\n")
    write(os.path.join(folder, f"{NAME}.asset"), json.dumps(atlas(width), indent=1) + "\n")


if __name__ == "__main__":
    make(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art"))
