"""Shop and settings UI in reference pixels (the UI is laid out for a 720-pixel-high screen)."""
import math

from svgkit import INK, Svg, circle_poly, clip, embed, limb, num, poly, rounded_rect_poly, sparkle, stroke
from shop import SPRITES
from lettering import lettering

RED = ("#b02838", "#e8413c", "#ff8a73")
BLUE = ("#2f5ed0", "#4a8cff", "#9cc4ff")
GREEN = ("#4ea640", "#7ed957", "#c2f57f")
PURPLE = ("#5f3dc4", "#8a5cf0", "#b89bff")
ORANGE = ("#d9642a", "#ff9a3c", "#ffc981")
GREY = ("#6f7c96", "#a3b0c6", "#dbe3ef")
LIGHT = ("#c9cdd8", "#f4f5f8", "#ffffff")


def round_button(colours):
    """The round 96-pixel button every btn_* shares."""
    s = Svg(96, 96, 192, 192)
    s.circle(48, 49.9, 44.4, fill=colours[0])
    s.circle(48, 45.1, 39.9, fill=colours[1])
    s.path("M20.5,29.4 Q25.8,13.4 48,12.5 Q56.9,12.5 61.3,16.1 Q39.1,18.7 20.5,29.4Z", fill=colours[2])
    s.circle(48, 48, 44.4, fill="none", **stroke(5.3))
    return s


def pill_button(w, h, colours, line=5.3):
    """A rounded button with the same base, face, shine and outline as the round ones."""
    s = Svg(w, h, w * 2, h * 2)
    m = line / 2 + 0.5
    r = (h - 2 * m) / 2.4
    s.rect(m, m + 2, w - 2 * m, h - 2 * m - 2, rx=r, fill=colours[0])
    s.rect(m + 2.5, m + 1.5, w - 2 * m - 5, h - 2 * m - 9, rx=r * 0.85, fill=colours[1])
    s.rect(m + r * 0.8, m + 5, w - 2 * m - r * 1.6, (h - 2 * m) * 0.16, rx=(h - 2 * m) * 0.08, fill=colours[2], opacity=0.9)
    s.rect(m, m, w - 2 * m, h - 2 * m, rx=r, fill="none", **stroke(line))
    return s


def pictogram(s, d, fill="#ffffff", line=4.3, evenodd=False):
    """A white sign with the buttons' dark rim and soft drop shadow."""
    rule = "evenodd" if evenodd else None
    s.path(d, fill=INK, opacity=0.35, transform="translate(0 2.4)", fill_rule=rule, **stroke(line))
    s.path(d, fill=fill, fill_rule=rule, **stroke(line))


def pictogram_line(s, points, width=7):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    s.path(d, fill="none", opacity=0.35, transform="translate(0 2.4)", **stroke(width + 8.6))
    limb(s, points, width, "#ffffff", outline=8.6)


def close():
    s = round_button(RED)
    pictogram_line(s, [(31, 31), (65, 65)], 9)
    pictogram_line(s, [(65, 31), (31, 65)], 9)
    return s


def gear_path(cx, cy, r_out, r_in, hole, teeth=8):
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        half = math.pi / teeth
        for da, r in ((-half * 0.95, r_in), (-half * 0.45, r_out), (half * 0.45, r_out), (half * 0.95, r_in)):
            pts.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
    return (poly(pts) + f" M{num(cx + hole)},{num(cy)} A{num(hole)},{num(hole)} 0 1 0 {num(cx - hole)},{num(cy)}"
            f" A{num(hole)},{num(hole)} 0 1 0 {num(cx + hole)},{num(cy)}Z")


def settings():
    s = round_button(GREY)
    pictogram(s, gear_path(48, 48, 29, 21, 9), evenodd=True)
    return s


SPEAKER = "M18,38 L30,38 L46,23 L46,73 L30,58 L18,58Z"


