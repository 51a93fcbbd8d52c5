"""Things met in the sky. Vehicles and animals face left; propellers, rotors and jets are
separate sprites the game spins or flickers (their places are listed in MOUNTS)."""
import math

from catalog import CENTRE, sprite
from obstacle_kit import (BLUE, CANVAS, GOLD, INK, ORANGE, PURPLE, RED, SILVER, STEEL, STORM, WOOD, DARK_WOOD,
                    YELLOW, Pic, num, poly_path, star_points)

# Where the game puts each moving part: centre in picture units (100 per world unit, y down).
MOUNTS = {
    "obst_plane": {"fx_propeller_0": (24, 160)},
    "obst_helicopter": {"fx_rotor_0": (330, 36)},
    "obst_rocket": {"fx_jet_0": (20, 75)},  # the jet's right end, at the rocket's tail
}
CREAM = ("#d8d4e4", "#f4f2f8", "#ffffff")
BLACK = ("#1c1828", "#3a3550", "#8a83a0")
GLASS = "#8fdcff"


def glass(p, tag, geo, width=6, glint=None):
    p.inked(tag, geo, GLASS, width=width)
    if glint:
        p.el("path", d=glint, fill="#ffffff", opacity=0.8)


# ---------------------------------------------------------------- balloon and its pop

BALLOON = "M100,16 C150,16 184,56 184,112 C184,170 140,212 100,214 C60,212 16,170 16,112 C16,56 50,16 100,16Z"


def balloon_string(p, top, wave):
    p.el("path", d=f"M100,{top} C{100 + wave},{top + 40} {100 - wave},{top + 80} {100 + wave / 2},{345}",
         fill="none", stroke=INK, stroke_width=4, stroke_linecap="round")


@sprite("obst_balloon", (2, 3.5), CENTRE)
def balloon():
    p = Pic(2, 3.5)
    balloon_string(p, 226, 22)
    p.toon("path", {"d": "M88,230 L100,212 L112,230Z"}, RED, k=0.8, width=6)
    p.toon("path", {"d": BALLOON}, RED, k=0.9, shine=(62, 70, 22, 12, -40))
    p.shine(46, 108, 6, 12, -10, "#ff8a73")
    return p


def shred(p, x, y, size, angle, colours=RED):
    s = size
    d = f"M{num(x - s)},{num(y - s * 0.4)} Q{num(x)},{num(y - s)} {num(x + s)},{num(y - s * 0.3)} " \
        f"L{num(x + s * 0.6)},{num(y + s * 0.5)} Q{num(x)},{num(y)} {num(x - s * 0.7)},{num(y + s * 0.4)}Z"
    p.group(f"rotate({num(angle)} {num(x)} {num(y)})")
    p.toon("path", {"d": d}, colours, k=0.8, width=5)
    p.end()


def burst_star(p, cx, cy, r_out, r_in, n, fill, line=6, opacity=None):
    p.el("path", d=poly_path(star_points(cx, cy, r_out, r_in, n)), fill=fill, opacity=opacity,
         **p.line_style(line))


POPS = [  # (star size or 0, shreds as (x, y, size, angle), string top)
    (70, [(66, 78, 34, -30), (138, 80, 32, 40), (68, 152, 30, 200), (136, 150, 32, 150)], 226),
    (50, [(38, 46, 30, -60), (164, 50, 28, 50), (34, 180, 26, 220), (168, 176, 28, 130), (100, 26, 22, 10),
          (100, 212, 20, 180)], 236),
    (0, [(26, 32, 22, -80), (176, 30, 20, 70), (20, 206, 20, 250), (182, 200, 20, 120), (66, 262, 16, 30),
         (146, 268, 16, 300), (100, 116, 14, 160)], 280),
]


def balloon_pop(frame):
    star, shreds, string_top = POPS[frame]

    def draw():
        p = Pic(2, 3.5)
        balloon_string(p, string_top, 30 + 10 * frame)
        if star:
            burst_star(p, 100, 115, star * 1.4, star * 0.6, 9, "#fff1a0", opacity=0.9)
            burst_star(p, 100, 115, star * 0.8, star * 0.35, 9, "#ffffff", line=0)
        for x, y, size, angle in shreds:
            shred(p, x, y, size, angle)
        for i in range(8 if frame < 2 else 0):
            a = math.radians(22.5 + 45 * i)
            r0, r1 = 50 + 30 * frame, 80 + 30 * frame
            p.el("line", x1=100 + r0 * math.cos(a), y1=115 + r0 * math.sin(a), x2=100 + r1 * math.cos(a),
                 y2=115 + r1 * math.sin(a), stroke=INK, stroke_width=6, stroke_linecap="round")
        return p
    return draw


for _frame in range(3):
    sprite(f"obst_balloon_pop_{_frame}", (2, 3.5), CENTRE)(balloon_pop(_frame))


