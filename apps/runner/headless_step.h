#pragma once
// A headless frame: no input but the script's, as fast as it goes, its CPU time measured; a stop
// signal ends the run after the frame.
#include "engine/scene/scene_driver.h"
#include "frame_step.h"
#include "frame_times.h"

class HeadlessStep : public FrameStep {
public:
    HeadlessStep(engine::SceneDriver& driver, FrameTimes& times) : driver_(driver), times_(times) {}

    bool take_input(engine::PointerInput&, std::vector<engine::KeyEvent>&, InputOwner) override { return true; }
    void play() override;
    bool after_frame() override;

private:
    engine::SceneDriver& driver_;
    FrameTimes& times_;
};
