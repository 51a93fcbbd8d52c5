#pragma once
// Label textures: a Text component's runs drawn in DejaVu Sans, redrawn only when its text,
// colour, alignment or pixel size changes; entries of destroyed components are dropped.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/handle.h"
#include "engine/sdl/font_sizes.h"
#include "engine/ui.h"

namespace engine::sdl {

struct LabelTexture {
    SDL_Texture* texture = nullptr;  // null when there is nothing to draw
    int width = 0, height = 0;
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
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

    SDL_Renderer* renderer_;
    FontSizes fonts_;
    std::unordered_map<const Text*, Entry> entries_;
    std::unordered_map<std::string, Line> lines_;  // by pixel size, colour and text
};

}  // namespace engine::sdl
