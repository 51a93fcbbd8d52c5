"""Pictures of play without a pointer and of the best flight: the focus ring over a button, the
settings' switches for one-button play and the ghost, the record flag and the ghost's silhouette."""
import math

from svgkit import INK, Svg, num, poly, star_path, stroke
from ui import GREEN, GREY, BLUE, pictogram, pictogram_line, round_button

GOLD = ("#d99a1e", "#ffc93c", "#fff0a0")


def focus_ring():
    """A glowing gold frame, stretched over whichever button has the focus."""
    s = Svg(200, 200, 200, 200)
    s.rect(8, 8, 184, 184, rx=40, fill="none", opacity=0.5, **stroke(16, "#fff6c0"))
    s.rect(10, 10, 180, 180, rx=38, fill="none", **stroke(13, INK))
    s.rect(10, 10, 180, 180, rx=38, fill="none", **stroke(8, GOLD[1]))
    return s


def one_button(on):
    """A single big push button under a finger's press mark."""
    s = round_button(GREEN if on else GREY)
    s.ellipse(48, 62, 26, 10, fill=INK, opacity=0.35)
    pictogram(s, "M22,58 L22,52 Q22,44 30,44 L66,44 Q74,44 74,52 L74,58 Q74,66 66,66 L30,66 Q22,66 22,58Z")
    pictogram(s, "M34,44 L34,36 Q34,28 48,28 Q62,28 62,36 L62,44Z", fill="#ff8a73")
    pictogram_line(s, [(48, 10), (48, 20)], 5)
    pictogram_line(s, [(30, 16), (35, 23)], 4)
    pictogram_line(s, [(66, 16), (61, 23)], 4)
    return s


GHOST = ("M48,14 Q74,14 76,42 L78,78 Q72,72 66,78 Q60,84 54,78 Q48,72 42,78 Q36,84 30,78 Q24,72 18,78 "
         "L20,42 Q22,14 48,14Z")


def ghost_icon(on):
    """The ghost switch: a friendly sheet ghost with a dotted trail."""
    s = round_button(BLUE if on else GREY)
    for i, (x, y) in enumerate(((14, 70), (12, 58), (14, 46))):
        s.circle(x, y, 3.2 - i * 0.5, fill="#ffffff", opacity=0.7)
    pictogram(s, GHOST)
    s.circle(39, 40, 4.5, fill=INK)
    s.circle(57, 40, 4.5, fill=INK)
    if not on:
        pictogram_line(s, [(20, 20), (76, 76)], 6)
    return s


def ghost_hero():
    """The best flight's hero as a soft pale shape; drawn faint, it lets the real hero show."""
    s = Svg(120, 120, 240, 240)
    s.circle(60, 60, 56, fill="#dff1ff", opacity=0.35)
    s.circle(60, 60, 44, fill="#eef8ff")
    s.circle(60, 60, 44, fill="none", **stroke(6, "#7fb4e6"))
    s.ellipse(46, 52, 7, 9, fill="#7fb4e6")
    s.ellipse(74, 52, 7, 9, fill="#7fb4e6")
    s.path("M44,76 Q60,88 76,76", fill="none", **stroke(5, "#7fb4e6"))
    return s


def record_flag():
    """A pennant on a pole with a gold star; the distance is written beside it by the game."""
    s = Svg(80, 200, 160, 400)
    s.ellipse(22, 194, 18, 5, fill=INK, opacity=0.3)
    s.rect(17, 24, 10, 170, rx=4, fill="#8a5a2e", **stroke(4))
    s.circle(22, 20, 10, fill=GOLD[1], **stroke(4))
    cloth = poly([(27, 30), (76, 50), (27, 82)])
    s.path(cloth, fill="#c02838", transform="translate(0 3)")
    s.path(cloth, fill="#e8413c", **stroke(4.5))
    s.path(star_path(44, 56, 11, 5), fill=GOLD[1], **stroke(2.5))
    return s


def sprites():
    out = [("ui", "focus_ring", focus_ring(), [200, 200], [0.5, 0.5], None),
           ("ui", "icon_one_button_on", one_button(True), [96, 96], [0.5, 0.5], None),
           ("ui", "icon_one_button_off", one_button(False), [96, 96], [0.5, 0.5], None),
           ("ui", "icon_ghost_on", ghost_icon(True), [96, 96], [0.5, 0.5], None),
           ("ui", "icon_ghost_off", ghost_icon(False), [96, 96], [0.5, 0.5], None),
           # World pictures, in world units: the hero's size; the flag stands on its foot.
           ("play", "ghost_hero", ghost_hero(), [3, 3], [0.5, 0.5], None),
           ("play", "record_flag", record_flag(), [2.4, 6], [0.275, 0.03], None)]
    return out