def sound(on):
    s = round_button(GREEN if on else GREY)
    pictogram(s, SPEAKER)
    if on:
        pictogram_line(s, [(56, 38), (60, 43), (60, 53), (56, 58)], 5)
        pictogram_line(s, [(65, 29), (72, 38), (72, 58), (65, 67)], 5)
    else:
        pictogram_line(s, [(57, 38), (75, 58)], 6)
        pictogram_line(s, [(75, 38), (57, 58)], 6)
    return s


def union(s, pieces, line=4.3, fill="#ffffff"):
    """Overlapping pieces read as one sign: all rims first, then all faces."""
    for d in pieces:
        s.path(d, fill=INK, opacity=0.35, transform="translate(0 2.4)", **stroke(line * 2))
    for d in pieces:
        s.path(d, fill=INK, **stroke(line * 2))
    for d in pieces:
        s.path(d, fill=fill)


def ellipse_d(cx, cy, rx, ry, turn):
    return poly([(cx + rx * math.cos(a) * math.cos(turn) - ry * math.sin(a) * math.sin(turn),
                  cy + rx * math.cos(a) * math.sin(turn) + ry * math.sin(a) * math.cos(turn))
                 for a in (2 * math.pi * i / 32 for i in range(32))])


def music(on):
    """Two beamed quavers."""
    s = round_button(PURPLE if on else GREY)
    t = math.radians(-22)
    union(s, [ellipse_d(34, 66, 11, 8, t), ellipse_d(64, 60, 11, 8, t),
              poly([(41, 64), (41, 26), (46, 26), (46, 64)]), poly([(71, 58), (71, 20), (76, 20), (76, 58)]),
              poly([(41, 24), (76, 16), (76, 28), (41, 36)])])
    if not on:
        pictogram_line(s, [(20, 20), (76, 76)], 6)
    return s


def flash():
    """Reduced flashes: a lightning bolt in a soft glow."""
    s = round_button(ORANGE)
    s.circle(48, 48, 26, fill="#fff0a0", opacity=0.5)
    for a in range(0, 360, 45):
        r = math.radians(a + 22)
        s.path(f"M{num(48 + 30 * math.cos(r))},{num(48 + 30 * math.sin(r))} L{num(48 + 37 * math.cos(r))},{num(48 + 37 * math.sin(r))}",
               fill="none", opacity=0.8, **stroke(3.5, "#fff6e0"))
    pictogram(s, "M54,14 L28,52 L46,52 L40,82 L68,40 L50,40Z")
    return s


def hints():
    """Show the hints again: a speech bubble with a question mark."""
    s = round_button(GREEN)
    pictogram(s, "M22,26 Q22,18 30,18 L66,18 Q74,18 74,26 L74,54 Q74,62 66,62 L46,62 L32,76 L34,62 L30,62 "
                 "Q22,62 22,54Z")
    q = [(40, 33), (42, 28), (48, 26), (54, 28), (56, 33), (54, 38), (48, 42), (48, 46)]
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in q)
    s.path(d, fill="none", **stroke(6, "#4ea640"))
    s.circle(48, 54, 3.6, fill="#4ea640")
    return s


def lock_badge():
    """The mark on a buy button the player cannot afford yet: a padlock on a dark disc."""
    s = Svg(48, 48, 96, 96)
    s.circle(24, 25, 21, fill=INK, opacity=0.35)
    s.circle(24, 24, 21, fill="#3b3556", **stroke(3))
    s.path("M16,22 L16,17 Q16,9 24,9 Q32,9 32,17 L32,22", fill="none", **stroke(4.5, "#ffd23a"))
    s.rect(12, 21, 24, 17, rx=4, fill="#ffd23a", **stroke(2.5))
    s.circle(24, 28.5, 2.6, fill=INK)
    s.rect(23, 29, 2, 5, fill=INK)
    return s