# ---------------------------------------------------------------- bird

def bird(wings_up):
    def draw():
        p = Pic(2.5, 1.8)
        far = "M128,80 Q150,22 204,8 Q196,60 166,92Z" if wings_up else "M128,104 Q150,150 204,170 Q196,124 166,100Z"
        p.toon("path", {"d": far}, ("#8f2030", "#b02838", "#e8413c"), k=0.85, width=6)
        p.toon("path", {"d": "M190,96 L244,74 L236,104 L246,128 L190,114Z"}, RED, k=0.85, width=6)
        body = "M40,88 C40,52 80,40 110,48 C150,56 200,70 206,102 C204,130 150,140 104,136 C64,134 40,120 40,88Z"
        p.toon("path", {"d": body}, RED, k=0.88, shine=(80, 62, 18, 8, -20))
        p.el("path", d="M70,116 C90,136 150,134 178,118 C150,128 96,126 70,116Z", fill="#fff1d6")
        p.toon("path", {"d": "M40,82 L6,96 L42,106Z"}, ORANGE, k=0.8, width=6)
        p.inked("circle", {"cx": 66, "cy": 78, "r": 14}, "#ffffff", width=5)
        p.el("circle", cx=62, cy=79, r=7, fill=INK)
        p.el("circle", cx=60, cy=76, r=2.5, fill="#ffffff")
        p.el("path", d="M54,58 Q68,52 82,62", fill="none", stroke=INK, stroke_width=6, stroke_linecap="round")
        near = "M96,90 Q114,20 170,4 Q166,60 140,100Z" if wings_up else "M96,100 Q114,156 170,178 Q164,128 140,100Z"
        p.toon("path", {"d": near}, RED, k=0.85, width=7, shine=(130, 44, 6, 16, 35) if wings_up else None)
        return p
    return draw


sprite("obst_bird_0", (2.5, 1.8), CENTRE)(bird(True))
sprite("obst_bird_1", (2.5, 1.8), CENTRE)(bird(False))


# ---------------------------------------------------------------- plane and its propeller

@sprite("obst_plane", (7, 3), CENTRE)
def plane():
    p = Pic(7, 3)
    p.toon("path", {"d": "M560,150 L600,40 Q608,26 624,28 L660,32 Q676,36 672,54 L640,150Z"}, RED, k=0.86,
           shine=(628, 56, 6, 16, 15))
    p.toon("rect", {"x": 520, "y": 134, "width": 170, "height": 30, "rx": 15}, CREAM, k=0.85, width=7)
    body = "M40,140 Q50,110 120,104 L360,100 Q520,100 680,140 L684,168 Q520,200 360,210 L120,212 Q50,208 40,180Z"
    p.toon("path", {"d": body}, CREAM, k=0.9, box=(40, 100, 684, 212),
           inside=lambda: p.el("path", d="M120,178 L380,178 Q520,176 676,156 L680,166 Q520,194 380,196 "
                                           "L120,198Z", fill="#e8413c"))
    glass(p, "path", {"d": "M190,104 Q210,60 260,56 L330,58 Q350,62 352,100Z"},
          glint="M214,96 Q228,70 250,66 L242,96Z")
    p.toon("path", {"d": "M40,136 Q42,110 80,108 L110,108 L110,212 L80,212 Q42,210 40,186Z"}, RED, k=0.85)
    p.toon("rect", {"x": 14, "y": 136, "width": 34, "height": 48, "rx": 12}, STEEL, k=0.8, width=7)
    for x in (140, 160, 440, 470):
        p.bolt(x, 128, 4.5, SILVER[1])
    wing = "M200,160 Q210,138 250,138 L450,142 Q490,146 488,166 Q484,186 440,186 L240,186 Q200,184 200,160Z"
    p.toon("path", {"d": wing}, RED, k=0.88, shine=(280, 150, 50, 5, 0))
    p.inked("circle", {"cx": 420, "cy": 162, "r": 14}, "#ffd34d", width=5)
    return p


def propeller(frame):
    def draw():
        p = Pic(0.6, 2.6)
        p.el("ellipse", cx=30, cy=130, rx=22, ry=124, fill="#d6dcf0", opacity=0.35)
        p.el("ellipse", cx=30, cy=130, rx=22, ry=124, fill="none", stroke="#ffffff", stroke_width=3,
             opacity=0.7)
        reach = 116 if frame == 0 else 70
        for sign in (-1, 1):
            tip = 130 + sign * reach
            p.el("path", d=f"M30,130 Q{46 if sign < 0 else 14},{num(130 + sign * reach * 0.5)} 30,{num(tip)} "
                            f"Q{14 if sign < 0 else 46},{num(130 + sign * reach * 0.5)} 30,130Z",
                 fill=STEEL[1], **p.line_style(5))
            p.el("ellipse", cx=30, cy=130 + sign * reach * 0.82, rx=7, ry=6, fill="#ffd34d")
        shade = 60 if frame == 0 else 100
        for sign in (-1, 1):
            p.el("path", d=f"M30,130 L{30 - 14 * sign},{130 + sign * shade}", stroke="#ffffff", stroke_width=5,
                 opacity=0.5, stroke_linecap="round")
        p.toon("circle", {"cx": 30, "cy": 130, "r": 16}, RED, k=0.8, width=5)
        return p
    return draw


