"""In-flight effects drawn over or behind the hero (world sprites: 100 SVG units per world unit)."""
import math

from svgkit import INK, Svg, burst_path, limb, poly, snowflake, sparkle, star_path, stroke

GOLD = ("#e08a1e", "#ffc93c", "#fff0a0")
ICE = ("#2a8ae0", "#8fe8ff", "#e8fbff")
SHARD = ("#2a8ae0", "#4fd8ff", "#e8fbff")
FIRE = ("#e8413c", "#ff8a2a", "#ffd23a", "#fff8d8")


def gold_star(s, cx, cy, r, turn=-90, opacity=None):
    d = star_path(cx, cy, r, r * 0.5, turn=turn, soft=True)
    g = Svg(0, 0)
    g.toon("path", GOLD[0], GOLD[1], max(r * 0.16, 3), inset=0.8, shift=(-r * 0.08, -r * 0.1), d=d)
    g.ellipse(cx - r * 0.25, cy - r * 0.25, r * 0.22, r * 0.12, fill=GOLD[2], transform=f"rotate(-30 {cx - r * 0.25:.1f} {cy - r * 0.25:.1f})")
    if opacity is None:
        s.body.extend(g.body)
    else:
        s.add(f'<g opacity="{opacity}">')
        s.body.extend(g.body)
        s.add("</g>")


def catch(frame):
    """Dizzy stars going round the caught hero's head; three frames make one seamless loop."""
    s = Svg(300, 300, 192, 192)
    cx, cy, rx, ry = 150, 62, 118, 30
    stars = []
    for k in range(4):
        a = math.radians(frame * 30 + k * 90)
        depth = math.sin(a)  # +1 in front of the head, -1 behind it
        stars.append((depth, cx + rx * math.cos(a), cy + ry * depth, 23 + 8 * depth, frame * 24 + k * 40))
    # the back half of the swirl, thinner, then the stars behind, the front half and the stars in front
    s.path(f"M{cx - rx},{cy} A{rx},{ry} 0 0 1 {cx + rx},{cy}", fill="none", opacity=0.55, **stroke(6, "#ffffff"))
    for depth, x, y, r, turn in sorted(stars):
        if depth < 0:
            gold_star(s, x, y, r, turn=-90 + turn, opacity=0.8)
    s.path(f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy}", fill="none", **stroke(14))
    s.path(f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy}", fill="none", **stroke(6, "#ffffff"))
    # a little swirl mark that turns with the loop
    a0 = frame * 120
    sx, sy = 150 + 92 * math.cos(math.radians(a0 + 200)), 22
    s.path(f"M{sx - 14:.0f},{sy} q0,-12 12,-12 q12,0 12,12 q0,8 -8,8 q-6,0 -6,-6",
           fill="none", **stroke(9))
    s.path(f"M{sx - 14:.0f},{sy} q0,-12 12,-12 q12,0 12,12 q0,8 -8,8 q-6,0 -6,-6",
           fill="none", **stroke(4, "#ffffff"))
    for depth, x, y, r, turn in sorted(stars):
        if depth >= 0:
            gold_star(s, x, y, r, turn=-90 + turn)
    return s


def shard(s, cx, cy, angle, length, width, colours, opacity=None):
    """A glassy splinter pointing away from the centre."""
    a = math.radians(angle)
    ux, uy, vx, vy = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
    pts = [(cx + ux * length * 0.6, cy + uy * length * 0.6),
           (cx - ux * length * 0.4 + vx * width / 2, cy - uy * length * 0.4 + vy * width / 2),
           (cx - ux * length * 0.25 - vx * width / 2, cy - uy * length * 0.25 - vy * width / 2)]
    s.path(poly(pts), fill=colours[1], opacity=opacity, **stroke(5))
    s.path(poly([pts[0], pts[1], (cx, cy)]), fill=colours[2], opacity=opacity)


