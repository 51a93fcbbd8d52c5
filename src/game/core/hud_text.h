#pragma once
// How the HUD writes numbers.
#include <cstdint>
#include <optional>
#include <string>

// A camera coordinate in metres (half a world unit each), rounded to tenths with halves to the
// even tenth: 12.25 gives 12.2.
double metres_to_tenths(float camera_coordinate);
// The flight HUD's altitude and distance text: "12.2м", "12м" (no trailing zero).
std::string metres_text(float camera_coordinate);
// A gain of this flight in the HUD: "+5", or "-5" for a loss (never "+-5").
std::string gain_text(std::int32_t gain);
// The game over's whole metres: rounded to tenths first, then truncated toward zero. None for a
// coordinate that is not a number, infinite or too far out for a 64-bit count of metres.
std::optional<std::int64_t> whole_metres(float camera_coordinate);
