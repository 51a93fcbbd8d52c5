"""Block capitals drawn as strokes, since the game's SVG reader draws no text."""
from svgkit import num, stroke

# each letter: strokes on a grid 4 wide and 6 high, and its width
GLYPHS = {
    "A": ([[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]], 4),
    "D": ([[(0, 0), (0, 6), (2.4, 6), (4, 4.4), (4, 1.6), (2.4, 0), (0, 0)]], 4),
    "E": ([[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]], 4),
    "F": ([[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]], 4),
    "G": ([[(4, 1.2), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.2), (2.2, 3.2)]], 4),
    "H": ([[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]], 4),
    "I": ([[(0, 0), (0, 6)]], 0),
    "L": ([[(0, 0), (0, 6), (4, 6)]], 4),
    "O": ([[(1.2, 0), (2.8, 0), (4, 1.2), (4, 4.8), (2.8, 6), (1.2, 6), (0, 4.8), (0, 1.2), (1.2, 0)]], 4),
    "P": ([[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.2), (3, 3.2), (0, 3.2)]], 4),
    "R": ([[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.2), (3, 3.2), (0, 3.2)], [(2, 3.2), (4, 6)]], 4),
    "T": ([[(0, 0), (4, 0)], [(2, 0), (2, 6)]], 4),
    "Y": ([[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]], 4),
    "!": ([[(0, 0), (0, 3.8)], [(0, 5.9), (0, 6)]], 0),
    " ": ([], 1.5),
}


def lettering(svg, text, x, y, unit, colour, line, weight):
    """Writes text with its top-left at (x, y); unit is the grid step, weight the stroke width."""
    d = ""
    pen = x + weight / 2
    for ch in text:
        strokes, width = GLYPHS[ch]
        for s in strokes:
            d += "M" + " L".join(f"{num(pen + px * unit)},{num(y + weight / 2 + py * unit)}" for px, py in s) + " "
        pen += width * unit + weight + unit * 1.2
    d = d.strip()
    if line:
        svg.path(d, fill="none", opacity=0.35, transform="translate(0 5)", **stroke(weight + 2 * line))
        svg.path(d, fill="none", **stroke(weight + 2 * line))
    svg.path(d, fill="none", **stroke(weight, colour))
    return pen
