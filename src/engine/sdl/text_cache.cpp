/*
 * Renders text with SDL_ttf and hands out references to the cached results. A miss in get or line
 * goes to draw, which joins the runs into one surface, and then to place, which puts it in the
 * shared page or, failing that, in a texture of its own. Adding one label can repack the page and
 * so change the regions of others in both maps: a region copied out earlier may then be stale.
 */
#include "engine/sdl/text_cache.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/ui/text_layout.h"

namespace engine::sdl {
TextCache::TextCache(SDL_Renderer* renderer, std::function<void()> before_page_clear)
    : renderer_(renderer), before_page_clear_(std::move(before_page_clear)), page_(renderer) {}

TextCache::~TextCache() {
    for (auto& [text, entry] : entries_) release(entry.label);
    for (auto& [key, l] : lines_) release(l.label);
}

// Kept surfaces free themselves, and space in the page is won back only by a repack. The pointer
// is not cleared here, so the caller must drop or overwrite the label at once, or its texture
// would be destroyed twice.
void TextCache::release(const LabelTexture& label) {
    if (label.own) SDL_DestroyTexture(label.own);
}

const LabelTexture& TextCache::get(const Text& text, int pixel_size) {
    Entry& e = entries_[&text];
    // A new component can sit at a destroyed one's address, so a matching key alone does not prove
    // the entry is its own.
    const bool same_owner = e.owner.get() == &text;
    // Alpha is applied when drawing (see ui_draw.cpp), so fading a label does not redraw it.
    const Color rgb{text.color.r, text.color.g, text.color.b, 255};
    if (same_owner && e.version == text.version() && e.pixel_size == pixel_size && e.color == rgb &&
        e.align == text.align)
        return e.label;
    release(e.label);
    // The label starts out empty: if drawing fails it has no texture, and a repack during draw
    // passes over it.
    e = Entry{&text, text.version(), pixel_size, rgb, text.align, {}};
    draw(text.runs(), text.color, text.align, pixel_size, e.label);
    return e.label;
}

const LabelTexture& TextCache::line(const std::string& text, Color color, int pixel_size) {
    // The text comes last, so spaces or digits in it cannot blur the fields: "24 255,0,0 Hi".
    // Alpha is left out, as the picture is made opaque.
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
        release(entry.label);
        return true;
    });
    for (auto it = lines_.begin(); it != lines_.end();) {
        // Clears the mark while reading it: a line drawn since the last sweep survives this one,
        // but goes at the next unless line is called for it again.
        if (std::exchange(it->second.drawn, false)) {
            ++it;
            continue;
        }
        release(it->second.label);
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
            // A run that gives no surface takes no width; the next starts at the same x.
            if (!s) continue;
            pieces.push_back({SurfacePtr(s), i, x});
            x += s->w;
        }
        line_widths.push_back(x);
    }
    // Past here there is at least one line, which max_element and lines.size() - 1 below rely on.
    if (pieces.empty()) return;
    const int width = *std::max_element(line_widths.begin(), line_widths.end());
    // The last line counts its full font height, the others the line skip: three lines with skip
    // 28 and height 30 make 2 * 28 + 30 = 86.
    const int height = static_cast<int>(lines.size() - 1) * line_skip + TTF_FontHeight(font);
    // A label of one run (the numbers that change each frame) is its run's picture as it is.
    if (pieces.size() == 1 && pieces[0].surface->w == width && pieces[0].surface->h == height)
        return place(std::move(pieces[0].surface), out);
    // A new surface is zeroed, so whatever no piece covers stays transparent.
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) return;
    for (Piece& p : pieces) {
        const int left = static_cast<int>(
            aligned_left(0, static_cast<float>(width), static_cast<float>(line_widths[p.line]), align));
        SDL_Rect dst{left + p.x, static_cast<int>(p.line) * line_skip, p.surface->w, p.surface->h};
        // The pieces never overlap: copy their pixels as they are, alpha included.
        SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.surface.get(), nullptr, canvas.get(), &dst);
    }
    place(std::move(canvas), out);
}

void TextCache::place(SurfacePtr picture, LabelTexture& out) {
    if (LabelPage::fits(picture->w, picture->h)) {
        std::optional<TextureRegion> region = page_.add(*picture);
        if (!region) {
            // The new label's kept is still null, so the repack does not add it too; it is tried
            // once more after the old ones.
            pack_afresh();
            region = page_.add(*picture);
        }
        if (region) {
            out.picture = *region;
            out.width = picture->w;
            out.height = picture->h;
            // Moved last, since the size is read from the picture above.
            out.kept = std::move(picture);
            return;
        }
    }
    give_own(*picture, out);
}

void TextCache::give_own(SDL_Surface& picture, LabelTexture& out) {
    out.kept.reset();
    out.picture = {};
    out.own = SDL_CreateTextureFromSurface(renderer_, &picture);
    if (!out.own) return;
    SDL_SetTextureBlendMode(out.own, SDL_BLENDMODE_BLEND);
    out.picture = TextureRegion{out.own};
    out.width = picture.w;
    out.height = picture.h;
}

void TextCache::pack_afresh() {
    if (before_page_clear_) before_page_clear_();
    page_.clear();
    auto put_back = [this](LabelTexture& label) {
        // Labels with their own texture, or with nothing drawn, do not depend on the page.
        if (!label.kept) return;
        if (std::optional<TextureRegion> region = page_.add(*label.kept)) label.picture = *region;
        else {
            // More labels than the page holds: this one gets a texture of its own.
            const SurfacePtr picture = std::move(label.kept);
            // The surface was moved out of the label first because give_own resets kept, which
            // would free the picture being read.
            give_own(*picture, label);
        }
    };
    for (auto& [text, entry] : entries_) put_back(entry.label);
    for (auto& [key, l] : lines_) put_back(l.label);
}

}  // namespace engine::sdl
