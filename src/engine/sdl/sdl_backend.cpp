#include "engine/sdl/sdl_backend.h"

#include <algorithm>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/base/log.h"
#include "engine/scene/frame_pacer.h"
#include "engine/sdl/input.h"
#include "engine/sdl/painter.h"

namespace engine::sdl {
namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int kLargestRaster = 4096;
#if defined(__GLIBC__)
constexpr int kOwnMappingBytes = 256 << 10;
#endif

double seconds_now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

struct SdlBackend::Impl {
    std::string error;
    bool sdl_up = false;
    bool ttf_up = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::optional<Painter> painter;
    Input input;
    FramePacer pacer{kFramePeriod, false};
    const Scene* last_scene = nullptr;

    void open(const WindowOptions& options, const SpriteLibrary& sprites);
    void fail(const std::string& what) {
        error = what + ": " + SDL_GetError();
        log_error("display: " + error);
    }
    ~Impl() {
        painter.reset();  // its textures and font go before the renderer and SDL_ttf
        input.close_controllers();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttf_up) TTF_Quit();
        IMG_Quit();
        if (sdl_up) SDL_Quit();
    }
};

void SdlBackend::Impl::open(const WindowOptions& options, const SpriteLibrary& sprites) {
#if defined(__GLIBC__)
    // Pictures and textures come and go by megabytes, from two threads. Past a fixed size each
    // gets memory of its own that goes back to the system when freed: glibc's sliding threshold
    // would otherwise keep them in its heaps, where freed megabytes stay resident.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    // Touch reaches us as finger events only, not again as a made-up mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The phone's back button arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL_Init");
    sdl_up = true;
    // Controllers are welcome but not needed: without them the game plays on mouse, touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log_error(std::string("input: no game controllers: ") + SDL_GetError());
    if (TTF_Init() != 0) return fail("TTF_Init");
    ttf_up = true;
    IMG_Init(IMG_INIT_PNG);

    const Uint32 window_flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, window_flags);
    if (!window) return fail("SDL_CreateWindow");

    // A hidden window is a benchmark: vsync would measure the display, not the drawing.
    const Uint32 vsync = options.hidden ? 0 : SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail("SDL_CreateRenderer");

    // Lines and plain UI rectangles are drawn untextured and may be see-through.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const int max_width =
        info.max_texture_width > 0 ? std::min(info.max_texture_width, kLargestRaster) : kLargestRaster;
    const bool has_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    pacer = FramePacer(kFramePeriod, has_vsync);
    painter.emplace(renderer, sprites, max_width, options.raster_cache_dir);
    log_info(std::string("display: ") + info.name + " renderer" + (has_vsync ? ", vsync" : ""));
}

SdlBackend::SdlBackend(const WindowOptions& options, SpriteLibrary& sprites) : impl_(std::make_unique<Impl>()) {
    impl_->open(options, sprites);
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::ok() const { return impl_->renderer != nullptr; }
const std::string& SdlBackend::error() const { return impl_->error; }

Events SdlBackend::poll() {
    if (!ok()) {
        Events closed;
        closed.quit = true;
        return closed;
    }
    return impl_->input.poll(impl_->window, impl_->renderer);
}

void SdlBackend::render(const Scene& scene) {
    if (!ok()) return;
    impl_->painter->paint(scene);
    impl_->last_scene = &scene;
    SDL_RenderPresent(impl_->renderer);
}

void SdlBackend::prewarm(const Scene& scene) {
    if (impl_->painter) impl_->painter->prewarm(scene);
}

void SdlBackend::pace() {
    if (!ok()) return;
    const double sleep = impl_->pacer.wait(seconds_now());
    if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
}

bool SdlBackend::save_screenshot(const std::string& png_path) {
    if (!ok() || !impl_->last_scene) return false;
    // What was presented is gone from the back buffer on most drivers: draw the frame again.
    impl_->painter->paint(*impl_->last_scene);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved =
        shot &&
        SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, png_path.c_str()) == 0;
    if (!saved) log_error("display: cannot save a screenshot to " + png_path + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

std::string SdlBackend::pref_path(const std::string& organisation, const std::string& app) {
    char* raw = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!raw) return {};
    std::string path = raw;
    SDL_free(raw);
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

void SdlBackend::route_log() {
    set_log_sink([](LogLevel level, std::string_view text) {
        const int n = static_cast<int>(text.size());
        if (level == LogLevel::error) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", n, text.data());
        else if (level == LogLevel::warning) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%.*s", n, text.data());
        else SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", n, text.data());
    });
}

}  // namespace engine::sdl
