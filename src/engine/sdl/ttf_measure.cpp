#include "engine/sdl/ttf_measure.h"

#include <algorithm>
#include <string>

#include <SDL_ttf.h>

#include "engine/log.h"

namespace engine::sdl {

std::shared_ptr<TtfMeasure> TtfMeasure::open() {
    if (TTF_Init() != 0) {
        log_error(std::string("text: cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(FLIGHT_FONT, 32);
    if (!font) {
        log_error(std::string("text: cannot open the font " FLIGHT_FONT ": ") + TTF_GetError());
        TTF_Quit();
        return nullptr;
    }
    // Kerning's pairs come from the shaper on one build and from FreeType on another (the web's
    // has no HarfBuzz): without them every build measures the same widths.
    TTF_SetFontKerning(font, 0);
    return std::shared_ptr<TtfMeasure>(new TtfMeasure(font));
}

TtfMeasure::~TtfMeasure() {
    TTF_CloseFont(font_);
    TTF_Quit();
}

// As the text cache draws: each run on its own, side by side, lines a line skip apart.
Vec2 TtfMeasure::size(const std::vector<TextRun>& runs, int pixel_size) {
    TTF_SetFontSize(font_, pixel_size);
    const std::vector<TextLine> lines = split_lines(runs);
    int widest = 0;
    for (const TextLine& line : lines) {
        int x = 0;
        for (const TextRun& run : line) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font_, run.text.c_str(), &w, &h) == 0) x += w;
        }
        widest = std::max(widest, x);
    }
    if (widest == 0) return {};
    const int height = static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font_) + TTF_FontHeight(font_);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace engine::sdl
