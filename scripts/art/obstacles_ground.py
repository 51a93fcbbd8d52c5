"""Things that stand on the ground. Vehicles face left and are drawn without their wheels:
a dark wheel well marks where each wheel goes (centres are listed in WHEELS)."""
import math

from catalog import sprite, standing
from obstacle_kit import (BLUE, HAY, INK, OLIVE, RED, SILVER, STEEL, TYRE, WOOD, DARK_WOOD, YELLOW, Pic, arc_d,
                    blob_path, num, poly_path, star_points)

# Where the game puts each wheel: centre in picture units (100 per world unit, y down from the top).
WHEELS = {
    "obst_car": {"wheel_car": [(150, 221), (455, 221)]},
    "obst_tank": {"wheel_tank": [(150, 328), (275, 328), (400, 328), (525, 328), (650, 328)]},
    "obst_steamroller": {"wheel_roller": [(170, 306), (635, 306)]},
    "obst_hay_cart": {"wheel_wood": [(150, 254), (450, 254)]},
}
WELL = "#1c1828"


def wheel_well(p, cx, cy, r, bottom):
    d = f"M{num(cx - r)},{num(bottom)} L{num(cx - r)},{num(cy)}" + arc_d(cx, cy, r, 180, 360) + \
        f" L{num(cx + r)},{num(bottom)}Z"
    p.el("path", d=d, fill=WELL)


def arched_bottom(x_from, x_to, y, wells):
    """Path pieces along a body's bottom edge from right to left, rising round each wheel."""
    d = f" L{num(x_from)},{num(y)}"
    for cx, cy, r in sorted(wells, reverse=True):
        rise = math.degrees(math.asin(min(1.0, (y - cy) / r)))
        start = (cx + r * math.cos(math.radians(rise)), y)
        d += f" L{num(start[0])},{num(start[1])}" + arc_d(cx, cy, r, rise, -180 - rise)
    return d + f" L{num(x_to)},{num(y)}"


def angry_eyes(p, x, y, gap, r, look=-0.35):
    for i, ex in enumerate((x, x + gap)):
        p.toon("ellipse", {"cx": ex, "cy": y, "rx": r, "ry": r * 1.1}, ("#d6dcf0", "#ffffff", "#ffffff"), k=0.9,
               width=5)
        p.el("circle", cx=ex + look * r, cy=y + 0.2 * r, r=r * 0.5, fill=INK)
        p.el("circle", cx=ex + look * r - r * 0.2, cy=y, r=r * 0.17, fill="#ffffff")
        lean = 1 if i == 0 else -1
        p.el("line", x1=ex - r * 1.1, y1=y - r * (1.25 + 0.45 * lean), x2=ex + r * 1.1,
             y2=y - r * (1.25 - 0.45 * lean), stroke=INK, stroke_width=r * 0.45, stroke_linecap="round")


