#pragma once
// Vector sprites are rasterized at the width they are drawn, rounded up to a ladder of widths a
// quarter octave apart, so a zooming camera rasterizes again only every ~19% of zoom.
#include <span>

#include "engine/base/math.h"

namespace engine {

// The raster width a picture of `aspect` (width / height) needs to be sharp along both axes when
// drawn `pixels` large, at `raster_scale` of that. A picture stretched along one axis far past
// the largest raster is smeared along it whatever the raster: it is made sharp along the other
// axis only, not kept at the largest size for nothing.
float raster_need(Vec2 pixels, float aspect, float raster_scale, int max_width);

// The smallest ladder width (16, 19, 23, 27, 32, 38, ...) of at least `pixels`, at most `max_width`.
int raster_bucket(float pixels, int max_width);

// The width to draw with when `need` pixels are drawn: the smallest of the `cached` widths that
// is at least `need` and less than twice it (sharp, not wastefully large), else the bucket
// for `need`, which the caller then rasterizes.
int pick_raster_width(std::span<const int> cached, float need, int max_width);

}  // namespace engine
