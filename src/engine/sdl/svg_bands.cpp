#include "engine/sdl/svg_bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

// nanosvg's rasteriser as SDL_image 2.6.3 ships it wants SDL.h (SDLCALL) before it.
#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include "nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "nanosvgrast.h"

namespace engine::sdl {
namespace {

// Pixels a band: each band walks every shape of the picture again, so bands much smaller than
// this cost more in all than they save a frame. A 2048-px background takes 32 rows a band.
constexpr int kBandPixels = 64 * 1024;

}  // namespace

std::unique_ptr<SvgBands> SvgBands::start(std::string text, int width) {
    // As SDL_image's reader: pixels at 96 DPI, scaled to the width, the height rounded up.
    NSVGimage* image = nsvgParse(text.data(), "px", 96.0f);
    if (!image || image->width <= 0 || image->height <= 0 || width <= 0) {
        if (image) nsvgDelete(image);
        SDL_SetError("Couldn't parse SVG image");
        return nullptr;
    }
    const float scale = static_cast<float>(width) / image->width;
    NSVGrasterizer* rasterizer = nsvgCreateRasterizer();
    SDL_Surface* picture = rasterizer
                               ? SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::ceil(image->width * scale)),
                                                                static_cast<int>(std::ceil(image->height * scale)), 32,
                                                                SDL_PIXELFORMAT_RGBA32)
                               : nullptr;
    if (!picture) {
        if (rasterizer) nsvgDeleteRasterizer(rasterizer);
        else SDL_SetError("Couldn't create SVG rasterizer");
        nsvgDelete(image);
        return nullptr;
    }
    return std::unique_ptr<SvgBands>(new SvgBands(image, rasterizer, picture, scale));
}

SvgBands::SvgBands(NSVGimage* image, NSVGrasterizer* rasterizer, SDL_Surface* picture, float scale)
    : image_(image), rasterizer_(rasterizer), picture_(picture), scale_(scale),
      rows_(std::max(1, kBandPixels / picture->w)) {}

SvgBands::~SvgBands() {
    nsvgDeleteRasterizer(rasterizer_);
    nsvgDelete(image_);
    if (picture_) SDL_FreeSurface(picture_);
}

bool SvgBands::draw_band() {
    if (!picture_ || next_ >= picture_->h) return true;
    const int rows = std::min(rows_, picture_->h - next_);
    // The picture moved up by the rows drawn so far, into a destination as tall as the band.
    auto* first = static_cast<unsigned char*>(picture_->pixels) + static_cast<std::ptrdiff_t>(next_) * picture_->pitch;
    nsvgRasterize(rasterizer_, image_, 0, -static_cast<float>(next_), scale_, first, picture_->w, rows,
                  picture_->pitch);
    next_ += rows;
    return next_ >= picture_->h;
}

SDL_Surface* SvgBands::release() {
    if (!picture_ || next_ < picture_->h) return nullptr;
    return std::exchange(picture_, nullptr);
}

}  // namespace engine::sdl
