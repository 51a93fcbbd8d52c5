#pragma once
// Laying pictures into an atlas page: where each one goes (rows of shelves), and the border
// around it that keeps linear filtering from mixing in a neighbour.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct PagePlace {
    int x = 0, y = 0;
};

// Packs rectangles into a page row by row; a rectangle goes on the first shelf that is tall
// enough without wasting more than a third of it, else on a new shelf.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}
    std::optional<PagePlace> place(int w, int h);
    void clear();

private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_;
    int bottom_ = 0;  // top of the next new shelf
    std::vector<Shelf> shelves_;
};

// Fills the `border` pixels around the w x h picture at (border, border) of a 32-bit buffer
// with copies of the picture's edge pixels, so filtering at an edge sees the edge itself (as
// a texture of its own would) and tiles laid side by side meet without a seam.
void extrude_border(std::uint32_t* pixels, int pitch, int w, int h, int border);

}  // namespace engine
