"""High-altitude backdrop: star fields, a ringed planet, a nebula (10 SVG units per world unit).

The star tiles are drawn about 1 raster pixel per SVG unit (raster_scale 0.3 of 164 world units),
so no star is smaller than 2 units across its radius, or it would blur away.
"""
import math
import random

from svgkit import INK, Svg, circle_poly, clip, num, poly, sparkle, stroke

TILE = 1640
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


def star_field(seed):
    rnd = random.Random(seed)
    s = Svg(TILE, TILE, 1968, 1968)
    # a few loose clusters so each tile has its own shape, well inside the tile
    clusters = [(rnd.uniform(300, 1340), rnd.uniform(300, 1340), rnd.uniform(160, 300)) for _ in range(3)]

    def place(margin):
        while True:
            if rnd.random() < 0.3:
                cx, cy, spread = rnd.choice(clusters)
                x, y = rnd.gauss(cx, spread), rnd.gauss(cy, spread)
            else:
                x, y = rnd.uniform(0, TILE), rnd.uniform(0, TILE)
            # nothing crosses the tile's edge, so tiles sit side by side in any order
            if margin < x < TILE - margin and margin < y < TILE - margin:
                return x, y

    stars = []
    for _ in range(3400):  # faint dust, at the smallest size that stays sharp in the raster
        x, y = place(4)
        stars.append((x, y, 2, rnd.choice(STAR_COLOURS), rnd.choice((0.45, 0.6, 0.75))))
    for _ in range(800):  # ordinary stars
        x, y = place(6)
        stars.append((x, y, rnd.choice((2.5, 2.5, 3)), rnd.choice(STAR_COLOURS), rnd.choice((0.85, 1))))
    bright = []
    for _ in range(70):
        x, y = place(24)
        r = rnd.choice((3.5, 4, 4.5))
        colour = rnd.choice(STAR_COLOURS)
        stars.append((x, y, r * 1.6, colour, 0.14))  # a faint glow
        bright.append((x, y, r, colour, 1))
    dots(s, stars + bright)
    for _ in range(26):  # twinkles
        x, y = place(40)
        r = rnd.uniform(9, 18)
        colour = rnd.choice(STAR_COLOURS[:5])
        s.circle(x, y, r * 0.5, fill=colour, opacity=0.18)
        s.path(sparkle(x, y, r, thin=0.16), fill=colour)
        s.path(sparkle(x, y, r * 0.45, thin=0.3), fill=colour, transform=f"rotate(45 {num(x)} {num(y)})", opacity=0.8)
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
    out = [(f"space_stars_{k}", star_field(101 + k), [164, 164], 0.3) for k in range(3)]
    out += [("space_planet", planet(), [60, 60], 0.4), ("space_nebula", nebula(), [160, 100], 0.25)]
    return [("space", n, s, size, [0.5, 0.5], scale) for n, s, size, scale in out]
