#!/usr/bin/env python3
"""Draws the sample's battle and world-map art and synthesises its sounds into sample/art: run it from
anywhere after changing a drawing here, and commit what it writes. It needs only the standard library."""

import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import digits_font  # noqa: E402
import effects  # noqa: E402
import hud  # noqa: E402
import maptiles  # noqa: E402
import sounds  # noqa: E402
import units  # noqa: E402
import worldmap  # noqa: E402


def main():
    art = os.path.join(os.path.dirname(HERE), "art")
    # What an earlier run wrote goes first, so that a drawing that is dropped leaves nothing behind. Only the
    # folders drawn here go: the world map's ground and mountain atlases beside them are worldground.py's.
    for folder in ("battle/units", "battle/fx", "battle/bullets", "battle/hud", "battle/field",
                   "uisystem/battle", "uisystem/International", "battle/sounds", worldmap.TEMPLATES,
                   worldmap.TEXTURE, worldmap.MESHES, maptiles.RESOURCES, maptiles.CITIES):
        shutil.rmtree(os.path.join(art, folder), ignore_errors=True)
    units.make(art)
    effects.make(art)
    hud.make(art)
    digits_font.make(os.path.join(art, hud.HUD, "BattleDigits.ttf"))
    os.makedirs(os.path.join(art, "battle/sounds"), exist_ok=True)
    sounds.make(os.path.join(art, "battle/sounds"))
    worldmap.make(art)
    maptiles.make(art)


if __name__ == "__main__":
    main()
