"""The obstacle sprites by name, each with its size in world units and its pivot."""

SPRITES = {}


def sprite(name, size, pivot):
    def register(draw):
        SPRITES[name] = (draw, size, pivot)
        return draw
    return register


def standing(height):
    """Pivot of a ground thing: its drawing meets the ground 3% above the picture's bottom, and the
    object origin sits 0.1 world units above the grass top, so the pivot is that much higher."""
    return (0.5, round(0.03 + 0.1 / height, 3))


CENTRE = (0.5, 0.5)
