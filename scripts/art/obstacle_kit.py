"""Drawing helpers for the game's cartoon look: a dark base shape, a lighter inset, a small
highlight and a thick ink outline on top. A picture is laid out at 100 units per world unit,
so outlines keep one thickness whatever the sprite's size.

Only what SDL_image's SVG reader draws is used: plain shapes, paths of M/L/Q/C/Z, transforms
and opacity (no text, filters, masks or gradients).
"""
import math
import re

INK = "#2b2440"
OUTLINE = 8
UNITS = 100  # picture units per world unit
PIXELS = 64  # nominal pixels per world unit, written into the file

# (base, fill, highlight) colour sets already used by the rest of the art.
RED = ("#b02838", "#e8413c", "#ff8a73")
YELLOW = ("#e89a2e", "#ffd34d", "#fff1a0")
GOLD = ("#b97a22", "#f0b43c", "#ffe08a")
ORANGE = ("#d9642a", "#ff9a3c", "#ffd23a")
STEEL = ("#3c4462", "#5d6787", "#8f9ab8")
SILVER = ("#8f9ab8", "#c7cfe6", "#f4f6fb")
WOOD = ("#8f5a30", "#c98a4b", "#e8b77c")
DARK_WOOD = ("#6e3f22", "#9c6236", "#c98a4b")
BLUE = ("#2a8ae0", "#4fd8ff", "#c8f6ff")
OLIVE = ("#4d5e2a", "#7a8f3c", "#a9bd63")
PURPLE = ("#5f3dc4", "#8a5cf0", "#b4a6dc")
PINK = ("#d94590", "#ff6fb0", "#ffb0d6")
STORM = ("#3a3656", "#5e5a80", "#8a83a0")
ROCK = ("#5a4e5e", "#8a7a86", "#b9a6b0")
TYRE = ("#1c1828", "#3a3550", "#5d5878")
CANVAS = ("#c9a868", "#f0d7a0", "#fff1d6")
HAY = ("#c9962a", "#f2cf52", "#fff3a0")


def num(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def attrs(a):
    return " ".join(f'{k.rstrip("_").replace("_", "-")}="{num(v) if isinstance(v, (int, float)) else v}"'
                    for k, v in a.items() if v is not None)


def bbox(tag, g):
    if tag == "circle":
        return g["cx"] - g["r"], g["cy"] - g["r"], g["cx"] + g["r"], g["cy"] + g["r"]
    if tag == "ellipse":
        return g["cx"] - g["rx"], g["cy"] - g["ry"], g["cx"] + g["rx"], g["cy"] + g["ry"]
    if tag == "rect":
        return g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]
    text = g["d"] if tag == "path" else g["points"]
    vals = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]
    xs, ys = vals[0::2], vals[1::2]
    return min(xs), min(ys), max(xs), max(ys)


def poly_path(points, close=True):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return d + ("Z" if close else "")