def shield_hit(frame):
    """The shield smashing an obstacle: a flash, then glass splinters and a ring flying out."""
    s = Svg(300, 300, 192, 192)
    c = 150
    core = [70, 110, 70, 30][frame]
    spikes = [0.0, 0.7, 0.45, 0.0][frame]
    if frame < 3:
        s.path(burst_path(c, c, core, core * 0.55, 10, seed_turn=frame * 9), fill=ICE[1], **stroke(7))
        s.path(burst_path(c, c, core * 0.72, core * 0.4, 10, seed_turn=frame * 9 + 18), fill=ICE[2])
        s.circle(c, c, core * 0.33, fill="#ffffff")
    if frame >= 1:
        ring = [0, 112, 132, 142][frame]
        s.circle(c, c, ring, fill="none", opacity=[0, 0.9, 0.7, 0.4][frame], **stroke(16 - frame * 3, ICE[1]))
        s.circle(c, c, ring, fill="none", opacity=[0, 0.9, 0.7, 0.4][frame], **stroke(5 - frame, "#ffffff"))
    dist = [0, 96, 122, 136][frame]
    if frame >= 1:
        for k in range(9):
            ang = k * 40 + 11 * (k % 3) + frame * 4
            shard(s, c + dist * math.cos(math.radians(ang)), c + dist * math.sin(math.radians(ang)),
                  ang + 20 * (frame - 1) * (1 if k % 2 else -1), 54 - frame * 6, 24 - frame * 3, SHARD,
                  opacity=[1, 1, 0.9, 0.6][frame])
    if spikes:
        for k in range(4):
            a = math.radians(k * 90 + 45)
            s.path(sparkle(c + 120 * spikes * math.cos(a), c + 120 * spikes * math.sin(a), 22), fill="#ffffff", **stroke(4))
    if frame == 3:
        for x, y, r in ((64, 80, 14), (236, 96, 11), (210, 240, 13), (80, 222, 10)):
            s.path(sparkle(x, y, r), fill="#ffffff", opacity=0.8)
    return s


def ice_spike(s, c, angle, length, width, opacity=None):
    a = math.radians(angle)
    ux, uy, vx, vy = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
    base = 18
    pts = [(c + ux * base + vx * width / 2, c + uy * base + vy * width / 2),
           (c + ux * (base + length), c + uy * (base + length)),
           (c + ux * base - vx * width / 2, c + uy * base - vy * width / 2)]
    s.path(poly(pts), fill=ICE[0], opacity=opacity)
    inner = [(c + ux * base + vx * width / 4, c + uy * base + vy * width / 4), pts[1],
             (c + ux * base - vx * width / 3, c + uy * base - vy * width / 3)]
    s.path(poly(inner), fill=ICE[1], opacity=opacity)
    s.path(poly([(c + ux * base, c + uy * base), pts[1], inner[0]]), fill=ICE[2], opacity=opacity)
    s.path(poly(pts), fill="none", opacity=opacity, **stroke(6))


def freeze(frame):
    """An icy burst: crystals shoot out, snowflakes follow and drift away."""
    s = Svg(300, 300, 192, 192)
    c = 150
    grow = [0.5, 0.85, 1.0, 0.9][frame]
    fade = [None, None, None, 0.55][frame]
    for k in range(10):
        length = (110 if k % 2 == 0 else 70) * grow
        ice_spike(s, c, k * 36 - 90 + frame * 3, length, 34 if k % 2 == 0 else 26, opacity=fade)
    core = [56, 46, 38, 28][frame]
    s.path(burst_path(c, c, core, core * 0.62, 6, seed_turn=-90), fill=ICE[1], opacity=fade, **stroke(6))
    s.circle(c, c, core * 0.45, fill="#ffffff", opacity=fade)
    if frame == 0:
        s.circle(c, c, 96, fill="none", opacity=0.8, **stroke(10, "#e8fbff"))
    if frame >= 1:
        dist = [0, 96, 118, 134][frame]
        size = [0, 22, 20, 15][frame]
        for k in range(6):
            a = math.radians(k * 60 + 30 + frame * 8)
            snowflake(s, c + dist * math.cos(a), c + dist * math.sin(a), size, turn=frame * 15,
                      opacity=[1, 1, 1, 0.7][frame])
    return s


