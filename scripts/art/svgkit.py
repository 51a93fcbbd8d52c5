"""Small helpers that write SVG in the game's cartoon look.

Every shape is drawn the same way: a darker base, a lighter inset a little up and to the left,
a small highlight, then the thick dark outline on top. Only what SDL_image's SVG reader draws is
used: paths, basic shapes, transforms, opacity and gradients (no text, filters or clip paths).
"""
import math
import re
from pathlib import Path

INK = "#2b2440"


def num(v):
    """Short numbers keep the big star fields small."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{num(v) if isinstance(v, float) else v}"')
    return " ".join(out)


def stroke(width, colour=INK):
    return dict(stroke=colour, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


class Svg:
    def __init__(self, w, h, px_w=None, px_h=None):
        self.w, self.h = w, h
        self.px_w, self.px_h = px_w or w, px_h or h
        self.defs = []
        self.body = []

    def add(self, text):
        self.body.append(text)

    def el(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(**kw)}/>")

    def path(self, d, **kw):
        self.el("path", d=d, **kw)

    def circle(self, cx, cy, r, **kw):
        self.el("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.el("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=float(rx), **kw)

    def group(self, transform, inner):
        self.body.append(f'<g transform="{transform}">')
        self.body.extend(inner.body)
        self.defs.extend(inner.defs)
        self.body.append("</g>")

    def gradient(self, gid, kind, stops, **kw):
        """stops: list of (offset, colour, opacity)."""
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<{kind}Gradient id="{gid}" {attrs(**kw)}>{s}</{kind}Gradient>')
        return f"url(#{gid})"

    def toon(self, tag, dark, light, line, inset=0.86, shift=(0, 0), hi=None, **geom):
        """A shape in the house look: darker base, lighter inset, optional highlight, outline."""
        self.el(tag, fill=dark, **geom)
        cx, cy = self._centre(tag, geom)
        dx = cx * (1 - inset) + shift[0]
        dy = cy * (1 - inset) + shift[1]
        self.el(tag, fill=light, transform=f"matrix({inset} 0 0 {inset} {num(dx)} {num(dy)})", **geom)
        if hi:
            self.ellipse(*hi[:4], fill=hi[4], transform=f"rotate(-30 {num(hi[0])} {num(hi[1])})")
        self.el(tag, fill="none", **stroke(line), **geom)

    @staticmethod
    def _centre(tag, g):
        if tag in ("circle", "ellipse"):
            return float(g["cx"]), float(g["cy"])
        if tag == "rect":
            return float(g["x"]) + float(g["width"]) / 2, float(g["y"]) + float(g["height"]) / 2
        xs, ys = path_points(g["d"])
        return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.px_w)}" height="{num(self.px_h)}" '
                f'viewBox="0 0 {num(self.w)} {num(self.h)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return "\n".join([head + defs] + self.body + ["</svg>"]) + "\n"

    def save(self, path):
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        Path(path).write_text(self.text())


def path_points(d):
    nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    return nums[0::2], nums[1::2]


def poly(points, close=True):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return d + ("Z" if close else "")


def star_path(cx, cy, r_out, r_in, n=5, turn=-90, soft=False):
    """A star; soft stars bow their edges like the record star's."""
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if not soft:
        return poly(pts)
    d = f"M{num(pts[0][0])},{num(pts[0][1])}"
    for i in range(1, 2 * n + 1):
        x, y = pts[i % (2 * n)]
        px, py = pts[(i - 1) % (2 * n)]
        mx, my = (x + px) / 2, (y + py) / 2
        # pull each edge's middle toward the centre a little
        qx, qy = cx + (mx - cx) * 0.8, cy + (my - cy) * 0.8
        d += f" Q{num(qx)},{num(qy)} {num(x)},{num(y)}"
    return d + "Z"


