#pragma once
// Where things land on screen: the arithmetic the play backend draws with, kept free of SDL.
#include <array>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"

namespace engine {

// The main camera's view: world units to screen pixels (origin top left, y down).
struct View {
    Vec2 centre;  // the world point in the middle of the screen
    float pixels_per_unit = 1;
    Vec2 screen;  // pixels
    Vec2 to_screen(Vec2 world) const {
        return {screen.x * 0.5f + (world.x - centre.x) * pixels_per_unit,
                screen.y * 0.5f - (world.y - centre.y) * pixels_per_unit};
    }
};
// `half_height`: world units from the centre of the view to its top edge.
View make_view(Vec2 centre, float half_height, Vec2 screen);

// Four corners in image order: top left, top right, bottom right, bottom left of the picture,
// wherever flips and rotations put them.
using Quad = std::array<Vec2, 4>;

// World corners of a sprite `size` world units large whose pivot (0..1 from its left and bottom
// edges) sits at the transform's origin. A flip mirrors the picture about the pivot, as a
// negative scale in the transform does; two of them cancel.
Quad sprite_corners(const Affine& world, Vec2 size, Vec2 pivot, bool flip_x, bool flip_y);
// A band `width` thick along the segment a-b, as world corners; all four are `a` when a == b.
Quad band_corners(Vec2 a, Vec2 b, float width);
Quad to_screen(const View& view, const Quad& world);
Quad rect_corners(const Rect& r);
// Whether the quad's bounding box touches a screen `screen` pixels large, grown by `margin`
// pixels on every side.
bool on_screen(const Quad& q, Vec2 screen, float margin = 0);
// The drawn picture's width and height in pixels (lengths of its top and left edges).
Vec2 drawn_size(const Quad& q);

// The part of a UI image that a fill amount shows: where it goes and which part of the picture
// (texture coordinates, v from the top) it takes. Horizontal fills keep the left part, vertical
// fills the bottom part.
struct FillCut {
    Rect dst;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
FillCut fill_cut(const Rect& dst, FillMode mode, float fill);

}  // namespace engine