def alien():
    """A little green pilot waving from the saucer's cockpit."""
    s = Svg(160, 160, 128, 128)
    green = ("#4ea640", "#7ed957", "#c8f5a8")
    # body in the purple suit, cut flat where the cockpit rim hides it
    s.toon("path", "#5f3dc4", "#8a5cf0", 5, inset=0.86, shift=(-2, -2),
           d="M42,160 L46,124 Q50,108 80,106 Q110,108 114,124 L118,160Z")
    # the waving arm goes up on the right, the other rests on the rim
    limb(s, [(106, 118), (128, 96), (134, 70)], 11, green[1], outline=7)
    for fx, fy in ((128, 58), (136, 56), (143, 62)):
        s.circle(fx, fy, 5.5, fill=green[1], **stroke(3.5))
    s.circle(134, 68, 9, fill=green[0])
    s.circle(133, 66.5, 7, fill=green[1])
    s.circle(134, 68, 9, fill="none", **stroke(4))
    for dx in (0, 1):
        s.path(f"M{146 + dx * 6},{44 - dx * 4} q6,6 4,14", fill="none", **stroke(3, "#ffffff"))
    limb(s, [(52, 120), (40, 146)], 11, green[1], outline=7)
    # antennae with pink tips
    for x1, x2 in ((66, 54), (94, 106)):
        s.path(f"M{x1},40 L{x2},14", fill="none", **stroke(9))
        s.path(f"M{x1},40 L{x2},14", fill="none", **stroke(4, green[1]))
        s.circle(x2, 12, 7.5, fill="#d94590")
        s.circle(x2 - 1, 10.5, 5.5, fill="#ff6fb0")
        s.circle(x2, 12, 7.5, fill="none", **stroke(3.5))
    # head
    s.toon("ellipse", green[0], green[1], 5, inset=0.88, shift=(-3, -3), cx=80, cy=72, rx=44, ry=38)
    s.ellipse(58, 50, 12, 6, fill=green[2], transform="rotate(-30 58 50)")
    for ex in (64, 96):
        s.ellipse(ex, 70, 13, 15, fill="#ffffff", **stroke(4))
        s.ellipse(ex + 2, 72, 8, 10, fill="#8a5cf0")
        s.ellipse(ex + 2, 73, 4.5, 6, fill=INK)
        s.circle(ex - 1, 68, 3, fill="#ffffff")
    s.path("M66,94 Q80,106 94,94", fill="none", **stroke(4.5))
    s.ellipse(50, 88, 6, 3.5, fill="#ffb0d6", opacity=0.8)
    s.ellipse(110, 88, 6, 3.5, fill="#ffb0d6", opacity=0.8)
    return s


def beam():
    """The saucer's tractor beam: a see-through cone of light with rings running down it."""
    s = Svg(250, 400, 125, 200)
    glow = s.gradient("glow", "linear", [(0, "#f4ffb0", 0.8), (0.6, "#c8ff7a", 0.4), (1, "#a8ff9a", 0.12)],
                      x1=0, y1=0, x2=0, y2=400, gradientUnits="userSpaceOnUse")
    s.path("M95,0 L155,0 L245,400 L5,400Z", fill=glow)
    core = s.gradient("core", "linear", [(0, "#ffffff", 0.7), (1, "#ffffff", 0.0)],
                      x1=0, y1=0, x2=0, y2=400, gradientUnits="userSpaceOnUse")
    s.path("M112,0 L138,0 L175,400 L75,400Z", fill=core)
    for y, op in ((70, 0.6), (160, 0.5), (250, 0.4), (340, 0.28)):
        half = 30 + (y / 400) * 90
        s.ellipse(125, y, half, 8 + y * 0.03, fill="none", opacity=op, stroke="#ffffff", stroke_width=6)
    s.path("M95,0 L5,400", fill="none", opacity=0.6, stroke="#f4ffb0", stroke_width=5)
    s.path("M155,0 L245,400", fill="none", opacity=0.6, stroke="#f4ffb0", stroke_width=5)
    for x, y, r in ((100, 120, 9), (150, 210, 7), (90, 300, 8), (170, 330, 6)):
        s.path(sparkle(x, y, r), fill="#ffffff", opacity=0.85)
    return s


