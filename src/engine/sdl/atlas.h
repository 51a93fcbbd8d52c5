#pragma once
// Atlas pages: textures that many sprite rasters share, so a frame of sprites, lines and plain
// rectangles draws with one texture and few SDL calls. Page 0 holds a white block (plain fills,
// tinted by the vertex colour) and a magenta one (the placeholder for unreadable sprites).
#include <vector>

#include <SDL.h>

#include "engine/render/atlas_packing.h"
#include "engine/sdl/quad_batch.h"

namespace engine::sdl {

class Atlas {
public:
    Atlas(SDL_Renderer* renderer, int page_size, int max_pages);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Whether a picture this large goes into pages at all (large ones get textures of their own).
    bool fits(int w, int h) const;
    // Copies the picture into a page; a region with a null texture when every page is full.
    TextureRegion add(SDL_Surface* picture);
    // Forgets every picture placed (the white and magenta blocks stay); regions handed out
    // before show whatever is placed next.
    void clear();

    const TextureRegion& white() const { return white_; }
    const TextureRegion& magenta() const { return magenta_; }

private:
    static constexpr int kBorder = 2;  // pixels of extruded edge around each picture
    struct Page {
        SDL_Texture* texture;
        ShelfPacker packer;
    };

    TextureRegion upload(Page& page, PagePlace at, const SDL_Surface& padded, int w, int h);
    TextureRegion add_solid(Uint32 argb);

    SDL_Renderer* renderer_;
    int page_size_;
    int max_pages_;
    std::vector<Page> pages_;
    TextureRegion white_, magenta_;
};

}  // namespace engine::sdl
