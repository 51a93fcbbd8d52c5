#pragma once
// Label pictures: a Text component's runs drawn in DejaVu Sans, redrawn only when its text,
// colour, alignment or pixel size changes; entries of destroyed components are dropped. They
// share one texture (a label too large for it has its own), which is packed afresh when full.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/scene/handle.h"
#include "engine/sdl/font_sizes.h"
#include "engine/sdl/label_page.h"
#include "engine/sdl/surface_ptr.h"
#include "engine/ui/ui.h"

namespace engine::sdl {

struct LabelTexture {
    TextureRegion picture;  // its texture is null when there is nothing to draw
    int width = 0, height = 0;
    SDL_Texture* own = nullptr;  // a label too large for the shared page
    SurfacePtr kept;             // one in the page, to pack it again
};

class TextCache {
public:
    // `before_page_clear` runs when the shared page is full and about to be packed afresh:
    // whatever was collected for drawing from it must be drawn first.
    TextCache(SDL_Renderer* renderer, std::function<void()> before_page_clear);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const LabelTexture& get(const Text& text, int pixel_size);
    // A line of text of no label's (the advert screen draws these), kept while drawn each frame.
    const LabelTexture& line(const std::string& text, Color color, int pixel_size);
    // Once a frame: forgets labels whose component is gone and lines not drawn since the last sweep.
    void sweep();

private:
    struct Entry {
        Ref<const Text> owner;
        std::uint64_t version = 0;
        int pixel_size = 0;
        Color color;
        TextAlign align = TextAlign::centre;
        LabelTexture label;
    };

    struct Line {
        LabelTexture label;
        bool drawn = true;
    };

    void draw(const std::vector<TextRun>& runs, Color color, TextAlign align, int pixel_size, LabelTexture& out);
    void place(SurfacePtr picture, LabelTexture& out);
    // Empties the page and puts back every label kept in it.
    void pack_afresh();
    void give_own(SDL_Surface& picture, LabelTexture& out);
    static void release(const LabelTexture& label);  // before it is dropped or made again

    SDL_Renderer* renderer_;
    std::function<void()> before_page_clear_;
    FontSizes fonts_;
    LabelPage page_;
    std::unordered_map<const Text*, Entry> entries_;
    std::unordered_map<std::string, Line> lines_;  // by pixel size, colour and text
};

}  // namespace engine::sdl
