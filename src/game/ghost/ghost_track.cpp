/*
 * Turns a frame number into a position by linear interpolation between stored points, and thins
 * those points.
 */
#include "game/ghost/ghost_track.h"

#include <cstddef>

engine::Vec2 ghost_track::at(int frame) const {
    if (frame <= 0) return points.front();
    // With every = 2 and frame 5, i is 2 and t is 0.5: halfway between points 2 and 3.
    const auto i = static_cast<std::size_t>(frame / every);
    if (i + 1 >= points.size()) return points.back();
    const float t = static_cast<float>(frame % every) / static_cast<float>(every);
    return points[i] + (points[i + 1] - points[i]) * t;
}

void ghost_track::halve() {
    std::vector<engine::Vec2> kept;
    kept.reserve(points.size() / 2 + 1);
    // Keeping the even indices keeps the launch point, and index times step still gives the frame:
    // point 4 at step 2 becomes point 2 at step 4, both frame 8.
    for (std::size_t i = 0; i < points.size(); i += 2) kept.push_back(points[i]);
    points = std::move(kept);
    every *= 2;
}
