#pragma once
// Where a large picture is not clear. Much of a backdrop or a field of stars is transparent, and
// a software renderer pays for every pixel it blends, clear or not: drawn as the rectangles
// that hold something, such a picture shows the same at a fraction of the pixels.
#include <cstdint>
#include <vector>

namespace engine {

// A part of a picture, in 0..1 of its width and height (v from the top).
struct UvRect {
    float u0, v0, u1, v1;
};

struct PictureCover {
    bool whole = true;           // too little is clear to be worth cutting: draw it all
    std::vector<UvRect> pieces;  // else these hold every pixel that is not clear
};

// Cuts a picture of `w` × `h` 32-bit pixels with alpha in the top byte (`pitch`: pixels per
// row) into square cells of `cell` pixels, keeps the cells with a pixel that is not fully clear
// within one pixel of them (a linearly filtered sample reaches that far), and joins neighbouring
// kept cells into rectangles.
PictureCover picture_cover(const std::uint32_t* pixels, int pitch, int w, int h, int cell);

}  // namespace engine
