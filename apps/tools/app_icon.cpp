// Draws the web app's icon from the game's own sprites: the first picture fills the square
// (cut to it) over a sky colour, each later one is fitted inside, centred, with a margin.
// A maskable icon (--maskable) may be cut to any shape down to the circle of 80 % of its width
// around its centre: the later pictures fit inside that circle, and the background still fills the square.
// usage: app_icon [--maskable] SIZE OUT.png BACKGROUND.svg [PICTURE.svg...]
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kMargin = 0.12f;              // of the size, around each fitted picture
constexpr float kSafeDiameter = 0.8f;         // of the size: what every mask keeps of a maskable icon
constexpr Uint8 kSky[] = {0x9f, 0xd8, 0xf0};  // behind the background's open sky

SDL_Surface* load(const char* path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    SDL_Surface* picture = file ? IMG_LoadSizedSVG_RW(file, width, height) : nullptr;
    if (file) SDL_RWclose(file);
    if (!picture) std::fprintf(stderr, "app_icon: cannot draw %s: %s\n", path, IMG_GetError());
    return picture;
}

// The picture's width over its height, from a small drawing of it.
float aspect_of(const char* path) {
    SDL_Surface* probe = load(path, 64, 0);
    if (!probe) return 0;
    const float aspect = static_cast<float>(probe->w) / static_cast<float>(probe->h);
    SDL_FreeSurface(probe);
    return aspect;
}

// The size of a picture fitted in the icon: in the square within the margin, or with its
// corners inside the safe circle.
void fit(float aspect, int size, bool maskable, int& w, int& h) {
    if (maskable) {
        const float diagonal = size * kSafeDiameter;
        h = static_cast<int>(diagonal / std::sqrt(1 + aspect * aspect));
        w = static_cast<int>(h * aspect);
        return;
    }
    const float box = size * (1 - 2 * kMargin);
    w = aspect < 1 ? static_cast<int>(box * aspect) : static_cast<int>(box);
    h = aspect < 1 ? static_cast<int>(box) : static_cast<int>(box / aspect);
}

}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc > 1 && std::strcmp(argv[1], "--maskable") == 0;
    if (maskable) --argc, ++argv;
    if (argc < 4)
        return std::fprintf(stderr, "usage: app_icon [--maskable] SIZE OUT.png BACKGROUND.svg [PICTURE.svg...]\n"), 2;
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 4096) return std::fprintf(stderr, "app_icon: SIZE must be 16 to 4096\n"), 2;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return std::fprintf(stderr, "app_icon: %s\n", SDL_GetError()), 1;
    SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, kSky[0], kSky[1], kSky[2], 255));
    for (int k = 3; k < argc; ++k) {
        const float aspect = aspect_of(argv[k]);
        if (aspect <= 0) return 1;
        int w = 0, h = 0;
        if (k == 3) {
            // The background covers the square.
            w = aspect > 1 ? static_cast<int>(size * aspect) : size;
            h = aspect > 1 ? size : static_cast<int>(size / aspect);
        } else {
            fit(aspect, size, maskable, w, h);
        }
        SDL_Surface* picture = load(argv[k], w, h);
        if (!picture) return 1;
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_Rect at{(size - picture->w) / 2, (size - picture->h) / 2, picture->w, picture->h};
        SDL_BlitSurface(picture, nullptr, icon, &at);
        SDL_FreeSurface(picture);
    }
    const bool saved = IMG_SavePNG(icon, argv[2]) == 0;
    if (!saved) std::fprintf(stderr, "app_icon: cannot write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(icon);
    return saved ? 0 : 1;
}
