"""Writes the effect, shop, UI, space and play pictures and their manifest, assets/sprites_effects.json.

Run from anywhere: python3 scripts/art/build.py
"""
import json
from pathlib import Path

import fx
import play
import shop
import space
import ui

ASSETS = Path(__file__).resolve().parents[2] / "assets"
MANIFEST = "sprites_effects.json"


def main():
    entries = {}
    for module in (fx, shop, ui, space, play):
        for folder, name, svg, size, pivot, raster_scale in module.sprites():
            file = f"sprites/{folder}/{name}.svg"
            svg.save(ASSETS / file)
            entry = {"file": file, "size": size, "pivot": pivot}
            if raster_scale:
                entry["raster_scale"] = raster_scale
            entries[name] = entry
    lines = [f'  {json.dumps(n)}: {json.dumps(e)}' for n, e in sorted(entries.items())]
    (ASSETS / MANIFEST).write_text("{\n" + ",\n".join(lines) + "\n}\n")
    print(f"{len(entries)} sprites written")


if __name__ == "__main__":
    main()