@sprite("obst_car", (6, 3), standing(3))
def car():
    p = Pic(6, 3)
    wells = [(150, 221, 84), (455, 221, 84)]
    for cx, cy, r in wells:
        wheel_well(p, cx, cy, r, 236)
    cabin = "M175,128 L228,52 Q238,38 258,38 L398,38 Q418,38 428,54 L470,128Z"
    p.toon("path", {"d": cabin}, ("#2a6fc0", "#3f93e8", "#a7d8ff"), k=0.9)
    p.inked("path", {"d": "M214,124 L250,64 Q256,56 266,56 L310,56 L310,124Z"}, "#8fdcff", width=5)
    p.inked("path", {"d": "M330,124 L330,56 L392,56 Q402,56 408,66 L440,124Z"}, "#8fdcff", width=5)
    p.el("path", d="M240,110 L270,64 L286,64 L256,110Z", fill="#ffffff", opacity=0.8)
    p.el("path", d="M345,110 L345,64 L358,64 L358,110Z", fill="#ffffff", opacity=0.8)
    body = "M40,135 Q40,122 60,120 L540,120 Q580,122 584,150 L588,238" + \
        arched_bottom(588, 20, 238, wells) + " L20,170 Q20,140 40,135Z"
    p.toon("path", {"d": body}, ("#2a6fc0", "#3f93e8", "#a7d8ff"), k=0.92, box=(20, 120, 588, 238),
           inside=lambda: p.el("rect", x=60, y=130, width=480, height=12, rx=6, fill="#a7d8ff"))
    p.el("line", x1=320, y1=126, x2=320, y2=230, stroke="#2a6fc0", stroke_width=5, stroke_linecap="round")
    p.inked("rect", {"x": 282, "y": 152, "width": 28, "height": 10, "rx": 5}, "#c7cfe6", width=3.5)
    p.inked("rect", {"x": 340, "y": 152, "width": 28, "height": 10, "rx": 5}, "#c7cfe6", width=3.5)
    p.toon("path", {"d": "M14,150 Q14,138 30,140 L52,144 L52,172 L30,176 Q14,176 14,164Z"}, YELLOW, k=0.85,
           width=5)
    p.shine(30, 150, 8, 4, -10, "#fff1a0")
    p.inked("rect", {"x": 566, "y": 148, "width": 22, "height": 28, "rx": 6}, "#e8413c", width=5)
    p.toon("rect", {"x": 6, "y": 196, "width": 86, "height": 28, "rx": 14}, SILVER, k=0.85, width=6)
    p.toon("rect", {"x": 528, "y": 196, "width": 70, "height": 28, "rx": 14}, SILVER, k=0.85, width=6)
    return p


@sprite("wheel_car", (1.4, 1.4), (0.5, 0.5))
def wheel_car():
    p = Pic(1.4, 1.4)
    c = 70
    p.toon("circle", {"cx": c, "cy": c, "r": 64}, TYRE, k=0.9, shine=(42, 38, 16, 7, -40))
    p.toon("circle", {"cx": c, "cy": c, "r": 38}, SILVER, k=0.88, width=6)
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        p.el("line", x1=c, y1=c, x2=c + 32 * math.cos(a), y2=c + 32 * math.sin(a), stroke=STEEL[0],
             stroke_width=11, stroke_linecap="round")
    p.inked("circle", {"cx": c, "cy": c, "r": 12}, STEEL[2], width=5)
    p.el("circle", cx=c, cy=c - 52, r=4.5, fill="#e8413c")  # a valve so the turning shows
    return p


def track_belt(p, x0, x1, top, bottom):
    h = bottom - top
    belt = {"x": x0, "y": top, "width": x1 - x0, "height": h, "rx": h / 2}
    p.toon("rect", belt, TYRE, k=0.94)
    inner = {"x": x0 + 12, "y": top + 12, "width": x1 - x0 - 24, "height": h - 24, "rx": h / 2 - 12}
    p.el("rect", **inner, fill="none", stroke="#5d5878", stroke_width=12, stroke_dasharray="14 12")


@sprite("obst_tank", (8, 4), standing(4))
def tank():
    p = Pic(8, 4)
    track_belt(p, 84, 716, 262, 390)
    for cx, cy in WHEELS["obst_tank"]["wheel_tank"]:
        p.el("circle", cx=cx, cy=cy, r=56, fill=WELL)
    hull = "M60,200 L110,178 L690,178 Q740,180 748,210 L752,260 L48,260Z"
    p.toon("path", {"d": hull}, OLIVE, k=0.9, inside=lambda: p.el("rect", x=120, y=188, width=560, height=12,
                                                                  rx=6, fill=OLIVE[2]))
    fender = {"x": 36, "y": 242, "width": 730, "height": 34, "rx": 12}
    p.toon("rect", fender, OLIVE, k=0.85, width=7)
    for i in range(10):
        x = 90 + i * 62
        p.el("path", d=f"M{x},248 L{x + 26},248 L{x + 10},270 L{x - 16},270Z", fill="#ffd34d" if i % 2 else INK,
             opacity=0.9)
    p.el("rect", x=36, y=242, width=730, height=34, rx=12, fill="none", stroke=INK, stroke_width=7)
    p.stick(60, 128, 300, 128, 30, OLIVE[1])
    p.toon("rect", {"x": 22, "y": 104, "width": 64, "height": 48, "rx": 12}, STEEL, k=0.85, width=7)
    p.el("rect", x=30, y=118, width=18, height=20, rx=5, fill=INK)
    p.stick(620, 110, 660, 22, 5, STEEL[2], ink=3)
    p.inked("path", {"d": "M660,22 L720,36 L660,52Z"}, "#e8413c", width=5)
    turret = "M260,180 L290,104 Q300,82 330,82 L560,82 Q600,82 610,112 L630,180Z"
    p.toon("path", {"d": turret}, OLIVE, k=0.88, shine=(340, 100, 34, 10, -6))
    p.toon("rect", {"x": 450, "y": 58, "width": 100, "height": 30, "rx": 12}, OLIVE, k=0.8, width=7)
    angry_eyes(p, 340, 140, 80, 22)
    p.inked("path", {"d": poly_path(star_points(555, 138, 26, 11, 5))}, "#ffd34d", width=4)
    for x in range(130, 700, 90):
        p.bolt(x, 225, 6)
    return p


