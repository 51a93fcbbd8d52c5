"""Shop icons for the launchers and the characters, framed from the game's own launcher and hero art."""
import math
from pathlib import Path

from svgkit import INK, Svg, embed, stroke

SPRITES = Path(__file__).resolve().parents[2] / "assets" / "sprites"
ICON = 128


def picture(name):
    body, w, h = embed(SPRITES / f"{name}.svg")
    s = Svg(w, h)
    s.add(body)
    return s, w, h


def fit(icon, inner, w, h, box, turn=0):
    """Scales a picture into box = (x, y, w, h) of the icon, keeping its aspect."""
    bx, by, bw, bh = box
    k = min(bw / w, bh / h)
    x = bx + (bw - w * k) / 2
    y = by + (bh - h * k) / 2
    icon.group(f"translate({x:.2f} {y:.2f}) scale({k:.4f})", inner)


def ground_shadow(icon, cx, y, rx):
    icon.ellipse(cx, y, rx, 6, fill=INK, opacity=0.25)


def fixed(name, box, shadow):
    icon = Svg(ICON, ICON, 256, 256)
    ground_shadow(icon, *shadow)
    inner, w, h = picture(name)
    fit(icon, inner, w, h, box)
    return icon


def sighted(n):
    """Stand and barrel put together the way the launcher builds them: barrel hub 0.8 above the
    stand's centre, turned up by 35 degrees."""
    base, bw, bh = picture(f"cannon_base{n}")      # 4 x 3 world units
    barrel, rw, rh = picture(f"cannon_barrel{n}")  # 6 x 2, turning about 15% from its rear
    unit = bw / 4                                  # SVG units of the stand per world unit
    scene = Svg(0, 0)
    k = (6 * unit) / rw
    hub_x, hub_y = bw / 2, bh / 2 - 0.8 * unit
    scene.group(f"translate({hub_x:.1f} {hub_y:.1f}) rotate(-35) scale({k:.4f}) translate({-0.15 * rw:.1f} {-0.5 * rh:.1f})", barrel)
    scene.body.extend(base.body)
    # the corners of the turned barrel, to frame stand and barrel together
    a = math.radians(-35)
    corners = []
    for px, py in ((0, 0), (rw, 0), (rw, rh), (0, rh)):
        x, y = (px - 0.15 * rw) * k, (py - 0.5 * rh) * k
        corners.append((hub_x + x * math.cos(a) - y * math.sin(a), hub_y + x * math.sin(a) + y * math.cos(a)))
    left = min(0.0, *(x for x, _ in corners))
    top = min(0.0, *(y for _, y in corners))
    right = max(bw, *(x for x, _ in corners))
    bottom = bh
    icon = Svg(ICON, ICON, 256, 256)
    ground_shadow(icon, 64, 118, 40)
    framed = Svg(0, 0)
    framed.group(f"translate({-left:.1f} {-top:.1f})", scene)
    fit(icon, framed, right - left, bottom - top, (6, 6, 116, 114))
    return icon


def head(hero):
    """The character's face in a round badge."""
    icon = Svg(ICON, ICON, 256, 256)
    icon.circle(64, 66, 58, fill="#9cc4ff")
    icon.circle(64, 62, 54, fill="#d2e4ff")
    icon.path("M22,46 Q34,16 66,12", fill="none", opacity=0.9, **stroke(7, "#ffffff"))
    icon.circle(64, 64, 58, fill="none", **stroke(5))
    inner, w, h = picture(f"hero{hero}_face0")
    fit(icon, inner, w, h, (4, 2, 120, 120))
    return icon


def sprites():
    out = [
        ("shop_starter_0", fixed("cannon0", (4, 14, 120, 100), (64, 116, 44))),
        ("shop_starter_1", fixed("slingshot", (24, 4, 80, 120), (64, 122, 26))),
        ("shop_starter_2", sighted(2)),
        ("shop_starter_3", sighted(3)),
        ("shop_starter_4", fixed("keg", (14, 4, 100, 118), (64, 120, 40))),
        ("shop_starter_5", fixed("cannon5", (2, 12, 124, 104), (64, 116, 52))),
    ]
    out += [(f"shop_pers_{h}", head(h)) for h in range(3)]
    return [("shop", n, s, [ICON, ICON], [0.5, 0.5], None) for n, s in out]