def turned_rect(cx, cy, length, thick, turn, back=0.0):
    """A bar from (cx, cy) along angle turn (degrees), starting `back` behind that point."""
    a = math.radians(turn)
    ux, uy, vx, vy = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
    return poly([(cx + ux * l + vx * w, cy + uy * l + vy * w)
                 for l, w in ((-back, -thick / 2), (length, -thick / 2), (length, thick / 2), (-back, thick / 2))])


def tab(kind):
    """Shop tabs: power-ups, guns, launchers, characters."""
    colours = (ORANGE, RED, BLUE, GREEN)[kind]
    s = pill_button(160, 72, colours, line=5)
    sign = Svg(0, 0)  # drawn about (0, 0), then placed in the middle of the tab
    if kind == 0:  # a rocket, nose up and to the right
        union(sign, ["M0,-24 Q11,-10 11,8 L7,16 L-7,16 L-11,8 Q-11,-10 0,-24Z",
                     "M-10,2 L-19,16 L-19,21 L-7,15Z", "M10,2 L19,16 L19,21 L7,15Z"], line=3.4)
        sign.circle(0, -3, 5, fill=BLUE[1], **stroke(3))
        s.group("translate(80 34) rotate(40) scale(1.15)", sign)
    elif kind == 1:  # a pistol, muzzle right
        union(sign, [poly([(-28, -14), (28, -14), (28, 0), (-28, 0)]),
                     poly([(-26, -4), (-10, -4), (-15, 20), (-29, 20)]), poly([(24, -18), (28, -18), (28, -12), (24, -12)])],
              line=3.6)
        sign.path("M-10,0 Q-6,8 2,6 L2,0", fill="none", **stroke(3.6))
        s.group("translate(80 33)", sign)
    elif kind == 2:  # a cannon on a wheel
        union(sign, [turned_rect(0, 4, 34, 17, -28, back=14), turned_rect(0, 4, 38, 21, -28, back=-32)], line=3.6)
        union(sign, ["M" + " L".join(f"{-6 + 13 * math.cos(a):.1f},{12 + 13 * math.sin(a):.1f}"
                                     for a in (2 * math.pi * i / 24 for i in range(24))) + "Z"], line=3.6)
        sign.circle(-6, 12, 4, fill=INK)
        s.group("translate(78 32)", sign)
    else:  # a round head
        union(sign, ["M0,-25 A25,25 0 1 1 -0.1,-25Z"], line=3.6)
        for ex in (-9, 9):
            sign.ellipse(ex, -4, 4, 5.5, fill=INK)
        sign.path("M-10,8 Q0,16 10,8", fill="none", **stroke(4))
        s.group("translate(80 33)", sign)
    return s


def shop_row():
    """The card under one shop item; the well on the left holds its icon."""
    s = Svg(560, 120, 560, 120)
    s.rect(4, 4, 552, 112, rx=22, fill="#ecd3a4")
    s.rect(4, 4, 552, 102, rx=22, fill="#fff6e0")
    s.rect(30, 11, 500, 6, rx=3, fill="#ffffff", opacity=0.8)
    s.rect(14, 14, 92, 92, rx=16, fill="#e4c894")
    s.rect(14, 19, 92, 87, rx=16, fill="#f4e4c2")
    s.rect(14, 14, 92, 92, rx=16, fill="none", **stroke(4, "#c9a66a"))
    s.rect(4, 4, 552, 112, rx=22, fill="none", **stroke(6))
    return s


def rocket_art():
    body, w, h = embed(SPRITES / "stuff_0.svg")
    r = Svg(w, h)
    r.add(body)
    return r, w, h


