#!/usr/bin/env python3
"""Writes the obstacle sprites into assets/sprites/obstacles/ and their manifest
assets/sprites_obstacles.json. Run from anywhere: python3 scripts/art/make_obstacles.py"""
import json
import pathlib

import obstacles_ground  # noqa: F401  (each module registers its sprites)
import obstacles_sky  # noqa: F401
import obstacles_space  # noqa: F401
from catalog import SPRITES

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
FOLDER = "sprites/obstacles"


def main():
    out = ASSETS / FOLDER
    out.mkdir(parents=True, exist_ok=True)
    lines = []
    for name, (draw, size, pivot) in SPRITES.items():
        (out / f"{name}.svg").write_text(draw().svg())
        entry = {"file": f"{FOLDER}/{name}.svg", "size": list(size), "pivot": list(pivot)}
        lines.append(f"  {json.dumps(name)}: {json.dumps(entry)}")
    (ASSETS / "sprites_obstacles.json").write_text("{\n" + ",\n".join(lines) + "\n}\n")
    print(f"wrote {len(lines)} sprites into {out}")


if __name__ == "__main__":
    main()
