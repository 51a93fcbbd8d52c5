// Checks that a screenshot shows a drawn scene: it loads and holds a spread of colours.
// usage: png_check FILE.png  (exit 0 when the picture is not blank)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <set>

int main(int argc, char** argv) {
    if (argc != 2) return std::fprintf(stderr, "usage: png_check FILE.png\n"), 2;
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) return std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], IMG_GetError()), 1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; y += 4)
        for (int x = 0; x < s->w; x += 4) {
            const Uint8* p = pixels + y * s->pitch + x * 4;
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    std::printf("png_check: %s is %dx%d with %zu colours\n", argv[1], s->w, s->h, colours.size());
    const bool drawn = s->w > 0 && colours.size() >= 16;
    SDL_FreeSurface(s);
    if (!drawn) std::fprintf(stderr, "png_check: the picture looks blank\n");
    return drawn ? 0 : 1;
}