for _frame in range(2):
    sprite(f"fx_propeller_{_frame}", (0.6, 2.6), CENTRE)(propeller(_frame))


# ---------------------------------------------------------------- helicopter and its rotor

@sprite("obst_helicopter", (7, 3.5), CENTRE)
def helicopter():
    p = Pic(7, 3.5)
    for x in (180, 420):
        p.stick(x, 250, x - 12, 300, 10, STEEL[1])
    p.cord("M110,306 L470,306 Q500,306 506,290", 14, STEEL[2])
    p.toon("path", {"d": "M380,150 L620,136 L630,176 L380,200Z"}, ORANGE, k=0.86, box=(380, 136, 630, 200))
    p.toon("path", {"d": "M600,150 L640,70 Q648,58 662,60 L676,64 L668,172 L620,176Z"}, ORANGE, k=0.86)
    p.el("circle", cx=650, cy=146, r=42, fill="#d6dcf0", opacity=0.45)
    p.el("circle", cx=650, cy=146, r=42, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.8)
    p.el("line", x1=616, y1=118, x2=684, y2=174, stroke=STEEL[1], stroke_width=10, stroke_linecap="round")
    p.inked("circle", {"cx": 650, "cy": 146, "r": 10}, STEEL[2], width=4)
    body = "M70,190 C70,110 150,70 250,70 L360,72 Q440,80 450,150 L440,230 Q420,262 350,262 L160,262 " \
           "C100,262 70,236 70,190Z"
    p.toon("path", {"d": body}, ORANGE, k=0.9, shine=(250, 92, 50, 10, -4),
           inside=lambda: p.el("path", d="M120,214 L436,214 L432,236 Q414,250 350,250 L160,250 Q126,246 "
                                         "112,230Z", fill="#ffffff"))
    glass(p, "path", {"d": "M84,176 C86,120 140,92 210,90 L222,90 L222,180Z"},
          glint="M104,160 C110,130 136,112 168,106 L150,160Z")
    p.inked("rect", {"x": 246, "y": 104, "width": 70, "height": 60, "rx": 12}, GLASS, width=6)
    p.el("path", d="M258,152 L284,112 L298,112 L272,152Z", fill="#ffffff", opacity=0.8)
    p.toon("rect", {"x": 270, "y": 42, "width": 120, "height": 36, "rx": 14}, STEEL, k=0.85, width=7)
    p.toon("rect", {"x": 316, "y": 26, "width": 28, "height": 24, "rx": 6}, STEEL, k=0.8, width=6)
    return p


def rotor(frame):
    def draw():
        p = Pic(6.5, 0.7)
        p.el("ellipse", cx=325, cy=35, rx=318, ry=18, fill="#d6dcf0", opacity=0.35)
        p.el("ellipse", cx=325, cy=35, rx=318, ry=18, fill="none", stroke="#ffffff", stroke_width=3,
             opacity=0.7)
        reach = 300 if frame == 0 else 170
        p.el("rect", x=325 - reach, y=27, width=2 * reach, height=16, rx=8, fill=STEEL[1], **p.line_style(5))
        for sign in (-1, 1):
            p.el("rect", x=325 + sign * reach - (28 if sign > 0 else 0), y=27, width=28, height=16, rx=6,
                 fill="#ffd34d", **p.line_style(5))
        ghost = 220 if frame == 0 else 290
        p.el("rect", x=325 - ghost, y=30, width=2 * ghost, height=10, rx=5, fill="#ffffff", opacity=0.45)
        p.toon("ellipse", {"cx": 325, "cy": 35, "rx": 26, "ry": 16}, STEEL, k=0.8, width=5)
        return p
    return draw


for _frame in range(2):
    sprite(f"fx_rotor_{_frame}", (6.5, 0.7), CENTRE)(rotor(_frame))


# ---------------------------------------------------------------- heavy and precious things

@sprite("obst_anvil", (2.6, 1.8), CENTRE)
def anvil():
    p = Pic(2.6, 1.8)
    shape = "M14,34 L230,34 Q246,34 246,50 L246,66 Q246,80 230,80 L196,84 Q172,92 170,120 L186,148 " \
            "L226,150 Q236,152 236,162 L236,172 L24,172 L24,162 Q24,152 34,150 L74,148 L90,120 Q88,92 " \
            "64,84 Q30,78 14,58Z"
    p.toon("path", {"d": shape}, STEEL, k=0.92, shine=(80, 46, 40, 6, 0))
    p.el("path", d="M90,120 L170,120", stroke=STEEL[0], stroke_width=6, stroke_linecap="round")
    p.el("rect", x=200, y=42, width=16, height=16, rx=3, fill=INK)
    return p