@sprite("wheel_tank", (1.2, 1.2), (0.5, 0.5))
def wheel_tank():
    p = Pic(1.2, 1.2)
    c = 60
    p.toon("circle", {"cx": c, "cy": c, "r": 54}, STEEL, k=0.9, shine=(38, 34, 13, 6, -40))
    p.el("circle", cx=c, cy=c, r=36, fill="none", stroke=STEEL[0], stroke_width=6)
    for i in range(6):
        a = math.radians(60 * i)
        p.bolt(c + 24 * math.cos(a), c + 24 * math.sin(a), 5)
    p.inked("circle", {"cx": c, "cy": c, "r": 10}, OLIVE[1], width=5)
    p.el("rect", x=c - 6, y=8, width=12, height=14, rx=3, fill="#ffd34d")  # a marked spot shows the turn
    return p


@sprite("obst_steamroller", (8, 4.5), standing(4.5))
def steamroller():
    p = Pic(8, 4.5)
    body = "M300,210 L740,210 Q770,210 770,240 L770,330 L300,330Z"
    p.toon("path", {"d": body}, YELLOW, k=0.9, box=(300, 210, 770, 330))
    p.el("rect", x=300, y=268, width=470, height=18, fill="#e8413c")
    p.el("rect", x=300, y=268, width=470, height=18, fill="none", stroke=INK, stroke_width=5)
    wheel_well(p, 635, 306, 140, 334)
    p.cord(f"M{635 - 150},306" + arc_d(635, 306, 150, 180, 360), 16, YELLOW[0])
    p.toon("rect", {"x": 320, "y": 150, "width": 150, "height": 62, "rx": 12}, YELLOW, k=0.86)
    for x in (345, 375, 405, 435):
        p.el("line", x1=x, y1=166, x2=x, y2=198, stroke=YELLOW[0], stroke_width=8, stroke_linecap="round")
    p.toon("rect", {"x": 352, "y": 54, "width": 40, "height": 100, "rx": 6}, STEEL, k=0.85, width=7)
    p.toon("rect", {"x": 340, "y": 40, "width": 64, "height": 24, "rx": 8}, STEEL, k=0.8, width=7)
    p.stick(510, 60, 510, 214, 14, STEEL[1])
    p.stick(730, 60, 730, 214, 14, STEEL[1])
    p.toon("path", {"d": "M486,62 L754,62 Q766,40 740,32 L500,32 Q474,40 486,62Z"}, RED, k=0.85,
           shine=(560, 42, 40, 6, 0))
    p.inked("rect", {"x": 540, "y": 92, "width": 150, "height": 80, "rx": 12}, "#8fdcff", width=6)
    p.el("path", d="M560,160 L598,102 L616,102 L578,160Z", fill="#ffffff", opacity=0.8)
    wheel_well(p, 170, 306, 140, 334)
    p.toon("path", {"d": "M250,200 L320,200 L320,300 L290,300Z"}, STEEL, k=0.9, width=7)
    p.cord("M20,306" + arc_d(170, 306, 150, 180, 330), 16, YELLOW[0])
    p.inked("circle", {"cx": 40, "cy": 196, "r": 16}, "#fff1a0", width=5)
    for x in (330, 440, 560, 700):
        p.bolt(x, 245, 6)
    return p


