#pragma once
// Scene behaviours that only dress the view: the backdrop's parallax and the sky that turns
// into space with altitude.
#include "engine/object.h"

namespace content {

// Keeps the backdrop root at half the camera's x, so the hills drift slower than the ground.
class BackdropParallax : public engine::ComponentOf<BackdropParallax> {
public:
    float factor = 0.5f;
    void update() override;
};

// Darkens the sky and brings out the stars of the space grid as the camera climbs.
class SpaceFade : public engine::ComponentOf<SpaceFade> {
public:
    float space_from = 120, space_full = 700;  // camera altitudes, world units
    engine::Color sky{125, 200, 255, 255}, space{8, 10, 36, 255};
    float stars_from = 0.45f;  // how far the sky has darkened before the stars begin to show
    void update() override;

private:
    int shown_alpha_ = -1;  // the stars' alpha last given to the tiles; -1 before the first frame
};

}  // namespace content
