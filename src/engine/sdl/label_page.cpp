#include "engine/sdl/label_page.h"

#include <vector>

namespace engine::sdl {

LabelPage::~LabelPage() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool LabelPage::fits(int w, int h) { return w + kGap <= kSide && h + kGap <= kSide / 4; }

std::optional<TextureRegion> LabelPage::add(SDL_Surface& picture) {
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        if (!texture_) return std::nullopt;
            // Clear to start with: a gap between two pictures must show nothing. WebGL makes a new
            // texture clear itself, and a page's first frame would spend 4 MB of upload on it.
#if !defined(__EMSCRIPTEN__)
        const std::vector<Uint32> clear(static_cast<std::size_t>(kSide) * kSide, 0);
        SDL_UpdateTexture(texture_, nullptr, clear.data(), kSide * 4);
#endif
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        // Labels are drawn at their own size on whole pixels, as their own textures were.
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    const auto at = packer_.place(picture.w + kGap, picture.h + kGap);
    if (!at) return std::nullopt;
    const SDL_Rect dst{at->x, at->y, picture.w, picture.h};
    if (SDL_LockSurface(&picture) != 0) return std::nullopt;
    const int failed = SDL_UpdateTexture(texture_, &dst, picture.pixels, picture.pitch);
    SDL_UnlockSurface(&picture);
    if (failed) return std::nullopt;
    const float k = 1.0f / static_cast<float>(kSide);
    return TextureRegion{texture_, static_cast<float>(at->x) * k, static_cast<float>(at->y) * k,
                         static_cast<float>(at->x + picture.w) * k, static_cast<float>(at->y + picture.h) * k};
}

}  // namespace engine::sdl