@sprite("obst_coin_bag", (2, 2), CENTRE)
def coin_bag():
    p = Pic(2, 2)
    sack = "M70,52 Q46,82 34,120 Q18,186 100,190 Q182,186 166,120 Q154,82 130,52Z"
    p.toon("path", {"d": sack}, CANVAS, k=0.9, shine=(62, 116, 8, 20, 20))
    p.toon("path", {"d": "M62,18 Q80,30 100,24 Q120,30 138,18 L128,52 L72,52Z"}, CANVAS, k=0.85, width=7)
    p.cord("M64,54 Q100,66 136,54", 10, "#e8413c", ink=5)
    p.toon("circle", {"cx": 100, "cy": 128, "r": 40}, GOLD, k=0.88, width=7)
    p.el("circle", cx=100, cy=128, r=29, fill="none", stroke=GOLD[0], stroke_width=5)
    p.el("path", d="M114,114 Q100,104 88,114 Q84,126 100,128 Q116,130 112,142 Q100,152 86,142", fill="none",
         stroke=INK, stroke_width=7, stroke_linecap="round")
    p.el("line", x1=100, y1=100, x2=100, y2=156, stroke=INK, stroke_width=6, stroke_linecap="round")
    return p


@sprite("obst_diamond", (1.6, 1.6), CENTRE)
def diamond():
    p = Pic(1.6, 1.6)
    gem = "M40,30 L120,30 L150,66 L80,146 L10,66Z"
    p.el("path", d=gem, fill=BLUE[0])
    p.el("path", d="M40,30 L120,30 L150,66 L10,66Z", fill="#8fdcff")
    p.el("path", d="M10,66 L80,146 L54,66Z", fill="#4fd8ff")
    p.el("path", d="M54,66 L80,146 L106,66Z", fill="#c8f6ff")
    p.el("path", d="M40,30 L54,66 L80,30Z M80,30 L106,66 L120,30Z", fill="#c8f6ff")
    for d in ("M10,66 L150,66", "M40,30 L54,66 L80,146 L106,66 L120,30", "M54,66 L80,30 L106,66"):
        p.el("path", d=d, fill="none", stroke=BLUE[0], stroke_width=4, stroke_linejoin="round")
    p.outline("path", {"d": gem})
    burst_star(p, 128, 28, 20, 5, 4, "#ffffff", line=4)
    return p


def bomb(frame):
    def draw():
        p = Pic(2, 2)
        p.cord("M128,56 Q140,24 164,30", 8, "#e8d29a", ink=5)
        p.toon("circle", {"cx": 92, "cy": 112, "r": 76}, BLACK, k=0.9, shine=(60, 76, 20, 11, -40))
        p.group("rotate(35 130 60)")
        p.toon("rect", {"x": 108, "y": 46, "width": 44, "height": 28, "rx": 6}, STEEL, k=0.8, width=7)
        p.end()
        big = frame == 1
        burst_star(p, 166, 28, 28 if big else 20, 10 if big else 8, 8 if big else 6, "#ff9a2a", line=5)
        burst_star(p, 166, 28, 13 if big else 9, 5, 6, "#fff36b", line=0)
        for x, y, r in ([(186, 12, 5), (150, 10, 4)] if big else [(190, 36, 4)]):
            p.inked("circle", {"cx": x, "cy": y, "r": r}, "#ffd23a", width=2.5)
        return p
    return draw


for _frame in range(2):
    sprite(f"obst_bomb_{_frame}", (2, 2), CENTRE)(bomb(_frame))


# ---------------------------------------------------------------- catchers

@sprite("obst_net", (4, 4), CENTRE)
def net():
    p = Pic(4, 4)
    for x in (120, 280):
        p.el("line", x1=200, y1=126, x2=x, y2=196, stroke=INK, stroke_width=4, stroke_linecap="round")
    p.toon("path", {"d": "M200,14 C246,14 266,48 264,82 C260,112 230,128 200,130 C170,128 140,112 136,82 "
                         "C134,48 154,14 200,14Z"}, YELLOW, k=0.88, width=7, shine=(172, 48, 14, 8, -40))
    p.toon("path", {"d": "M192,138 L200,126 L208,138Z"}, YELLOW, k=0.8, width=5)
    bag = "M70,200 Q60,320 140,372 Q200,400 260,372 Q340,320 330,200Z"
    p.el("path", d=bag, fill="#3a3550", opacity=0.25)
    rope = {"fill": "none", "stroke": "#c98a4b", "stroke_width": 6, "stroke_linecap": "round"}
    for t in (0.14, 0.3, 0.5, 0.7, 0.86):
        x_top = 70 + 260 * t
        p.el("path", d=f"M{num(x_top)},204 Q{num(200 + (x_top - 200) * 1.1)},330 {num(200 + (x_top - 200) * 0.3)},"
                        f"384", **rope)
    for y, half in ((250, 126), (300, 112), (344, 86)):
        p.el("path", d=f"M{200 - half},{y} Q200,{y + 22} {200 + half},{y}", **rope)
    p.el("path", d=bag, fill="none", stroke="#8f5a30", stroke_width=7, stroke_linejoin="round")
    p.outline("path", {"d": bag}, 3)
    p.toon("ellipse", {"cx": 200, "cy": 200, "rx": 136, "ry": 18}, ("#b02838", "#e8413c", "#ff8a73"), k=0.9, width=7)
    p.el("ellipse", cx=200, cy=200, rx=110, ry=8, fill="#3a3550")
    return p


