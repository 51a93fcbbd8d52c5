#include "engine/sdl/font_sizes.h"

#include <string>

#include <SDL_ttf.h>

#include "engine/base/log.h"
#include "engine/files/durable_file.h"

namespace engine::sdl {
namespace {

// A resized window brings a new set of sizes: past this many the old ones are let go.
constexpr std::size_t kMostSizes = 24;
constexpr std::uintmax_t kLongestFont = 32u << 20;

}  // namespace

FontSizes::~FontSizes() { close_all(); }

void FontSizes::close_all() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontSizes::at(int pixel_size) {
    if (const auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    if (failed_) return nullptr;
    if (file_.empty()) {
        file_read read = read_whole_file(FLIGHT_FONT, kLongestFont);
        file_ = std::move(read.text);
        if (read.what != file_read::outcome::read || file_.empty()) {
            log_error("text: cannot read the font " FLIGHT_FONT + (read.why.empty() ? "" : ": " + read.why));
            failed_ = true;
            return nullptr;
        }
    }
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size())), 1, pixel_size);
    if (!font) {
        log_error(std::string("text: cannot open the font " FLIGHT_FONT ": ") + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    // Kerning's pairs come from the shaper on one build and from FreeType on another (the web's
    // has no HarfBuzz): without them every build measures and draws the same widths.
    TTF_SetFontKerning(font, 0);
    if (fonts_.size() >= kMostSizes) close_all();
    fonts_.emplace(pixel_size, font);
    return font;
}

}  // namespace engine::sdl
