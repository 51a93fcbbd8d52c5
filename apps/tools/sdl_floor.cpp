// The floor under the game's window: the least a frame can cost on this display and driver. It
// opens a window as the game does and, each frame, clears it and presents one texture as large as
// the window, without pacing; its --frame-times file has the game's window format (the
// milliseconds from the start to the first frame shown, then each frame's), so a flight's frames
// can be set against it under the same X server. With --paced it waits for the next sixtieth of a
// second after each frame as the game's window does where presenting does not wait for the display
// (the wait left out of the frame times, as the game leaves it out): a frame after a sleep costs a
// driver more than one straight after another, so this is the floor a paced game stands on.
// usage: sdl_floor [--screen WxH] [--frames N] [--paced] --frame-times FILE
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "runner/frame_times.h"
#include "engine/scene/frame_pacer.h"

namespace {

bool whole(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0;
}

bool screen_size(std::string_view s, int& w, int& h) {
    const auto x = s.find('x');
    return x != std::string_view::npos && whole(s.substr(0, x), w) && whole(s.substr(x + 1), h);
}

int usage(const char* why) {
    std::fprintf(stderr, "sdl_floor: %s\nusage: sdl_floor [--screen WxH] [--frames N] [--paced] --frame-times FILE\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720, frames = 600;
    std::string times_file;
    bool paced = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--paced") {
            paced = true;
            continue;
        }
        if (i + 1 >= argc) return usage("an option without its value");
        const std::string_view value = argv[++i];
        if (arg == "--screen" && screen_size(value, width, height)) continue;
        if (arg == "--frames" && whole(value, frames)) continue;
        if (arg == "--frame-times" && !value.empty()) {
            times_file = value;
            continue;
        }
        return usage(("bad option " + std::string(arg) + " " + std::string(value)).c_str());
    }
    if (times_file.empty()) return usage("--frame-times FILE is needed");
    FrameTimes times;
    if (!times.open(times_file)) return usage(("cannot write " + times_file).c_str());

    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError()), 1;
    SDL_Window* window = SDL_CreateWindow("Flight floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError()), 1;
    // A picture with something in it, so no driver can take a shortcut for a flat colour.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                0xff000000u | static_cast<Uint32>((x * 255) / width) << 16 |
                static_cast<Uint32>((y * 255) / height) << 8 | 0x80u;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);

    const auto seconds = [] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    engine::FramePacer pacer(1.0 / 60.0, false);
    times.first_frame_began();
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(renderer, 125, 200, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        times.frame_shown();
        if (!paced) continue;
        const auto wait_start = FrameTimes::Clock::now();
        if (const double sleep = pacer.wait(seconds()); sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
        times.waited(FrameTimes::Clock::now() - wait_start);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return times.finish() ? 0 : 1;
}