@sprite("obst_ufo", (6, 3), CENTRE)
def ufo():
    p = Pic(6, 3)
    p.el("path", d="M250,210 L200,290 L400,290 L350,210Z", fill="#a4ec6a", opacity=0.35)
    p.toon("path", {"d": "M220,190 L380,190 L360,236 L240,236Z"}, STEEL, k=0.85, width=7)
    p.el("ellipse", cx=300, cy=110, rx=124, ry=96, fill="#4ea640", opacity=0.5)
    p.inked("path", {"d": "M180,132 C180,30 420,30 420,132Z"}, "#a4ec6a", width=8, opacity=0.9)
    p.el("ellipse", cx=300, cy=104, rx=30, ry=34, fill="#7ed957", **p.line_style(6))
    for ex in (288, 312):
        p.el("ellipse", cx=ex, cy=98, rx=8, ry=11, fill=INK)
        p.el("circle", cx=ex - 2, cy=94, r=3, fill="#ffffff")
    p.stick(300, 70, 300, 56, 4, "#7ed957", ink=3)
    p.inked("circle", {"cx": 300, "cy": 52, "r": 7}, "#ffd34d", width=3)
    p.el("path", d="M214,100 C222,66 254,50 284,48 C256,60 236,78 228,106Z", fill="#ffffff", opacity=0.8)
    disc = {"cx": 300, "cy": 160, "rx": 286, "ry": 48}
    p.toon("ellipse", disc, SILVER, k=0.92, shine=(180, 138, 70, 8, -2))
    p.el("ellipse", cx=300, cy=168, rx=220, ry=20, fill="none", stroke=SILVER[0], stroke_width=5)
    for i, x in enumerate(range(80, 541, 92)):
        p.inked("circle", {"cx": x, "cy": 174 - (8 if x in (80, 540) else 0), "r": 13},
                "#ffd34d" if i % 2 else "#ff6fb0", width=4)
    return p


@sprite("obst_ammo_crate", (2, 2), CENTRE)
def ammo_crate():
    p = Pic(2, 2)
    box = {"x": 14, "y": 26, "width": 172, "height": 156, "rx": 12}
    p.toon("rect", box, ("#4d5e2a", "#6d8237", "#a9bd63"), k=0.92)
    p.toon("rect", {"x": 8, "y": 20, "width": 184, "height": 30, "rx": 8}, ("#4d5e2a", "#7a8f3c", "#a9bd63"),
           k=0.85, width=7)
    p.el("rect", x=40, y=66, width=120, height=100, rx=10, fill="#3c4a22")
    p.group("rotate(-30 100 116)")
    p.toon("rect", {"x": 82, "y": 118, "width": 36, "height": 42, "rx": 4}, GOLD, k=0.85, width=6)
    p.toon("path", {"d": "M82,120 L82,100 Q82,70 100,62 Q118,70 118,100 L118,120Z"}, ORANGE, k=0.85, width=6)
    p.end()
    for x, y in ((30, 66), (170, 66), (30, 166), (170, 166)):
        p.bolt(x, y, 5)
    p.inked("rect", {"x": 86, "y": 26, "width": 28, "height": 14, "rx": 4}, SILVER[1], width=4)
    return p


# ---------------------------------------------------------------- rocket and its jet

