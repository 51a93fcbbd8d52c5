/*
 * Chooses the width to rasterize a picture at: raster_need turns a drawn size into a width, and
 * pick_raster_width matches it to a cached raster or a raster_bucket step.
 */
#include "engine/render/raster_size.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSmallest = 16;

}  // namespace

float raster_need(Vec2 pixels, float aspect, float raster_scale, int max_width) {
    const float across = pixels.x * raster_scale, down = pixels.y * aspect * raster_scale;
    const float need = std::max(across, down);
    return need > 2.0f * static_cast<float>(max_width) ? std::min(across, down) : need;
}

int raster_bucket(float pixels, int max_width) {
    for (int step = 0;; ++step) {
        // Computed from the step, not the previous width, so rounding never adds up; four steps
        // double it.
        const int width = static_cast<int>(std::lround(kSmallest * std::exp2(step / 4.0)));
        if (width >= max_width) return max_width;
        if (width >= pixels) return width;
    }
}

int pick_raster_width(std::span<const int> cached, float need, int max_width) {
    // Capped so that a cached raster of max_width still serves a larger need.
    need = std::clamp(need, 1.0f, static_cast<float>(max_width));
    int best = 0;
    for (int width : cached)
        if (width >= need && width < 2 * need && (best == 0 || width < best)) best = width;
    return best ? best : raster_bucket(need, max_width);
}

}  // namespace engine
