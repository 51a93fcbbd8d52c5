#include "game/core/hud_text.h"

#include <cmath>

#include "engine/base/portable.h"

double metres_to_tenths(float camera_coordinate) {
    const float metres = camera_coordinate * 0.5f;
    return std::nearbyint(static_cast<double>(metres) * 10.0) / 10.0;  // ties to even
}

std::string metres_text(float camera_coordinate) {
    double v = metres_to_tenths(camera_coordinate);
    if (v == 0) v = 0;  // no "-0м"
    // Fixed notation: the shortest form alone would print 100000 as "1e+05".
    char buf[64];
    auto [end, ec] = engine::portable::to_chars_fixed(buf, buf + sizeof buf, v);
    return std::string(buf, end) + "м";
}

std::string gain_text(std::int32_t gain) { return (gain < 0 ? "" : "+") + std::to_string(gain); }

std::optional<std::int64_t> whole_metres(float camera_coordinate) {
    const double metres = std::trunc(metres_to_tenths(camera_coordinate));
    // 2^63 is exact as a double; NaN fails both comparisons.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(metres >= -kLimit && metres < kLimit)) return std::nullopt;
    return static_cast<std::int64_t>(metres);
}
