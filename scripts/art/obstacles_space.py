"""Things met in space. The satellite's blinking light is a separate sprite (its place is in MOUNTS)."""

from catalog import CENTRE, sprite
from obstacle_kit import (BLUE, GOLD, PINK, PURPLE, ROCK, SILVER, STEEL, Pic, blob_path, num)

# Where the game puts each blinking light: centre in picture units (100 per world unit, y down).
MOUNTS = {
    "obst_satellite": {"fx_blink_0": (250, 26)},
    "obst_space_station": {"fx_blink_0": (350, 34)},
}
PANEL = ("#1f3f8a", "#2a6fc0", "#8fdcff")


def solar_panel(p, x, y, w, h, cells):
    p.toon("rect", {"x": x, "y": y, "width": w, "height": h, "rx": 6}, PANEL, k=0.94, width=7)
    for i in range(1, cells):
        cx = x + w * i / cells
        p.el("line", x1=cx, y1=y + 6, x2=cx, y2=y + h - 6, stroke=PANEL[0], stroke_width=4)
    p.el("line", x1=x + 6, y1=y + h / 2, x2=x + w - 6, y2=y + h / 2, stroke=PANEL[0], stroke_width=4)
    p.el("path", d=f"M{num(x + 10)},{num(y + 10)} L{num(x + w * 0.3)},{num(y + 10)} L{num(x + w * 0.2)},"
                   f"{num(y + h / 2 - 6)} L{num(x + 10)},{num(y + h / 2 - 6)}Z", fill="#ffffff", opacity=0.35)


@sprite("obst_satellite", (5, 3), CENTRE)
def satellite():
    p = Pic(5, 3)
    p.stick(60, 150, 440, 150, 10, SILVER[1], ink=4)
    solar_panel(p, 10, 90, 150, 120, 3)
    solar_panel(p, 340, 90, 150, 120, 3)
    p.stick(250, 90, 250, 36, 5, SILVER[1], ink=3)
    body = {"x": 188, "y": 84, "width": 124, "height": 132, "rx": 14}
    p.toon("rect", body, GOLD, k=0.9, shine=(214, 104, 10, 20, 0), inside=lambda: [
        p.el("path", d=d, fill="none", stroke=GOLD[0], stroke_width=4, stroke_linecap="round")
        for d in ("M200,130 Q230,120 250,134 Q276,148 300,136", "M200,176 Q226,166 250,180 Q274,192 300,182")])
    p.stick(250, 216, 250, 240, 10, SILVER[1], ink=4)
    p.toon("path", {"d": "M186,236 Q250,300 314,236Z"}, SILVER, k=0.88, width=7)
    p.stick(250, 244, 250, 282, 4, STEEL[2], ink=3)
    p.inked("circle", {"cx": 250, "cy": 284, "r": 8}, "#ffd34d", width=3)
    return p


def blink(on):
    def draw():
        p = Pic(0.6, 0.6)
        if on:
            p.el("circle", cx=30, cy=30, r=29, fill="#ff5a4a", opacity=0.4)
            p.toon("circle", {"cx": 30, "cy": 30, "r": 17}, ("#e8413c", "#ff7a6a", "#ffffff"), k=0.85,
                   width=5, shine=(25, 24, 6, 4, -30))
        else:
            p.toon("circle", {"cx": 30, "cy": 30, "r": 17}, ("#5a1c2a", "#8a2836", "#b05060"), k=0.85,
                   width=5, shine=(25, 24, 5, 3, -30))
        return p
    return draw


sprite("fx_blink_0", (0.6, 0.6), CENTRE)(blink(False))
sprite("fx_blink_1", (0.6, 0.6), CENTRE)(blink(True))


ASTEROIDS = [
    ([0.3, 0.8, 0.5, 0.1, 0.6, 0.9, 0.4, 0.0, 0.5, 0.7, 0.2], [(110, 120, 26), (190, 170, 20), (150, 214, 14),
                                                                (200, 100, 12)]),
    ([0.9, 0.2, 0.6, 0.0, 0.7, 0.4, 1.0, 0.3, 0.5], [(120, 150, 30), (206, 136, 16), (70, 170, 12),
                                                      (176, 186, 20)]),
]


def asteroid(shape):
    bumps, craters = ASTEROIDS[shape]

    def draw():
        p = Pic(3, 3)
        rock = blob_path(150, 150, 128 if shape == 0 else 136, 116 if shape == 0 else 90, bumps,
                         0.14 if shape == 0 else 0.2, phase=0.3 * shape)
        p.toon("path", {"d": rock}, ROCK, k=0.88, shine=(92, 76, 26, 10, -40),
               inside=lambda: [crater(p, *c) for c in craters])
        return p
    return draw


def crater(p, cx, cy, r):
    p.el("ellipse", cx=cx, cy=cy, rx=r, ry=r * 0.8, fill=ROCK[0])
    p.el("ellipse", cx=cx + r * 0.15, cy=cy + r * 0.15, rx=r * 0.75, ry=r * 0.58, fill="#6e6070")
    p.el("path", d=f"M{num(cx - r)},{num(cy)} Q{num(cx)},{num(cy - r * 1.1)} {num(cx + r)},{num(cy)}", fill="none",
         stroke=ROCK[2], stroke_width=4, stroke_linecap="round")