def sparkle(cx, cy, r, thin=0.22):
    """A four-point twinkle."""
    t = r * thin
    return (f"M{num(cx)},{num(cy - r)} Q{num(cx + t)},{num(cy - t)} {num(cx + r)},{num(cy)} "
            f"Q{num(cx + t)},{num(cy + t)} {num(cx)},{num(cy + r)} Q{num(cx - t)},{num(cy + t)} {num(cx - r)},{num(cy)} "
            f"Q{num(cx - t)},{num(cy - t)} {num(cx)},{num(cy - r)}Z")


def burst_path(cx, cy, r_out, r_in, n, seed_turn=0.0, jitter=None):
    """A spiky burst like the explosions: spikes joined by curves."""
    d = ""
    for i in range(n):
        a0 = math.radians(seed_turn + i * 360 / n)
        a1 = math.radians(seed_turn + (i + 0.5) * 360 / n)
        ro = r_out * (jitter[i % len(jitter)] if jitter else 1)
        ox, oy = cx + ro * math.cos(a0), cy + ro * math.sin(a0)
        ix, iy = cx + r_in * math.cos(a1), cy + r_in * math.sin(a1)
        d += (f"M{num(ox)},{num(oy)}" if i == 0 else f" L{num(ox)},{num(oy)}") + f" Q{num(ix)},{num(iy)}"
        a2 = math.radians(seed_turn + (i + 1) * 360 / n)
        ro2 = r_out * (jitter[(i + 1) % len(jitter)] if jitter else 1)
        d += f" {num(cx + ro2 * math.cos(a2))},{num(cy + ro2 * math.sin(a2))}"
    return d + "Z"


def embed(svg_file):
    """Inner markup and viewBox size of one of our own sprite files, to frame it in an icon."""
    text = Path(svg_file).read_text()
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split()]
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return inner.strip(), vb[2], vb[3]


def limb(svg, points, width, colour, ink=INK, outline=None):
    """A rounded stroke with a dark rim, as the heroes' arms and legs are drawn."""
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    svg.path(d, fill="none", **stroke(width + (outline if outline else width * 0.58), ink))
    svg.path(d, fill="none", **stroke(width, colour))


def snowflake(svg, cx, cy, r, turn=0.0, opacity=None):
    """A six-armed flake: white arms over a dark rim."""
    d = ""
    for i in range(6):
        a = math.radians(turn + i * 60)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        d += f"M{num(cx)},{num(cy)} L{num(ex)},{num(ey)} "
        bx, by = cx + 0.6 * r * math.cos(a), cy + 0.6 * r * math.sin(a)
        for side in (-1, 1):
            b = a + side * math.radians(40)
            d += f"M{num(bx)},{num(by)} L{num(bx + 0.35 * r * math.cos(b))},{num(by + 0.35 * r * math.sin(b))} "
    w = max(r * 0.16, 2.0)
    svg.path(d, fill="none", opacity=opacity, **stroke(w * 2.3))
    svg.path(d, fill="none", opacity=opacity, **stroke(w, "#ffffff"))


def circle_poly(cx, cy, r, n=40):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def rounded_rect_poly(x, y, w, h, r, per_corner=8):
    """The outline of a rounded rectangle as a convex polygon, clockwise on screen."""
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(per_corner + 1):
            a = math.radians(a0 + 90 * i / per_corner)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def clip(points, window):
    """The part of a polygon inside a convex window (both clockwise on screen)."""
    out = list(points)
    for i in range(len(window)):
        ax, ay = window[i]
        bx, by = window[(i + 1) % len(window)]
        inside = lambda p: (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax) >= 0
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j], src[(j + 1) % len(src)]
            if inside(q):
                if not inside(p):
                    out.append(_cross(p, q, (ax, ay), (bx, by)))
                out.append(q)
            elif inside(p):
                out.append(_cross(p, q, (ax, ay), (bx, by)))
        if not out:
            break
    return out


def _cross(p, q, a, b):
    x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
    x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
