#pragma once
// What the backends draw: sprite drawers, two-point lines and the orthographic camera.
#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

// Draws a sprite at its object's world transform; smaller world z is nearer the camera.
class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
public:
    Sprite sprite = nullptr;
    Color color;
    bool flip_x = false;
    bool flip_y = false;
    bool visible = true;
};

// A straight band between two world points (slingshot bands, fuses).
class Line final : public ComponentOf<Line> {
public:
    Vec3 points[2];
    float width = 0.2f;  // world units
    Color color{60, 40, 30, 255};
    bool visible = true;
};

// The orthographic camera; the scene's main camera is the first one made.
class Camera final : public ComponentOf<Camera> {
public:
    float half_height = 11.0f;  // world units from the centre to the top edge
    Color background{120, 190, 255, 255};
    // Screen pixels (origin top left) to world coordinates on the camera's plane.
    Vec2 screen_to_world(Vec2 pixel) const;
    Vec2 world_to_screen(Vec2 world) const;
    // World units per screen pixel.
    float world_per_pixel() const;
};

}  // namespace engine
