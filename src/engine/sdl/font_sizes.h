#pragma once
// DejaVu Sans opened once per pixel size, without kerning. One font object resized for each
// label would throw its glyph cache away at every change of size, and labels that change each
// frame would rasterize and hint every glyph anew. The file is read once and every size reads
// its glyphs from that copy: from the web's file system each glyph would be a few calls out to
// JavaScript.
#include <string>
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

    std::string file_;  // the font file's bytes, read at the first size asked for
    std::unordered_map<int, TTF_Font*> fonts_;
    bool failed_ = false;
};

}  // namespace engine::sdl
