#pragma once
// Scene behaviours that only dress the view: the backdrop's parallax and the sky that turns
// into space with altitude.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"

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

// Clouds between the houses and space, in three layers that drift at their own pace behind the
// hills, so the climb and the speed read against the sky. Each layer is a grid of cells, each
// cell holding one cloud or none as a hash of the cell decides; a fixed pool of cloud objects
// shows the cells in view, so the scene does not grow with the distance flown, and the game's
// random numbers are left alone.
class SkyClouds : public engine::ComponentOf<SkyClouds> {
public:
    std::vector<engine::Sprite> pictures;  // scene: the cloud shapes
    float lowest = 18, fade_in = 40;       // world altitudes: no clouds below, all above fade_in
    float fade_from = 380, highest = 640;  // thinning out into space
    void start() override;
    void update() override;

private:
    std::vector<engine::ObjRef> pool_;
};

}  // namespace content
