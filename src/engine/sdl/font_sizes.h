#pragma once
// DejaVu Sans opened once per pixel size, without kerning. One font object resized for each
// label would throw its glyph cache away at every change of size, and labels that change each
// frame would rasterize and hint every glyph anew.
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontSizes {
public:
    FontSizes() = default;
    ~FontSizes();
    FontSizes(const FontSizes&) = delete;
    FontSizes& operator=(const FontSizes&) = delete;

    // The font at `pixel_size`; null, logged once, when the font cannot be opened.
    TTF_Font* at(int pixel_size);

private:
    void close_all();

    std::unordered_map<int, TTF_Font*> fonts_;
    bool failed_ = false;
};

}  // namespace engine::sdl