def star_points(cx, cy, r_out, r_in, n, turn=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def blob_path(cx, cy, rx, ry, bumps, wobble, phase=0.0):
    """A closed lumpy outline of quadratic curves, for rocks, clouds of smoke and shreds."""
    n = len(bumps)
    corners = []
    for i, b in enumerate(bumps):
        a = 2 * math.pi * i / n + phase
        corners.append((cx + rx * (1 + wobble * b) * math.cos(a), cy + ry * (1 + wobble * b) * math.sin(a)))
    mids = [((corners[i][0] + corners[(i + 1) % n][0]) / 2, (corners[i][1] + corners[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = f"M{num(mids[-1][0])},{num(mids[-1][1])}"
    for i in range(n):
        d += f" Q{num(corners[i][0])},{num(corners[i][1])} {num(mids[i][0])},{num(mids[i][1])}"
    return d + "Z"


def arc_d(cx, cy, r, a0, a1, ry=None):
    """Path segments (cubic curves) along an arc from angle a0 to a1 in degrees, y down;
    the path must already stand at the arc's start."""
    ry = r if ry is None else ry
    steps = max(1, math.ceil(abs(a1 - a0) / 90))
    d = ""
    for i in range(steps):
        t0 = math.radians(a0 + (a1 - a0) * i / steps)
        t1 = math.radians(a0 + (a1 - a0) * (i + 1) / steps)
        k = 4 / 3 * math.tan((t1 - t0) / 4)
        p0 = (cx + r * math.cos(t0), cy + ry * math.sin(t0))
        p3 = (cx + r * math.cos(t1), cy + ry * math.sin(t1))
        p1 = (p0[0] - k * r * math.sin(t0), p0[1] + k * ry * math.cos(t0))
        p2 = (p3[0] + k * r * math.sin(t1), p3[1] - k * ry * math.cos(t1))
        d += f" C{num(p1[0])},{num(p1[1])} {num(p2[0])},{num(p2[1])} {num(p3[0])},{num(p3[1])}"
    return d


class Pic:
    def __init__(self, width, height):
        self.size = (width, height)
        self.w, self.h = width * UNITS, height * UNITS
        self.parts = []

    def el(self, tag, **a):
        self.parts.append(f"<{tag} {attrs(a)}/>")

    def group(self, transform):
        self.parts.append(f'<g transform="{transform}">')

    def end(self):
        self.parts.append("</g>")

    def line_style(self, width):
        return {"stroke": INK, "stroke_width": width, "stroke_linejoin": "round", "stroke_linecap": "round"}

    def outline(self, tag, geo, width=OUTLINE):
        self.el(tag, **geo, fill="none", **self.line_style(width))

    def inked(self, tag, geo, fill, width=OUTLINE, **extra):
        """One flat colour with its outline in the same element."""
        self.el(tag, **geo, fill=fill, **self.line_style(width), **extra)

    def toon(self, tag, geo, colours, k=0.86, width=OUTLINE, shine=None, box=None, inside=None):
        """The house shape: base colour, lighter inset shifted up-left, optional highlight
        ellipse (cx, cy, rx, ry, angle), optional extra drawing, then the outline."""
        base, fill, light = colours
        self.el(tag, **geo, fill=base)
        x0, y0, x1, y1 = box or bbox(tag, geo)
        cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
        tx = cx * (1 - k) - (1 - k) * hw * 0.45
        ty = cy * (1 - k) - (1 - k) * hh * 0.45
        self.el(tag, **geo, fill=fill, transform=f"matrix({num(k)} 0 0 {num(k)} {num(tx)} {num(ty)})")
        if shine:
            self.shine(*shine, colour=light)
        if inside:
            inside()
        if width:
            self.outline(tag, geo, width)

    def shine(self, cx, cy, rx, ry, angle=-30, colour="#ffffff", opacity=None):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=colour, opacity=opacity,
                transform=f"rotate({num(angle)} {num(cx)} {num(cy)})" if angle else None)

    def stick(self, x1, y1, x2, y2, width, colour, ink=6.4):
        """A rod drawn as an ink line with a thinner colour line on it."""
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=INK, stroke_width=width + 2 * ink, stroke_linecap="round")
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=colour, stroke_width=width, stroke_linecap="round")

    def cord(self, d, width, colour, ink=5):
        self.el("path", d=d, fill="none", **{**self.line_style(width + 2 * ink)})
        self.el("path", d=d, fill="none", stroke=colour, stroke_width=width, stroke_linejoin="round",
                stroke_linecap="round")

    def bolt(self, cx, cy, r=5, colour="#8f9ab8"):
        self.inked("circle", {"cx": cx, "cy": cy, "r": r}, colour, width=2.5)

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.size[0] * PIXELS)}" '
                f'height="{num(self.size[1] * PIXELS)}" viewBox="0 0 {num(self.w)} {num(self.h)}">')
        return "\n".join([head, *self.parts, "</svg>"]) + "\n"
