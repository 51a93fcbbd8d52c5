#pragma once
// The play backend: an SDL2 window that shows the scene and turns mouse and touch into the
// scene's pointer, and keys and game controllers (plugged in or out at any time) into key events. The only engine part
// that includes SDL; game code never sees it.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace engine::sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title;             // the app's name as the window shows it
    bool hidden = false;           // benchmarks draw without showing the window
    std::string raster_cache_dir;  // where sprite rasters are kept between runs; empty: nowhere
};

// What happened since the last poll.
struct Events {
    PointerInput pointer;
    Vec2 screen_size;         // the window's drawable size in pixels
    bool quit = false;        // the window was closed
    bool back = false;        // the phone's back button
    bool background = false;  // the app is about to go to the background, or the window is minimized
    bool foreground = false;  // back from the background
    // Characters typed, as code points, in order; Backspace comes as 8 and Enter as 13.
    std::vector<int> typed;
    // Letters pressed with Ctrl (or Cmd), lower case: 'z', 's', ...
    std::vector<char> shortcuts;
    // Keys (Escape among them) and game controller buttons pressed and let go, in order; a
    // held key's repeats are left out.
    std::vector<KeyEvent> keys;
};

class SdlBackend {
public:
    SdlBackend(const WindowOptions& options, SpriteLibrary& sprites);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool ok() const;  // the window and renderer exist
    const std::string& error() const;

    Events poll();
    // Draws world sprites and lines (far to near, off-screen ones skipped) then the UI, and
    // shows the frame.
    void render(const Scene& scene);
    // Gets the pictures of the scene's templates ready over the next frames, a few milliseconds
    // of each, so none stalls a frame when it first shows.
    void prewarm(const Scene& scene);
    // Waits so that frames come at a steady 60 per second.
    void pace();
    // Draws the scene last rendered once more and saves it as a PNG; that scene must still exist.
    bool save_screenshot(const std::string& png_path);

    // SDL's persistent data folder of the app `app` of `organisation` (created if missing);
    // empty on failure.
    static std::string pref_path(const std::string& organisation, const std::string& app);
    // Routes the engine log to SDL_Log (logcat on phones).
    static void route_log();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
