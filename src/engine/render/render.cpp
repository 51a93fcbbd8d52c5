/*
 * Converts between screen pixels and world units by one shared scale, measured from the screen's
 * centre with y flipped, so the two conversions undo each other.
 */
#include "engine/render/render.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {

float Camera::world_per_pixel() const {
    const float h = scene().screen_size().y;
    // Half height 11 on 880 pixels gives 0.025.
    return h > 0 ? 2.0f * half_height / h : 0.0f;
}

Vec2 Camera::screen_to_world(Vec2 pixel) const {
    const Vec2 screen = scene().screen_size();
    const Vec3 c = object().position();
    const float k = world_per_pixel();
    return {c.x + (pixel.x - screen.x * 0.5f) * k, c.y - (pixel.y - screen.y * 0.5f) * k};
}

Vec2 Camera::world_to_screen(Vec2 world) const {
    const Vec2 screen = scene().screen_size();
    const Vec3 c = object().position();
    const float k = world_per_pixel();
    // No scale, so nothing to divide by.
    if (k == 0) return {};
    return {(world.x - c.x) / k + screen.x * 0.5f, (c.y - world.y) / k + screen.y * 0.5f};
}

}  // namespace engine