@sprite("obst_rocket", (4, 1.5), CENTRE)
def rocket():
    """A firework rocket flying right; the jet sits at its tail on the left."""
    p = Pic(4, 1.5)
    for y0, y1 in ((40, 4), (110, 146)):
        p.toon("path", {"d": f"M40,{y0} L{30},{y1} L110,{y1} L140,{y0}Z"}, BLUE, k=0.85, width=7)
    tube = {"x": 24, "y": 40, "width": 290, "height": 70, "rx": 10}
    p.toon("rect", tube, CREAM, k=0.92)
    for x in (80, 160, 240):
        p.el("path", d=f"M{x},44 L{x + 34},44 L{x + 14},106 L{x - 20},106Z", fill="#e8413c")
    p.shine(170, 54, 120, 5, 0)
    p.outline("rect", tube)
    p.toon("path", {"d": "M310,36 L330,36 Q380,48 392,75 Q380,102 330,114 L310,114Z"}, RED, k=0.86,
           shine=(340, 56, 16, 6, -10))
    p.toon("rect", {"x": 8, "y": 46, "width": 24, "height": 58, "rx": 6}, STEEL, k=0.8, width=7)
    p.inked("path", {"d": poly_path(star_points(200, 75, 17, 7, 5))}, "#ffd34d", width=4)
    return p


JET_REACH = [0.8, 0.95, 0.68]


def jet(frame):
    def draw():
        p = Pic(2, 1)
        reach = JET_REACH[frame]
        tip = 200 - 190 * reach

        def flame(length, half, dip, colour, line):
            x0 = 200 - length
            d = f"M210,{50 - half} Q{num(200 - length * 0.4)},{num(50 - half * 1.1)} {num(x0 + length * 0.25)}," \
                f"{num(50 - half * 0.4 - dip)} L{num(x0)},{num(50 - dip)} L{num(x0 + length * 0.3)},{50} " \
                f"L{num(x0 + length * 0.05)},{num(50 + half * 0.5 + dip)} Q{num(200 - length * 0.4)}," \
                f"{num(50 + half * 1.1)} 210,{50 + half}Z"
            p.el("path", d=d, fill=colour, **(p.line_style(line) if line else {}))
        dip = (frame - 1) * 5
        flame(200 - tip, 36, dip, "#ff6a2a", 6)
        flame((200 - tip) * 0.7, 25, -dip, "#ffd23a", 0)
        flame((200 - tip) * 0.38, 14, dip, "#fffbe0", 0)
        for x, y in ((tip + 14, 20 + 8 * frame), (tip + 44, 84 - 8 * frame)):
            p.inked("circle", {"cx": x, "cy": y, "r": 5}, "#ffd23a", width=2.5)
        return p
    return draw


for _frame in range(3):
    sprite(f"fx_jet_{_frame}", (2, 1), (1.0, 0.5))(jet(_frame))


# ---------------------------------------------------------------- kite and hot air balloons

@sprite("obst_kite", (2.5, 3), CENTRE)
def kite():
    p = Pic(2.5, 3)
    p.el("path", d="M120,196 C90,230 150,250 118,290", fill="none", stroke=INK, stroke_width=4,
         stroke_linecap="round")
    for x, y, a in ((106, 224, -20), (132, 256, 20)):
        p.group(f"rotate({a} {x} {y})")
        p.inked("path", {"d": f"M{x},{y} L{x - 18},{y - 11} L{x - 18},{y + 11}Z M{x},{y} L{x + 18},{y - 11} "
                              f"L{x + 18},{y + 11}Z"}, "#ffd34d", width=4)
        p.end()
    p.el("path", d="M124,10 L226,96 L124,200Z", fill="#e8413c")
    p.el("path", d="M124,10 L24,96 L124,200Z", fill="#ffd34d")
    p.el("path", d="M124,10 L24,96 L124,96Z", fill="#fff1a0")
    p.el("path", d="M124,10 L226,96 L124,96Z", fill="#ff8a73")
    p.el("path", d="M24,96 L226,96 M124,10 L124,200", stroke=DARK_WOOD[1], stroke_width=6, stroke_linecap="round")
    p.outline("path", {"d": "M124,10 L226,96 L124,200 L24,96Z"})
    p.el("circle", cx=124, cy=96, r=7, fill=INK)
    return p


def gore(cx, top, bottom, neck_x, outer, inner, height):
    """One stripe of the envelope from the neck to the crown, between outer and inner bulges."""
    return (f"M{num(cx + neck_x[0])},{num(bottom)} C{num(cx + outer)},{num(top + height * 0.6)} "
            f"{num(cx + outer * 0.9)},{num(top + 10)} {num(cx)},{num(top + 2)} "
            f"C{num(cx + inner * 0.9)},{num(top + 30)} {num(cx + inner)},{num(top + height * 0.6)} "
            f"{num(cx + neck_x[1])},{num(bottom)}Z")


