/*
 * Packs pictures into square textures shared by many of them. Each picture is first copied into a
 * larger surface whose border repeats its edge, then placed on the first page with room, and a new
 * page is made only when none has any. The caller gets texture coordinates of the picture without
 * its border. Failures come back as an empty region.
 */
#include "engine/sdl/atlas.h"

#include <memory>

#include "engine/sdl/surface_ptr.h"

namespace engine::sdl {

Atlas::Atlas(SDL_Renderer* renderer, int page_size, int max_pages)
    : renderer_(renderer), page_size_(page_size), max_pages_(max_pages) {
    // With no pages yet, placing the white block here creates page 0.
    clear();
}

Atlas::~Atlas() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

// The limit is half a page on each side, border included: a page of 1024 takes pictures up to 508
// by 508.
bool Atlas::fits(int w, int h) const { return w + 2 * kBorder <= page_size_ / 2 && h + 2 * kBorder <= page_size_ / 2; }

TextureRegion Atlas::add(SDL_Surface* picture) {
    const int w = picture->w, h = picture->h;
    SurfacePtr padded(
        SDL_CreateRGBSurfaceWithFormat(0, w + 2 * kBorder, h + 2 * kBorder, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!padded) return {};
    SDL_Rect inner{kBorder, kBorder, w, h};
    // Without blending the copy takes colour and alpha exactly as they are, instead of mixing them
    // into the blank surface. The mode stays set on the caller's surface.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(picture, nullptr, padded.get(), &inner);
    // The pitch is in bytes and a pixel here takes 4, so the division gives the row length in
    // pixels.
    extrude_border(static_cast<std::uint32_t*>(padded->pixels), padded->pitch / 4, w, h, kBorder);

    for (Page& page : pages_)
        if (auto at = page.packer.place(padded->w, padded->h)) return upload(page, *at, *padded, w, h);
    if (static_cast<int>(pages_.size()) >= max_pages_) return {};
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, page_size_, page_size_);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    pages_.push_back({texture, ShelfPacker(page_size_, page_size_)});
    if (auto at = pages_.back().packer.place(padded->w, padded->h)) return upload(pages_.back(), *at, *padded, w, h);
    return {};
}

TextureRegion Atlas::upload(Page& page, PagePlace at, const SDL_Surface& padded, int w, int h) {
    const SDL_Rect dst{at.x, at.y, padded.w, padded.h};
    if (SDL_UpdateTexture(page.texture, &dst, padded.pixels, padded.pitch) != 0) return {};
    // Turns pixels into fractions of the page: a picture 4 wide placed at x = 0 on a page of 1024
    // spans 2/1024 to 6/1024.
    const float k = 1.0f / static_cast<float>(page_size_);
    return {page.texture, (at.x + kBorder) * k, (at.y + kBorder) * k, (at.x + kBorder + w) * k,
            (at.y + kBorder + h) * k};
}

TextureRegion Atlas::add_solid(Uint32 argb) {
    constexpr int kSide = 4;
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) return {};
    SDL_FillRect(block.get(), nullptr, argb);
    // Its extruded border is the same colour, so filtering anywhere in it gives that colour.
    return add(block.get());
}

void Atlas::clear() {
    // The textures are kept and only their space is given back. That frees the two blocks' places
    // as well, so they are placed again before any other picture can take the room.
    for (Page& p : pages_) p.packer.clear();
    white_ = add_solid(0xFFFFFFFF);
    magenta_ = add_solid(0xFFFF00FF);
}

}  // namespace engine::sdl
