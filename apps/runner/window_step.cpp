/*
 * The window's share of a frame: events become input before the scene plays, the picture is drawn
 * after it, and the wait for the display is timed apart.
 */
#include "window_step.h"

#include "editor_keys.h"
#include "engine/base/log.h"

bool WindowStep::take_input(engine::PointerInput& pointer, std::vector<engine::KeyEvent>& keys, InputOwner owner) {
    const engine::sdl::Events ev = parts_.window.poll();
    // During a friend's flight the runner sets that flight's size over this one afterwards.
    parts_.scene.set_screen_size(ev.screen_size);
    const bool players = !owner.scripted;
    // A script's pointer is left alone, so what it holds stays held between its actions.
    if (players) pointer = ev.pointer;
    if (players && !editor_)
        for (const engine::KeyEvent& k : ev.keys) {
            keys.push_back(k);
            parts_.record.key(parts_.scene.time().frame, k);
        }
    const engine::SceneDriver& driver = parts_.driver;
    if (ev.background) driver.call("app_background", 0);
    if (ev.foreground) driver.call("app_foreground", 0);
    if (editor_) {
        send_editor_keys(ev, driver);
        return true;
    }
    // A friend's flight paused where the friend paused it, and nowhere else.
    if (ev.back && !owner.playing_back) driver.call("app_back", 0);
    if (!ev.quit) return true;
    // Returning false ends the run with this frame unplayed, so the scene must hear of the close
    // here.
    driver.call("app_close", 0);
    return false;
}

bool WindowStep::after_frame() {
    parts_.window.render(parts_.scene);
    parts_.times.frame_shown();
    // After the first picture is on screen: the title shows while the rest gets ready.
    if (!prewarmed_) parts_.window.prewarm(parts_.scene);
    prewarmed_ = true;
    return true;
}

void WindowStep::pace() {
    const auto wait_start = FrameTimes::Clock::now();
    parts_.window.pace();
    parts_.times.waited(FrameTimes::Clock::now() - wait_start);
}

// A failed screenshot is only logged; the exit status does not change.
void WindowStep::finish() {
    if (!screenshot_file_.empty() && !parts_.window.save_screenshot(screenshot_file_))
        engine::log_error("cannot save the screenshot " + screenshot_file_);
}