def big_boost(frame):
    """A rocket blast behind the hero: flash, fiery burst with a plume to the left, then smoke."""
    s = Svg(400, 400, 256, 256)
    c = 200
    if frame >= 2:
        for k, (x, y, r) in enumerate(((120, 150, 44), (96, 246, 40), (60, 196, 48), (160, 286, 34), (170, 112, 32))):
            grow = 1 + 0.25 * (frame - 2)
            op = 0.95 if frame == 2 else 0.7
            s.circle(x - 20 * (frame - 2), y, r * grow + 5, fill=INK, opacity=op)
            s.circle(x - 20 * (frame - 2), y, r * grow, fill="#b8b4c8", opacity=op)
            s.circle(x - 20 * (frame - 2) - r * 0.15, y - r * 0.15, r * grow * 0.72, fill="#e6e3f0", opacity=op)
    plume = [0, 1.0, 0.85, 0.45][frame]
    if plume:
        for i, col in enumerate(FIRE):
            k = 1 - i * 0.24
            l = 190 * plume * k
            h = 70 * k
            d = (f"M{c + 20},{c - h} Q{c - l * 0.4},{c - h * 1.1} {c - l * 0.7},{c - h * 0.5} "
                 f"L{c - l},{c - h * 0.2} L{c - l * 0.75},{c} L{c - l * 1.05},{c + h * 0.3} "
                 f"Q{c - l * 0.5},{c + h * 1.1} {c + 20},{c + h}Z")
            s.path(d, fill=col, **(stroke(7) if i == 0 else {}))
    core = [90, 112, 96, 60][frame]
    if frame < 3:
        jitter = [1, 0.82, 0.95, 0.78, 1, 0.86, 0.92, 0.8, 1, 0.84, 0.9, 0.8]
        s.path(burst_path(c, c, core, core * 0.62, 12, seed_turn=frame * 11, jitter=jitter), fill=FIRE[1], **stroke(7))
        s.path(burst_path(c, c, core * 0.74, core * 0.45, 12, seed_turn=frame * 11 + 15), fill=FIRE[2])
        s.circle(c, c, core * 0.36, fill=FIRE[3])
    if frame == 0:
        s.circle(c, c, 130, fill="none", opacity=0.8, **stroke(10, "#fff8d8"))
    if frame >= 1:
        for k in range(7):
            a = math.radians(120 + k * 20 + frame * 5)
            r = [0, 165, 178, 170][frame]
            s.circle(c + r * math.cos(a), c + r * math.sin(a), 10 - frame * 2, fill=FIRE[2 if k % 2 else 1], **stroke(3.5))
    return s


def shield():
    """The bubble shield: see-through, bright rim, a glint."""
    s = Svg(400, 400, 256, 256)
    fill = s.gradient("bubble", "radial", [(0, "#8fe8ff", 0.05), (0.7, "#8fe8ff", 0.18), (1, "#4fd8ff", 0.5)],
                      cx=200, cy=200, r=186, gradientUnits="userSpaceOnUse")
    s.circle(200, 200, 186, fill=fill)
    s.circle(200, 200, 180, fill="none", opacity=0.75, stroke="#bff3ff", stroke_width=10)
    s.circle(200, 200, 188, fill="none", opacity=0.8, **stroke(7))
    s.path("M70,150 Q96,76 176,52", fill="none", opacity=0.9, **stroke(16, "#ffffff"))
    s.path("M62,196 L62,200", fill="none", opacity=0.9, **stroke(14, "#ffffff"))
    s.circle(300, 300, 12, fill="#ffffff", opacity=0.85)
    s.path("M318,246 Q312,282 282,314", fill="none", opacity=0.5, **stroke(8, "#ffffff"))
    return s


def shot():
    """A shell in flight, nose to the right, speed lines behind."""
    s = Svg(240, 120, 160, 80)
    for y, x0, op in ((40, 14, 0.55), (60, 0, 0.8), (80, 22, 0.55)):
        s.path(f"M{x0},{y} L{x0 + 56},{y}", fill="none", opacity=op, **stroke(8, "#ffffff"))
    s.toon("path", "#e08a1e", "#ffc93c", 6, inset=0.86, shift=(-2, -3),
           d="M150,32 Q214,32 232,60 Q214,88 150,88Z")
    s.toon("rect", "#b97a22", "#f0b43c", 6, inset=0.9, shift=(-1, -3), x=74, y=30, width=80, height=60, rx=8)
    s.rect(82, 38, 62, 8, rx=4, fill="#fff0a0")
    s.rect(66, 26, 14, 68, rx=5, fill="#8f9ab8", **stroke(6))
    s.ellipse(176, 44, 14, 5, fill="#fff0a0", transform="rotate(10 176 44)")
    return s


