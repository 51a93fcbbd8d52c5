#pragma once
// A flight's path as its ghost replays it: the hero's world position every `every` frames of
// game time from the launch (frames in which time stands still, paused or frozen, are left out).
#include <vector>

#include "engine/base/math.h"

struct ghost_track {
    int every = 2;
    std::vector<engine::Vec2> points;

    // Where the hero was `frame` frames of game time after the launch: between the two points
    // around it, the last point once the track is over. Needs at least one point.
    engine::Vec2 at(int frame) const;
    // Every other point goes and the step doubles: a long flight in half the points.
    void halve();

    friend bool operator==(const ghost_track&, const ghost_track&) = default;
};
