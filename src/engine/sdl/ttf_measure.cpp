#include "engine/sdl/ttf_measure.h"

#include <algorithm>
#include <string>

#include <SDL_ttf.h>

#include "engine/base/log.h"

namespace engine::sdl {

std::shared_ptr<TtfMeasure> TtfMeasure::open() {
    if (TTF_Init() != 0) {
        log_error(std::string("text: cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<TtfMeasure> measure(new TtfMeasure);
    // Found now or never: without it the estimate measures instead.
    constexpr int kAnySize = 32;
    if (!measure->fonts_->at(kAnySize)) return nullptr;
    return measure;
}

TtfMeasure::~TtfMeasure() {
    fonts_.reset();  // before the library they belong to
    TTF_Quit();
}

// As the text cache draws: each run on its own, side by side, lines a line skip apart.
Vec2 TtfMeasure::size(const std::vector<TextRun>& runs, int pixel_size) {
    TTF_Font* font = fonts_->at(pixel_size);
    if (!font) return {};
    const std::vector<TextLine> lines = split_lines(runs);
    int widest = 0;
    for (const TextLine& line : lines) {
        int x = 0;
        for (const TextRun& run : line) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) x += w;
        }
        widest = std::max(widest, x);
    }
    if (widest == 0) return {};
    const int height = static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace engine::sdl
