"""Makes the ground pictures join without a seam: a ground tile is 82 world units wide but the
tiles are laid 80.60286 apart (world_layout.h, kGroundStep), so each overlaps the next by 1.4.
The picture must repeat with that step: wave bands get a period that divides it, the deep earth's
curves are fitted into one step and repeated, and nothing is drawn where one tile's edge cuts
through the next.

Run from anywhere: python3 scripts/art/ground_seam.py (running it again changes nothing).
"""
import re
from pathlib import Path

SPRITES = Path(__file__).resolve().parents[2] / "assets" / "sprites"
WIDTH = 8200.0            # the pictures' width in their own units (82 world units)
STEP = 8060.286           # kGroundStep in the same units
EDGE = 200.0              # decorations keep this far from either end of a step

WAVE = re.compile(r'd="M0,([\d.]+) q([\d.]+),(-?[\d.]+) ([\d.]+),0((?: t[\d.]+,0)*)')
CURVE = re.compile(r'd="M0,([\d.]+)((?: L[\d.]+,[\d.]+)+) L8200,1400 L0,1400Z"')
PIECE = re.compile(r'M(-?[\d.]+),(-?[\d.]+)([^M]*)')


def num(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def wave(m):
    y, period = m.group(1), float(m.group(4))
    turns = max(1, round(STEP / period))
    p = STEP / turns
    amp = float(m.group(3)) * p / period
    count = int(WIDTH // p) + 1
    return f'd="M0,{y} q{num(p / 2)},{num(amp)} {num(p)},0' + f" t{num(p)},0" * (count - 1)


def curve(m):
    start = float(m.group(1))
    points = [(0.0, start)] + [(float(x), float(y)) for x, y in re.findall(r"L([\d.]+),([\d.]+)", m.group(2))]
    if any(abs(x - STEP) < 0.05 for x, _ in points):
        return m.group(0)  # already fitted
    squeezed = [(x * STEP / WIDTH, y) for x, y in points]
    out = squeezed + [(x + STEP, y) for x, y in squeezed[1:] if x + STEP <= WIDTH + 40]
    return f'd="M0,{num(start)}' + "".join(f" L{num(x)},{num(y)}" for x, y in out[1:]) + ' L8200,1400 L0,1400Z"'


def clear_edges(text):
    """Drops the decoration pieces (stones, roots, tufts) that start near a step's ends."""
    def keep(path):
        d = path.group(1)
        if d.startswith("M0,") or "L8200" in d:
            return path.group(0)  # a band across the whole tile
        pieces = [p for p in PIECE.finditer(d)]
        kept = [p.group(0) for p in pieces if EDGE < float(p.group(1)) < STEP - EDGE]
        return f'd="{"".join(kept).strip()}"' if kept else 'd=""'
    text = re.sub(r'd="([^"]*)"', keep, text)
    return re.sub(r'<path d=""[^>]*/>\n', "", text)


def fix(name):
    path = SPRITES / f"{name}.svg"
    text = path.read_text()
    text = WAVE.sub(wave, text)
    text = CURVE.sub(curve, text)
    text = clear_edges(text)
    path.write_text(text)


if __name__ == "__main__":
    for name in ["ground_0", "ground_1", "ground_2", "ground_3", "earth_fill"]:
        fix(name)
    print("ground pictures repeat with the tiles' step")