def envelope(p, cx, top, half, height):
    bottom = top + height
    neck = half * 0.32
    shape = (f"M{num(cx - neck)},{num(bottom)} C{num(cx - half * 1.2)},{num(top + height * 0.7)} "
             f"{num(cx - half * 1.15)},{num(top)} {num(cx)},{num(top)} C{num(cx + half * 1.15)},{num(top)} "
             f"{num(cx + half * 1.2)},{num(top + height * 0.7)} {num(cx + neck)},{num(bottom)}Z")
    p.el("path", d=shape, fill="#e8413c")
    for side in (-1, 1):
        p.el("path", d=gore(cx, top, bottom, (side * neck * 0.6, side * neck * 0.2), side * half * 0.72,
                            side * half * 0.36, height), fill="#ffd34d")
    p.el("path", d=gore(cx, top, bottom, (-neck * 0.1, neck * 0.1), -half * 0.14, half * 0.14, height),
         fill="#2a8ae0")
    p.shine(cx - half * 0.55, top + height * 0.25, half * 0.1, height * 0.12, 20, "#ffffff", opacity=0.6)
    p.outline("path", {"d": shape})
    return bottom, neck


def basket(p, cx, top):
    p.toon("path", {"d": f"M{cx - 56},{top} L{cx + 56},{top} L{cx + 46},{top + 80} L{cx - 46},{top + 80}Z"}, WOOD,
           k=0.9, inside=lambda: [p.el("line", x1=cx - 50, y1=top + y, x2=cx + 50, y2=top + y, stroke=WOOD[0],
                                       stroke_width=5, stroke_linecap="round") for y in (28, 54)])
    p.toon("rect", {"x": cx - 64, "y": top - 10, "width": 128, "height": 22, "rx": 10}, DARK_WOOD, k=0.85, width=7)


@sprite("obst_hot_air_balloon", (4, 6), CENTRE)
def hot_air_balloon():
    p = Pic(4, 6)
    bottom, neck = envelope(p, 200, 14, 176, 400)
    for x_top, x_bottom in ((200 - neck, 150), (200 + neck, 250)):
        p.el("line", x1=x_top, y1=bottom, x2=x_bottom, y2=490, stroke=INK, stroke_width=5)
    p.toon("rect", {"x": 200 - neck - 6, "y": bottom - 8, "width": 2 * neck + 12, "height": 24, "rx": 8},
           STEEL, k=0.8, width=7)
    basket(p, 200, 500)
    return p


@sprite("obst_hot_air_balloon_deflate", (4, 6), CENTRE)
def hot_air_balloon_deflate():
    p = Pic(4, 6)
    floppy = "M130,470 C60,440 10,380 30,300 C44,250 80,262 96,230 C120,180 170,200 200,176 C236,150 280,190 " \
             "300,228 C320,262 370,270 376,330 C384,400 320,452 270,470Z"
    p.el("path", d=floppy, fill="#e8413c")
    p.el("path", d="M150,470 C110,420 100,320 150,196 C170,190 185,186 200,176 C170,260 170,380 196,470Z",
         fill="#ffd34d")
    p.el("path", d="M250,470 C296,420 310,320 292,214 C300,222 306,232 310,240 C336,330 314,420 280,470Z",
         fill="#ffd34d")
    p.el("path", d="M200,470 C196,380 214,260 240,180 C256,186 270,198 284,212 C262,300 250,390 236,470Z",
         fill="#2a8ae0")
    for d in ("M60,380 Q90,360 110,390", "M300,380 Q330,360 350,392", "M160,300 Q180,280 200,300",
              "M236,300 Q256,280 278,304"):
        p.el("path", d=d, fill="none", stroke="#b02838", stroke_width=6, stroke_linecap="round", opacity=0.8)
    p.outline("path", {"d": floppy})
    for x_top, x_bottom in ((150, 150), (250, 250)):
        p.el("line", x1=x_top, y1=466, x2=x_bottom, y2=496, stroke=INK, stroke_width=5)
    p.toon("rect", {"x": 134, "y": 456, "width": 132, "height": 24, "rx": 8}, STEEL, k=0.8, width=7)
    basket(p, 200, 500)
    for x, y in ((110, 150), (300, 130)):
        p.el("path", d=f"M{x},{y} q-10,-20 0,-40 q10,-20 0,-40", fill="none", stroke="#d6dcf0", stroke_width=8,
             stroke_linecap="round", opacity=0.8)
    return p


# ---------------------------------------------------------------- weather

STORM_PUFFS = [(160, 160, 86), (300, 120, 106), (450, 128, 100), (570, 170, 78), (380, 190, 84),
               (230, 196, 74)]


