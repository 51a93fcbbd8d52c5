#include "engine/sdl/text_cache.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/text_layout.h"

namespace engine::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    for (auto& [text, entry] : entries_)
        if (entry.label.texture) SDL_DestroyTexture(entry.label.texture);
    for (auto& [key, l] : lines_)
        if (l.label.texture) SDL_DestroyTexture(l.label.texture);
}

const LabelTexture& TextCache::get(const Text& text, int pixel_size) {
    Entry& e = entries_[&text];
    const bool same_owner = e.owner.get() == &text;
    // Alpha is applied when drawing (see ui_draw.cpp), so fading a label does not redraw it.
    const Color rgb{text.color.r, text.color.g, text.color.b, 255};
    if (same_owner && e.version == text.version() && e.pixel_size == pixel_size && e.color == rgb &&
        e.align == text.align)
        return e.label;
    if (e.label.texture) SDL_DestroyTexture(e.label.texture);
    e = Entry{&text, text.version(), pixel_size, rgb, text.align, {}};
    draw(text.runs(), text.color, text.align, pixel_size, e.label);
    return e.label;
}

const LabelTexture& TextCache::line(const std::string& text, Color color, int pixel_size) {
    const std::string key = std::to_string(pixel_size) + " " + std::to_string(color.r) + "," + std::to_string(color.g) +
                            "," + std::to_string(color.b) + " " + text;
    auto [it, made] = lines_.try_emplace(key);
    it->second.drawn = true;
    if (made)
        draw({TextRun{text, color, false}}, {color.r, color.g, color.b, 255}, TextAlign::centre, pixel_size,
             it->second.label);
    return it->second.label;
}

void TextCache::sweep() {
    std::erase_if(entries_, [](auto& item) {
        auto& [text, entry] = item;
        if (entry.owner.get() == text) return false;
        if (entry.label.texture) SDL_DestroyTexture(entry.label.texture);
        return true;
    });
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (std::exchange(it->second.drawn, false)) {
            ++it;
            continue;
        }
        if (it->second.label.texture) SDL_DestroyTexture(it->second.label.texture);
        it = lines_.erase(it);
    }
}

void TextCache::draw(const std::vector<TextRun>& runs, Color color, TextAlign align, int pixel_size,
                     LabelTexture& out) {
    TTF_Font* font = fonts_.at(pixel_size);
    if (!font) return;

    // Each run is drawn in its colour, then the pieces are copied side by side into one picture.
    struct Piece {
        SurfacePtr surface;
        std::size_t line;
        int x;
    };
    std::vector<Piece> pieces;
    const std::vector<TextLine> lines = split_lines(runs);
    const int line_skip = TTF_FontLineSkip(font);
    std::vector<int> line_widths;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = 0;
        for (const TextRun& run : lines[i]) {
            const Color c = run.coloured ? run.color : color;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
            if (!s) continue;
            pieces.push_back({SurfacePtr(s, &SDL_FreeSurface), i, x});
            x += s->w;
        }
        line_widths.push_back(x);
    }
    if (pieces.empty()) return;
    const int width = *std::max_element(line_widths.begin(), line_widths.end());
    const int height = static_cast<int>(lines.size() - 1) * line_skip + TTF_FontHeight(font);
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    if (!canvas) return;
    for (Piece& p : pieces) {
        const int left = static_cast<int>(
            aligned_left(0, static_cast<float>(width), static_cast<float>(line_widths[p.line]), align));
        SDL_Rect dst{left + p.x, static_cast<int>(p.line) * line_skip, p.surface->w, p.surface->h};
        // The pieces never overlap: copy their pixels as they are, alpha included.
        SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.surface.get(), nullptr, canvas.get(), &dst);
    }
    out.texture = SDL_CreateTextureFromSurface(renderer_, canvas.get());
    if (!out.texture) return;
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    out.width = width;
    out.height = height;
}

}  // namespace engine::sdl
