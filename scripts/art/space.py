"""High-altitude backdrop: star fields, a ringed planet, a nebula (10 SVG units per world unit).

Star patches are drawn at full raster size, so their stars stay sharp points.
"""
import math
import random

from svgkit import INK, Svg, circle_poly, clip, num, poly, sparkle, stroke

STAR_COLOURS = ("#ffffff", "#ffffff", "#ffffff", "#d2e4ff", "#d2e4ff", "#fff3b8", "#ffd6ea")


def dots(svg, stars):
    """Many stars as few paths: one per colour, opacity and radius."""
    groups = {}
    for x, y, r, colour, opacity in stars:
        groups.setdefault((colour, opacity, r), []).append((x, y))
    for (colour, opacity, r), points in sorted(groups.items()):
        d = "".join(f"M{num(x - r)},{num(y)}a{num(r)},{num(r)} 0 1 0 {num(2 * r)},0a{num(r)},{num(r)} 0 1 0 {num(-2 * r)},0"
                    for x, y in points)
        svg.path(d, fill=colour, opacity=opacity)


PATCH = 410  # a patch is a quarter of a star tile's side: 41 world units


def star_patch(seed):
    """A patch of fine stars, drawn at full raster size so each star is a sharp point. Sixteen
    of them cover a space tile; nothing crosses a patch's edge, so they sit side by side."""
    rnd = random.Random(seed)
    s = Svg(PATCH, PATCH, 1312, 1312)
    stars = []
    for _ in range(230):
        x, y = rnd.uniform(2, PATCH - 2), rnd.uniform(2, PATCH - 2)
        stars.append((x, y, rnd.choice((0.45, 0.55, 0.7)), rnd.choice(STAR_COLOURS), rnd.choice((0.5, 0.7, 0.9))))
    for _ in range(30):
        x, y = rnd.uniform(4, PATCH - 4), rnd.uniform(4, PATCH - 4)
        r = rnd.choice((0.9, 1.1, 1.3))
        colour = rnd.choice(STAR_COLOURS)
        stars.append((x, y, r * 2.2, colour, 0.12))
        stars.append((x, y, r, colour, 1))
    dots(s, stars)
    for _ in range(2):
        x, y = rnd.uniform(20, PATCH - 20), rnd.uniform(20, PATCH - 20)
        r = rnd.uniform(4, 7)
        colour = rnd.choice(STAR_COLOURS[:5])
        s.path(sparkle(x, y, r, thin=0.16), fill=colour)
    return s


def planet():
    """A ringed planet, tilted; the ring passes behind it at the top and in front at the bottom."""
    s = Svg(600, 600, 480, 480)
    body = Svg(0, 0)
    cx, cy, r = 0, 0, 170
    ring_rx, ring_ry = 280, 70

    layers = ((44, INK, None), (30, "#d9a25a", None), (12, "#ffe0a0", None), (3, "#8a5a2a", 0.6))

    def ring_arc(a0, a1, with_rim=True):
        """Part of the ring from angle a0 to a1 (degrees, clockwise from its right end)."""
        p0 = (ring_rx * math.cos(math.radians(a0)), ring_ry * math.sin(math.radians(a0)))
        p1 = (ring_rx * math.cos(math.radians(a1)), ring_ry * math.sin(math.radians(a1)))
        large = 1 if a1 - a0 > 180 else 0
        d = f"M{num(p0[0])},{num(p0[1])} A{ring_rx},{ring_ry} 0 {large} 1 {num(p1[0])},{num(p1[1])}"
        for width, colour, opacity in layers[0 if with_rim else 1:]:
            body.path(d, fill="none", opacity=opacity, **{**stroke(width, colour), "stroke_linecap": "butt"})

    body.ellipse(0, 0, ring_rx, ring_ry, fill="none", **stroke(44))  # one unbroken rim all round
    ring_arc(180, 360)
    ring_arc(0, 180)
    body.circle(cx, cy, r, fill="#b85a3c")
    lit = circle_poly(cx - 12, cy - 14, r * 0.9, n=64)
    body.path(poly(lit), fill="#f0905a")
    for y0, h, colour in ((-120, 26, "#ffb27a"), (-60, 34, "#d9703f"), (0, 22, "#ffc890"), (40, 40, "#e07a48"), (100, 20, "#ffb27a")):
        band = [(x, y0 + h / 2 * math.sin(x / 40) + (h if k else 0)) for k in (0, 1) for x in
                (range(-200, 201, 20) if k == 0 else range(200, -201, -20))]
        body.path(poly(clip(band, lit)), fill=colour, opacity=0.7)
    body.ellipse(-80, -90, 40, 20, fill="#ffe0c0", opacity=0.9, transform="rotate(-35 -80 -90)")
    body.circle(cx, cy, r, fill="none", **stroke(12))
    ring_arc(0, 180)  # the near half crosses in front of the planet
    for end in (0, 180):  # cover the seams where the near half's rim ends
        ring_arc(end - 8, end + 8, with_rim=False)
    s.group("translate(300 300) rotate(-18)", body)
    return s


def nebula():
    """Soft purple and blue clouds of light, faint, fading out before the picture's edge."""
    rnd = random.Random(7)
    s = Svg(1600, 1000, 1280, 800)
    colours = ("#8a5cf0", "#5f3dc4", "#4a8cff", "#ff6fb0", "#4fd8ff")
    blobs = []
    for k in range(30):
        t = k / 29
        x = 260 + t * 1080 + rnd.uniform(-80, 80)
        y = 500 + 170 * math.sin(t * 5.2 + 0.8) + rnd.uniform(-110, 110)
        r = rnd.uniform(190, 320) * (1 - 0.45 * abs(t - 0.5) * 2)
        r = min(r, x - 10, 1590 - x, (y - 10) / 0.7, (990 - y) / 0.7)
        blobs.append((x, y, r, rnd.choice(colours), rnd.uniform(-40, 40)))
    for i, (x, y, r, colour, turn) in enumerate(blobs):
        g = s.gradient(f"n{i}", "radial", [(0, colour, 0.32), (0.55, colour, 0.14), (1, colour, 0)],
                       cx=0, cy=0, r=r, gradientUnits="userSpaceOnUse")
        s.circle(0, 0, r, fill=g, transform=f"translate({num(x)} {num(y)}) rotate({num(turn)}) scale(1 0.7)")
    stars = [(rnd.uniform(100, 1500), rnd.uniform(150, 850), rnd.choice((2.5, 3, 4)), "#ffffff", 0.7) for _ in range(60)]
    dots(s, stars)
    return s


def sprites():
    out = [(f"space_patch_{k}", star_patch(201 + k), [41, 41], None) for k in range(3)]
    out += [("space_planet", planet(), [60, 60], 0.4), ("space_nebula", nebula(), [160, 100], 0.25)]
    return [("space", n, s, size, [0.5, 0.5], scale) for n, s, size, scale in out]