def storm_cloud(lightning):
    def draw():
        p = Pic(7, 4)
        if lightning:
            bolt = "M340,220 L440,220 L400,290 L460,290 L300,394 L344,310 L284,310Z"
            p.inked("path", {"d": bolt}, "#ffd23a", width=7)
            p.el("path", d="M420,298 L448,298 L346,366", fill="none", stroke="#ffffff", stroke_width=6,
                 stroke_linecap="round", stroke_linejoin="round")
        else:
            for x, y in ((200, 300), (300, 330), (420, 308), (520, 334), (250, 364), (470, 370)):
                p.el("path", d=f"M{x},{y} q-16,28 0,36 q16,-8 0,-36Z", fill="#8fdcff", **p.line_style(5))
        for cx, cy, r in STORM_PUFFS:
            p.el("circle", cx=cx, cy=cy, r=r + 8, fill=INK)
        for colour, grow, lift in ((STORM[0], 0, 0), (STORM[1], -8, -8), (STORM[2], -30, -26)):
            for cx, cy, r in STORM_PUFFS:
                p.el("circle", cx=cx - (8 if lift else 0), cy=cy + lift, r=r + grow, fill=colour)
        eyes_y = 160
        for ex, lean in ((320, 1), (420, -1)):
            p.el("ellipse", cx=ex, cy=eyes_y, rx=16, ry=18, fill="#ffffff", **p.line_style(5))
            p.el("circle", cx=ex - 3, cy=eyes_y + 4, r=8, fill=INK)
            p.el("line", x1=ex - 22, y1=eyes_y - 24 - 8 * lean, x2=ex + 22, y2=eyes_y - 24 + 8 * lean, stroke=INK,
                 stroke_width=9, stroke_linecap="round")
        p.el("path", d="M340,216 Q370,202 400,216", fill="none", stroke=INK, stroke_width=8,
             stroke_linecap="round")
        return p
    return draw


sprite("obst_storm_cloud_0", (7, 4), CENTRE)(storm_cloud(False))
sprite("obst_storm_cloud_1", (7, 4), CENTRE)(storm_cloud(True))


@sprite("obst_ice_crystal", (2.5, 2.5), CENTRE)
def ice_crystal():
    p = Pic(2.5, 2.5)
    c = 125
    p.el("circle", cx=c, cy=c, r=118, fill="#8fdcff", opacity=0.22)
    p.el("circle", cx=c, cy=c, r=88, fill="#c8f6ff", opacity=0.3)
    arms = []
    for i in range(6):
        a = math.radians(-90 + 60 * i)
        ux, uy = math.cos(a), math.sin(a)
        arms.append((c + 100 * ux, c + 100 * uy))
        for along, reach in ((50, 30), (76, 20)):
            bx, by = c + along * ux, c + along * uy
            for turn in (-1, 1):
                b = a + turn * math.radians(55)
                arms.append(((bx, by), (bx + reach * math.cos(b), by + reach * math.sin(b))))
    spokes = [(c, c, x, y) for x, y in arms[0::5]]
    twigs = [(b[0][0], b[0][1], b[1][0], b[1][1]) for i, b in enumerate(arms) if i % 5]
    for x1, y1, x2, y2 in spokes + twigs:
        p.el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=INK, stroke_width=26, stroke_linecap="round")
    for x1, y1, x2, y2 in spokes + twigs:
        p.el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke="#4fd8ff", stroke_width=13, stroke_linecap="round")
    for x1, y1, x2, y2 in spokes:
        p.el("line", x1=x1, y1=y1, x2=(x1 + x2 * 2) / 3, y2=(y1 + y2 * 2) / 3, stroke="#ffffff", stroke_width=5,
             stroke_linecap="round")
    p.inked("path", {"d": poly_path(star_points(c, c, 30, 16, 6))}, "#c8f6ff", width=6)
    burst_star(p, 206, 44, 16, 4, 4, "#ffffff", line=3.5)
    burst_star(p, 40, 196, 11, 3, 4, "#ffffff", line=3)
    return p


@sprite("obst_lightning_ball", (2.5, 2.5), CENTRE)
def lightning_ball():
    p = Pic(2.5, 2.5)
    c = 125
    p.el("circle", cx=c, cy=c, r=120, fill="#b4a6dc", opacity=0.3)
    for i in range(7):
        a = math.radians(20 + 51 * i)
        r0, r1 = 78, 116
        mid = (c + (r0 + 18) * math.cos(a + 0.18), c + (r0 + 18) * math.sin(a + 0.18))
        p.el("polyline", points=f"{num(c + r0 * math.cos(a))},{num(c + r0 * math.sin(a))} {num(mid[0])},"
                                f"{num(mid[1])} {num(c + r1 * math.cos(a - 0.1))},{num(c + r1 * math.sin(a - 0.1))}",
             fill="none", stroke="#fff36b", stroke_width=7, stroke_linecap="round", stroke_linejoin="round")
    p.toon("circle", {"cx": c, "cy": c, "r": 82}, PURPLE, k=0.9, shine=(92, 84, 24, 12, -40))
    bolt = "M136,62 L90,132 L124,132 L106,190 L164,110 L130,110 L150,62Z"
    p.el("path", d=bolt, fill="#ffffff", opacity=0.5, transform="translate(125 125) scale(1.25) translate(-125 -125)")
    p.inked("path", {"d": bolt}, "#fff36b", width=6)
    burst_star(p, 220, 40, 14, 4, 4, "#fff36b", line=3.5)
    burst_star(p, 30, 210, 12, 3, 4, "#fff36b", line=3)
    return p
