"""The obstacle sprites by name, each with its size in world units and its pivot."""

SPRITES = {}


def sprite(name, size, pivot):
    def register(draw):
        SPRITES[name] = (draw, size, pivot)
        return draw
    return register


GROUND = (0.5, 0.03)  # stands on the grass: the object origin is a little above the picture's bottom
CENTRE = (0.5, 0.5)