@sprite("wheel_roller", (2.6, 2.6), (0.5, 0.5))
def wheel_roller():
    p = Pic(2.6, 2.6)
    c = 130
    p.toon("circle", {"cx": c, "cy": c, "r": 124}, STEEL, k=0.93, shine=(80, 62, 30, 10, -40))
    p.el("circle", cx=c, cy=c, r=98, fill="none", stroke=STEEL[0], stroke_width=8)
    for i in range(12):
        a = math.radians(30 * i)
        p.bolt(c + 111 * math.cos(a), c + 111 * math.sin(a), 5.5)
    p.toon("circle", {"cx": c, "cy": c, "r": 70}, YELLOW, k=0.9, width=7)
    for i in range(3):
        a = math.radians(-90 + 120 * i)
        p.stick(c, c, c + 62 * math.cos(a), c + 62 * math.sin(a), 18, "#e8413c", ink=5)
    p.inked("circle", {"cx": c, "cy": c, "r": 22}, STEEL[2], width=6)
    p.bolt(c, c, 7, STEEL[0])
    return p


@sprite("obst_hay_cart", (6, 3.5), standing(3.5))
def hay_cart():
    p = Pic(6, 3.5)
    hay = blob_path(310, 140, 240, 95, [0.2, 0.6, 0.1, 0.7, 0.3, 0.0, 0.1, 0.2, 0.5, 0.1, 0.6, 0.2], 0.18)
    p.toon("path", {"d": hay}, HAY, k=0.9, box=(70, 45, 550, 235))
    for x, y, a in [(160, 110, -30), (250, 72, -10), (350, 80, 15), (440, 108, 30), (210, 150, -20),
                    (400, 150, 20), (300, 120, 0)]:
        p.el("path", d=f"M{x - 22},{y + 8} Q{x},{y - 10} {x + 24},{y + 4}", fill="none", stroke=HAY[0],
             stroke_width=5, stroke_linecap="round", transform=f"rotate({a} {x} {y})")
    p.cord("M20,218 L90,200", 14, WOOD[1])
    p.toon("rect", {"x": 6, "y": 204, "width": 24, "height": 28, "rx": 6}, STEEL, k=0.8, width=6)
    box = {"x": 70, "y": 162, "width": 470, "height": 82, "rx": 10}
    p.toon("rect", box, WOOD, k=0.92, inside=lambda: [
        p.el("line", x1=80, y1=y, x2=530, y2=y, stroke=WOOD[0], stroke_width=5, stroke_linecap="round")
        for y in (190, 218)])
    for x in (82, 300, 518):
        p.toon("rect", {"x": x - 10, "y": 150, "width": 20, "height": 100, "rx": 6}, DARK_WOOD, k=0.8, width=6)
    for cx, cy in WHEELS["obst_hay_cart"]["wheel_wood"]:
        p.el("circle", cx=cx, cy=cy, r=24, fill=WELL)
    p.el("rect", x=140, y=244, width=320, height=14, rx=7, fill=DARK_WOOD[0], stroke=INK, stroke_width=5)
    return p


@sprite("wheel_wood", (1.7, 1.7), (0.5, 0.5))
def wheel_wood():
    p = Pic(1.7, 1.7)
    c = 85
    p.el("circle", cx=c, cy=c, r=79, fill=STEEL[1], stroke=INK, stroke_width=8)
    p.toon("circle", {"cx": c, "cy": c, "r": 68}, WOOD, k=0.93, width=6)
    p.inked("circle", {"cx": c, "cy": c, "r": 52}, "#6e3f22", width=6)
    for i in range(8):
        a = math.radians(22.5 * (2 * i + 1))
        p.stick(c, c, c + 52 * math.cos(a), c + 52 * math.sin(a), 10, WOOD[1], ink=4)
    p.toon("circle", {"cx": c, "cy": c, "r": 17}, WOOD, k=0.85, width=6)
    p.bolt(c, c, 6, STEEL[2])
    p.shine(48, 38, 16, 5, -40, "#e8b77c")
    return p