def blue_fire(frame):
    """A blue flame trail; the game puts its right end at the hero."""
    s = Svg(400, 160, 256, 102)
    tips = [[(14, 50), (44, 106), (108, 146)], [(28, 64), (10, 100), (96, 138)], [(6, 42), (52, 96), (124, 150)]][frame]
    (x1, y1), (x2, y2), (x3, y3) = tips
    d = (f"M400,18 C330,14 250,20 170,40 Q90,{y1} {x1},{y1} Q80,66 150,76 Q100,{y2 - 16} {x2},{y2} "
         f"Q120,112 180,106 Q150,{y3 - 22} {x3},{y3} Q220,140 300,134 C340,132 370,136 400,140Z")
    blues = ("#2f5ed0", "#4a8cff", "#4fd8ff", "#e8fbff")
    s.path(d, fill=blues[0], **stroke(6))
    for col, k in zip(blues[1:], (0.74, 0.48, 0.22)):
        s.path(d, fill=col, transform=f"matrix({k} 0 0 {k} {400 * (1 - k):.1f} {80 * (1 - k):.1f})")
    for x, y, r in [((120, 28, 8), (60, 128, 6), (24, 82, 5)), ((90, 22, 7), (40, 120, 6), (150, 20, 5)),
                    ((70, 34, 8), (30, 130, 5), (110, 138, 6))][frame]:
        s.circle(x, y, r, fill=blues[2], **stroke(2.5))
    return s


def magnet():
    """A red horseshoe magnet worn over the hero, with field marks at its poles."""
    s = Svg(200, 200, 128, 128)
    g = Svg(0, 0)
    d = "M18,20 L38,20 L38,50 Q38,62 48,62 Q58,62 58,50 L58,20 L78,20 L78,50 Q78,82 48,82 Q18,82 18,50Z"
    g.toon("path", "#b02838", "#e8413c", 4, inset=0.86, shift=(2.8 - 6.7, 3.1 - 7), d=d)
    g.ellipse(28, 58, 3, 7, fill="#ff8a73", transform="rotate(-20 28 58)")
    for x in (18, 58):
        g.toon("rect", "#6f7c96", "#a3b0c6", 4, inset=1.0, shift=(0, -1.5), x=x, y=12, width=20, height=14, rx=2)
    for d2 in ("M20,7 q6,-4 12,0", "M64,7 q6,-4 12,0", "M14,2 q12,-8 24,0", "M58,2 q12,-8 24,0"):
        g.path(d2, fill="none", **stroke(3, "#4fd8ff"))
    s.group("translate(100 104) scale(1.9) translate(-48 -47)", g)
    return s


def sprites():
    out = []
    for f in range(3):
        out.append((f"fx_catch_{f}", catch(f), [3, 3], [0.5, 0.5]))
    for f in range(4):
        out.append((f"fx_shield_hit_{f}", shield_hit(f), [3, 3], [0.5, 0.5]))
    for f in range(4):
        out.append((f"fx_freeze_{f}", freeze(f), [3, 3], [0.5, 0.5]))
    out.append(("fx_alien", alien(), [1.6, 1.6], [0.5, 0.5]))
    out.append(("fx_beam", beam(), [2.5, 4], [0.5, 1.0]))
    for f in range(4):
        out.append((f"fx_big_boost_{f}", big_boost(f), [4, 4], [0.5, 0.5]))
    out.append(("fx_shield", shield(), [4, 4], [0.5, 0.5]))
    out.append(("fx_shot", shot(), [1.2, 0.6], [0.5, 0.5]))
    for f in range(3):
        out.append((f"fx_blue_fire_{f}", blue_fire(f), [4, 1.6], [1.0, 0.5]))
    out.append(("fx_magnet", magnet(), [2, 2], [0.5, 0.5]))
    return [("effects", n, s, size, pivot, None) for n, s, size, pivot in out]
