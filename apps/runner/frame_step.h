#pragma once
// The part of a frame that depends on where the game runs: in a window (window_step.h) or
// headless (headless_step.h). The runner plays each frame as take_input, play and after_frame;
// between the frames of a loop of its own it calls pace, and finish once at the end.
#include <vector>

#include "engine/input/key_input.h"
#include "engine/scene/scene.h"

// Whose input a frame takes.
struct InputOwner {
    bool scripted = false;      // the script's, not the player's pointer and keys
    bool playing_back = false;  // a friend's flight plays back: the back button is not the watcher's
};

class FrameStep {
public:
    virtual ~FrameStep() = default;
    // Before the frame: the player's input into `pointer` and `keys` unless `owner` says the
    // input is not theirs. False when the run ends here (the window was closed).
    virtual bool take_input(engine::PointerInput& pointer, std::vector<engine::KeyEvent>& keys, InputOwner owner) = 0;
    // Plays the frame.
    virtual void play() = 0;
    // After the frame and its trace line; false when the run ends here.
    virtual bool after_frame() = 0;
    // Waits for the next frame's turn.
    virtual void pace() {}
    // After the last frame, before the run's files are written.
    virtual void finish() {}
};