@sprite("obst_mine", (2, 1), standing(1))
def mine():
    p = Pic(2, 1)
    p.toon("ellipse", {"cx": 100, "cy": 82, "rx": 92, "ry": 15}, STEEL, k=0.9, width=6)
    p.toon("path", {"d": "M22,84 Q24,34 100,30 Q176,34 178,84Z"}, ("#4d5e2a", "#6d8237", "#a9bd63"), k=0.88,
           shine=(60, 52, 16, 5, -20))
    p.el("path", d="M30,70 L170,70", stroke="#4d5e2a", stroke_width=6, stroke_dasharray="4 14",
         stroke_linecap="round")
    for x in (48, 152):
        p.bolt(x, 62, 5.5)
    p.el("ellipse", cx=100, cy=24, rx=34, ry=22, fill="#ff5a4a", opacity=0.35)
    p.toon("path", {"d": "M80,34 Q80,8 100,8 Q120,8 120,34Z"}, RED, k=0.8, width=6, shine=(94, 18, 6, 3, -20))
    p.toon("rect", {"x": 72, "y": 30, "width": 56, "height": 10, "rx": 4}, SILVER, k=0.8, width=5)
    return p


@sprite("obst_trampoline", (4, 2), standing(2))
def trampoline():
    p = Pic(4, 2)
    for x, lean in ((60, 1), (340, -1)):
        p.cord(f"M{x + 30 * lean},90 L{x},182 L{x + 70 * lean},182", 14, STEEL[2])
    p.cord("M150,100 L130,184 M250,100 L270,184", 12, STEEL[2])
    p.toon("ellipse", {"cx": 200, "cy": 70, "rx": 186, "ry": 30}, ("#1c1828", "#2b2440", "#5d5878"), k=0.9)
    for i in range(13):
        x = 40 + i * 26.7
        p.el("path", d=f"M{num(x)},68 l6,8 l-10,6 l8,8", fill="none", stroke=SILVER[1], stroke_width=4,
             stroke_linecap="round", stroke_linejoin="round")
    p.el("ellipse", cx=200, cy=64, rx=140, ry=14, fill="#3c4462")
    p.shine(150, 60, 50, 4, 0, "#5d6787")
    pad = "M14,70 Q14,104 200,108 Q386,104 386,70 L386,82 Q386,122 200,126 Q14,122 14,82Z"
    p.toon("path", {"d": pad}, BLUE, k=0.9, box=(14, 70, 386, 126))
    for x in (70, 150, 250, 330):
        p.el("path", d=f"M{x},{106 if x in (150, 250) else 98} l0,18", stroke="#ffd34d", stroke_width=14,
             stroke_linecap="round")
    p.outline("path", {"d": pad}, 7)
    return p


@sprite("obst_mushroom", (3, 3), standing(3))
def mushroom():
    p = Pic(3, 3)
    p.toon("path", {"d": "M100,290 Q92,220 110,170 L190,170 Q208,220 200,290Z"},
           ("#e3c9a0", "#fff1d6", "#ffffff"), k=0.9, shine=(125, 200, 7, 28, -5))
    for ex in (130, 170):
        p.el("ellipse", cx=ex, cy=232, rx=8, ry=12, fill=INK)
        p.el("circle", cx=ex - 2, cy=228, r=3, fill="#ffffff")
    p.el("path", d="M136,258 Q150,270 164,258", fill="none", stroke=INK, stroke_width=6, stroke_linecap="round")
    p.el("ellipse", cx=112, cy=252, rx=12, ry=7, fill="#ff9cc2", opacity=0.8)
    p.el("ellipse", cx=188, cy=252, rx=12, ry=7, fill="#ff9cc2", opacity=0.8)
    cap = "M14,178 Q10,40 150,30 Q290,40 286,178 Q220,196 150,186 Q80,196 14,178Z"
    p.toon("path", {"d": cap}, RED, k=0.9, shine=(80, 78, 30, 14, -35))
    for cx, cy, r in [(150, 74, 24), (72, 128, 20), (228, 124, 22), (130, 150, 15), (200, 60, 12),
                      (96, 66, 10), (262, 160, 10)]:
        p.inked("ellipse", {"cx": cx, "cy": cy, "rx": r, "ry": r * 0.85}, "#fff1d6", width=4)
    p.outline("path", {"d": cap})
    return p
