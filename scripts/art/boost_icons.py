"""Writes the big boost's power-up icon, assets/sprites/stuff_5.svg: a fat rocket bursting out of a
blazing star, so that it never reads as the small boost (stuff_0, a slim rocket on its own).

Run from anywhere: python3 scripts/art/boost_icons.py
"""
import math
from pathlib import Path

from svgkit import INK, Svg, num, poly, sparkle, stroke

SPRITES = Path(__file__).resolve().parents[2] / "assets" / "sprites"


def rocket(s, half, flame):
    """A rocket pointing up, centred on the origin: `half` is half its body's width."""
    body = (f"M{num(-half)},14 Q{num(-half)},-24 0,-42 Q{num(half)},-24 {num(half)},14 "
            f"L{num(half * 0.8)},34 L{num(-half * 0.8)},34Z")
    s.path(f"M{num(-half * 0.7)},34 Q0,{num(34 + flame)} {num(half * 0.7)},34Z", fill="#ff8a2a", **stroke(3))
    s.path(f"M{num(-half * 0.35)},34 Q0,{num(34 + flame * 0.6)} {num(half * 0.35)},34Z", fill="#ffd23a")
    for side in (-1, 1):
        s.path(poly([(side * half, 4), (side * (half + 12), 28), (side * (half + 12), 38), (side * half * 0.5, 30)]),
               fill="#e8413c", **stroke(3.5))
    s.path(body, fill="#d6dcf0")
    s.path(body, fill="#ffffff", transform=f"matrix(0.82 0 0 0.82 {num(-half * 0.18)} -3.6)")
    s.path(body, fill="none", **stroke(4))
    nose = half * 0.72
    s.path(f"M{num(-nose)},-20 Q{num(-half * 0.3)},-36 0,-42 Q{num(half * 0.3)},-36 {num(nose)},-20 Q0,-14 {num(-nose)},-20Z",
           fill="#e8413c", **stroke(3))
    r = half / 2
    s.circle(0, -2, r, fill="#2a8ae0")
    s.circle(-r * 0.12, -2 - r * 0.15, r * 0.8, fill="#4fd8ff")
    s.circle(0, -2, r, fill="none", **stroke(3))
    s.rect(-half * 0.8, 30, half * 1.6, 6, rx=2, fill="#5d6787", **stroke(3))


def big_boost():
    s = Svg(96, 96, 192, 192)
    points = []
    for i in range(24):
        a = math.radians(i * 15 - 90)
        r = 46 if i % 2 == 0 else 34
        points.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    s.path(poly(points), fill="#e8413c", **stroke(3))
    s.path(poly([(48 + (p[0] - 48) * 0.72, 48 + (p[1] - 48) * 0.72) for p in points]), fill="#ffb02a")
    s.circle(48, 48, 22, fill="#ffe27a", opacity=0.9)
    inner = Svg(96, 96)
    rocket(inner, 21, 51)
    s.group("translate(48 47) rotate(45) scale(0.86)", inner)
    for cx, cy, r in ((17, 19, 8), (80, 78, 7), (82, 18, 5)):
        s.path(sparkle(cx, cy, r), fill="#fff36b", **stroke(2.5))
    return s


if __name__ == "__main__":
    big_boost().save(SPRITES / "stuff_5.svg")
    print("stuff_5.svg written")