def ad_card():
    """A made-up in-house advert: a rocket booster called Flight Pro."""
    s = Svg(800, 480, 800, 480)
    card = rounded_rect_poly(4, 4, 792, 472, 34)

    def inside(pts, **kw):  # the card has no clip, so shapes near its edge are cut to it here
        s.path(poly(clip(pts, card)), **kw)

    sky = s.gradient("sky", "linear", [(0, "#5f3dc4", 1), (0.55, "#2f5ed0", 1), (1, "#4fd8ff", 1)],
                     x1=0, y1=4, x2=0, y2=476, gradientUnits="userSpaceOnUse")
    s.rect(4, 4, 792, 472, rx=34, fill=sky)
    cx, cy = 590, 230
    for k in range(12):  # sunburst rays from behind the rocket
        a0, a1 = math.radians(k * 30), math.radians(k * 30 + 13)
        inside([(cx, cy), (cx + 900 * math.cos(a0), cy + 900 * math.sin(a0)), (cx + 900 * math.cos(a1), cy + 900 * math.sin(a1))],
               fill="#ffffff", opacity=0.09)
    for x, y, r in ((120, 40, 5), (300, 30, 4), (470, 90, 5), (640, 40, 6), (60, 330, 4), (420, 300, 4), (760, 300, 5)):
        s.circle(x, y, r, fill="#fff3b8", opacity=0.9)
    for x, y, r in ((380, 60, 12), (560, 70, 14), (760, 150, 11), (30, 190, 10)):
        s.path(sparkle(x, y, r), fill="#ffffff", **stroke(3))
    # a smoke trail behind the rocket, then clouds along the bottom
    puffs = [(450, 360, 22), (410, 398, 30), (366, 440, 38)]
    clouds = [(60, 470, 70), (170, 500, 70), (290, 490, 60), (520, 505, 60), (640, 490, 70), (760, 470, 80)]
    for group in (puffs, clouds):
        for x, y, r in group:
            inside(circle_poly(x, y, r + 5), fill=INK)
        for x, y, r in group:
            inside(circle_poly(x, y, r), fill="#d6dcf0")
            inside(circle_poly(x - r * 0.1, y - r * 0.12, r * 0.84), fill="#ffffff")
    # the rocket, climbing to the upper right
    rocket, w, h = rocket_art()
    s.group(f"translate(400 20) scale({400 / w:.3f})", rocket)
    # title and strap line
    lettering(s, "FLIGHT", 48, 56, 15, "#ffc93c", line=9, weight=15)
    lettering(s, "PRO", 90, 180, 17, "#ffffff", line=9, weight=17)
    lettering(s, "FLY HIGHER!", 52, 318, 5.2, "#fff6e0", line=5, weight=7)
    # a play button the advert is tapped on
    play = pill_button(220, 84, GREEN, line=6)
    lettering(play, "PLAY", 58, 20, 6.4, "#ffffff", line=6, weight=9)
    s.group("translate(50 370)", play)
    # the "AD" tag in the corner
    s.rect(700, 22, 76, 44, rx=12, fill="#ffc93c", **stroke(5))
    lettering(s, "AD", 716, 30, 4.3, INK, line=0, weight=6)
    s.rect(4, 4, 792, 472, rx=34, fill="none", **stroke(8))
    return s


def sprites():
    out = [("shop_row", shop_row(), [560, 120])]
    out += [(f"shop_tab_{k}", tab(k), [160, 72]) for k in range(4)]
    out += [("btn_close", close(), [96, 96]), ("btn_settings", settings(), [96, 96]),
            ("btn_action", pill_button(200, 72, LIGHT), [200, 72])]
    out += [("icon_sound_on", sound(True), [96, 96]), ("icon_sound_off", sound(False), [96, 96]),
            ("icon_music_on", music(True), [96, 96]), ("icon_music_off", music(False), [96, 96]),
            ("icon_flash", flash(), [96, 96]), ("icon_hints", hints(), [96, 96]),
            ("badge_lock", lock_badge(), [48, 48]), ("ad_card", ad_card(), [800, 480])]
    return [("ui", n, s, size, [0.5, 0.5], None) for n, s, size in out]
