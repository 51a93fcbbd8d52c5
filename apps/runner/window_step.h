#pragma once
// A frame in a window: the window's events before it (the player's pointer and keys, the app
// going to the background and back, the back button, a close), the picture after it, and the
// display's pace between frames.
#include <string>
#include <utility>

#include "engine/sdl/sdl_backend.h"
#include "frame_step.h"
#include "frame_times.h"
#include "engine/scene/scene_driver.h"
#include "input_record.h"

class WindowStep : public FrameStep {
public:
    struct Parts {
        engine::sdl::SdlBackend& window;
        engine::Scene& scene;
        engine::SceneDriver& driver;
        FrameTimes& times;
        InputRecord& record;
    };
    // `editor`: the designers' editor gets the keys (editor_keys.h); `screenshot_file`: saved
    // at the end when not empty.
    WindowStep(const Parts& parts, bool editor, std::string screenshot_file)
        : parts_(parts), editor_(editor), screenshot_file_(std::move(screenshot_file)) {}

    bool take_input(engine::PointerInput& pointer, std::vector<engine::KeyEvent>& keys, InputOwner owner) override;
    void play() override { parts_.driver.frames(1); }
    bool after_frame() override;
    void pace() override;
    void finish() override;

private:
    Parts parts_;
    bool editor_;
    std::string screenshot_file_;
    bool prewarmed_ = false;
};
