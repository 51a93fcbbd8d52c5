#pragma once
// Something outside the scene that may cover the whole screen for a while, as a full-screen
// advert does. The scene asks it at the start of every frame, on the main thread; while it
// covers, game time stands still (frames go on, as with a time scale of 0) and the pointer is
// its own, not the scene's.
#include <cstdint>

#include "engine/base/math.h"

namespace engine {

struct PointerInput;

struct CoverFrame {
    std::uint64_t frame = 0;  // the scene's frame counter
    float real_seconds = 0;   // real seconds of this frame
    Vec2 screen_size;         // pixels
    const PointerInput* pointer = nullptr;
};

class ScreenCover {
public:
    virtual ~ScreenCover() = default;
    // Whether it covers the screen in this frame.
    virtual bool frame(const CoverFrame& f) = 0;
};

}  // namespace engine
