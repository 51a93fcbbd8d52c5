#pragma once
// One texture that the labels' pictures share, so a screen of labels draws without a change of
// texture between them. Pictures are only added; when it is full it starts again empty.
#include <optional>

#include <SDL.h>

#include "engine/render/atlas_packing.h"
#include "engine/sdl/quad_batch.h"

namespace engine::sdl {

class LabelPage {
public:
    explicit LabelPage(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~LabelPage();
    LabelPage(const LabelPage&) = delete;
    LabelPage& operator=(const LabelPage&) = delete;

    // Whether a picture this large goes into the page at all (else it gets a texture of its own).
    static bool fits(int w, int h);
    // Copies the picture into the page; nothing when the page is full (or cannot be made).
    std::optional<TextureRegion> add(SDL_Surface& picture);
    // Forgets every picture placed: regions handed out before show whatever is placed next.
    void clear() { packer_.clear(); }

private:
    static constexpr int kSide = 1024;
    static constexpr int kGap = 1;  // clear pixels between pictures

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    ShelfPacker packer_{kSide, kSide};
};

}  // namespace engine::sdl