for _shape in range(2):
    sprite(f"obst_asteroid_{_shape}", (3, 3), CENTRE)(asteroid(_shape))


@sprite("obst_comet", (5, 2), CENTRE)
def comet():
    """Flies left: the icy head leads, the tail streams out behind to the right."""
    p = Pic(5, 2)
    for half, reach, colour, opacity in ((76, 492, "#8fdcff", 0.45), (54, 440, "#c8f6ff", 0.6),
                                         (32, 370, "#ffffff", 0.75)):
        p.el("path", d=f"M100,{100 - half} C220,{100 - half} {reach - 140},{100 - half * 0.3} {reach},100 "
                        f"C{reach - 140},{100 + half * 0.3} 220,{100 + half} 100,{100 + half} "
                        f"C{100 - half * 1.3},{100 + half} {100 - half * 1.3},{100 - half} 100,{100 - half}Z",
             fill=colour, opacity=opacity)
    for x, y, r in ((260, 52, 6), (330, 142, 5), (420, 70, 4), (200, 150, 5)):
        p.el("circle", cx=x, cy=y, r=r, fill="#ffffff", opacity=0.8)
    head = blob_path(100, 100, 62, 58, [0.3, 0.7, 0.1, 0.5, 0.9, 0.2, 0.6, 0.0], 0.1)
    p.toon("path", {"d": head}, BLUE, k=0.88, shine=(78, 76, 16, 9, -40),
           inside=lambda: [p.el("circle", cx=x, cy=y, r=r, fill=BLUE[0], opacity=0.8)
                           for x, y, r in ((118, 120, 12), (86, 118, 7), (126, 84, 6))])
    return p


@sprite("obst_space_station", (7, 4), CENTRE)
def space_station():
    p = Pic(7, 4)
    p.stick(40, 200, 660, 200, 16, SILVER[1], ink=5)
    for x in (20, 540):
        for y in (60, 236):
            solar_panel(p, x, y, 140, 104, 4)
        p.stick(x + 70, 160, x + 70, 240, 8, SILVER[1], ink=4)
    p.stick(350, 40, 350, 360, 14, SILVER[1], ink=5)
    for x, w in ((220, 80), (400, 80)):
        p.toon("rect", {"x": x, "y": 150, "width": w, "height": 100, "rx": 20}, SILVER, k=0.9,
               shine=(x + 20, 168, 20, 6, 0))
        for wx in (x + 24, x + 56):
            p.inked("circle", {"cx": wx, "cy": 200, "r": 10}, "#8fdcff", width=4)
    core = {"cx": 350, "cy": 200, "r": 72}
    p.toon("circle", core, ("#b02838", "#e8413c", "#ff8a73"), k=0.9, shine=(322, 166, 20, 10, -40))
    p.el("circle", cx=350, cy=200, r=50, fill="none", stroke="#b02838", stroke_width=6)
    p.inked("circle", {"cx": 350, "cy": 200, "r": 30}, "#8fdcff", width=6)
    p.shine(342, 190, 10, 6, -30)
    p.toon("rect", {"x": 320, "y": 286, "width": 60, "height": 60, "rx": 10}, SILVER, k=0.85, width=7)
    p.toon("path", {"d": "M300,384 Q350,334 400,384Z"}, SILVER, k=0.86, width=7)
    return p


@sprite("obst_saucer_big", (7, 3.5), CENTRE)
def saucer_big():
    p = Pic(7, 3.5)
    p.toon("path", {"d": "M180,226 L520,226 Q490,290 350,292 Q210,290 180,226Z"}, PURPLE, k=0.88)
    for x in (270, 350, 430):
        p.inked("ellipse", {"cx": x, "cy": 258, "rx": 20, "ry": 12}, "#ff6fb0", width=4)
    p.el("ellipse", cx=350, cy=120, rx=170, ry=108, fill="#b4a6dc", opacity=0.5)
    p.inked("path", {"d": "M196,150 C196,20 504,20 504,150Z"}, "#d8c8ff", width=8, opacity=0.9)
    p.el("path", d="M228,130 C236,74 286,48 330,44 C290,62 260,90 248,134Z", fill="#ffffff", opacity=0.8)
    for ex, ey in ((330, 110), (380, 104)):
        p.el("ellipse", cx=ex, cy=ey, rx=14, ry=20, fill="#ff6fb0", **p.line_style(5))
        p.el("circle", cx=ex - 3, cy=ey - 5, r=5, fill="#ffffff")
    disc = {"cx": 350, "cy": 190, "rx": 336, "ry": 62}
    p.toon("ellipse", disc, PURPLE, k=0.93, shine=(200, 162, 80, 9, -2))
    p.el("ellipse", cx=350, cy=200, rx=270, ry=28, fill="none", stroke=PURPLE[0], stroke_width=6)
    for i in range(7):
        x = 350 + (i - 3) * 86
        y = 204 + 10 * (1 - abs(i - 3) / 3)
        p.inked("circle", {"cx": x, "cy": y, "r": 15}, "#ffd34d" if i % 2 else "#4fd8ff", width=4)
        p.shine(x - 4, y - 5, 4, 3, 0, "#ffffff")
    for sign in (-1, 1):
        p.toon("path", {"d": f"M{350 + sign * 300},176 L{350 + sign * 340},150 L{350 + sign * 336},200Z"},
               PINK, k=0.8, width=6)
    return p
