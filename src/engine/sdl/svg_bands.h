#pragma once
// An SVG picture drawn a band of rows at a time. Without threads a large picture drawn in one go
// holds the page for longer than several frames; drawn in bands, a frame's share of picture work
// takes a band. The file is parsed once, at the start; the picture comes out as SDL_image's SVG
// reader makes it (the same size and pixel layout).
#include <memory>
#include <string>

#include <SDL.h>

struct NSVGimage;
struct NSVGrasterizer;

namespace engine::sdl {

class SvgBands {
public:
    // `text`: the file's contents. Null (the reason in SDL_GetError()) when it is no picture of
    // some size or the picture can't be held.
    static std::unique_ptr<SvgBands> start(std::string text, int width);
    ~SvgBands();
    SvgBands(const SvgBands&) = delete;
    SvgBands& operator=(const SvgBands&) = delete;

    // Draws the next band; true once the whole picture is drawn.
    bool draw_band();
    // The picture once it is whole (else null); the caller frees it.
    SDL_Surface* release();

private:
    SvgBands(NSVGimage* image, NSVGrasterizer* rasterizer, SDL_Surface* picture, float scale);

    NSVGimage* image_;
    NSVGrasterizer* rasterizer_;
    SDL_Surface* picture_;
    float scale_;
    int rows_;      // in a band
    int next_ = 0;  // the first row not drawn
};

}  // namespace engine::sdl
