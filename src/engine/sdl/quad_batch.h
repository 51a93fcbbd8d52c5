#pragma once
// Collects quads that share a texture (or none) and hands them to SDL in one geometry call each.
// A software renderer pays dearly for each change of texture, so a quad joins an earlier run of
// its texture when nothing drawn since then overlaps it: the picture is the same, in fewer runs.
// A quad wholly off the screen is dropped: the driver would still set up its triangles (a cut
// field of stars is mostly cells beside the screen).
#include <limits>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/render/draw_math.h"
#include "engine/render/picture_cover.h"

namespace engine::sdl {

// A picture: a whole texture or a part of an atlas page, in texture coordinates (v from the top).
struct TextureRegion {
    TextureRegion() = default;
    TextureRegion(SDL_Texture* t, float left = 0, float top = 0, float right = 1, float bottom = 1)
        : texture(t), u0(left), v0(top), u1(right), v1(bottom) {}

    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // A mostly clear picture is drawn as only the parts of it that hold something (0..1 of it).
    bool cut = false;
    std::span<const UvRect> pieces;
};

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The screen in pixels; quads outside it are not drawn.
    void set_screen(Vec2 size) { screen_ = {0, 0, size.x, size.y}; }

    // A quad in screen pixels (corners in image order) showing the part u0..u1, v0..v1 of the
    // picture (0..1 within it), modulated by `color`. A region without a texture draws nothing.
    void add(const TextureRegion& picture, const Quad& screen, SDL_Color color, float u0 = 0, float v0 = 0,
             float u1 = 1, float v1 = 1);
    // Draws what is collected; call before anything else draws.
    void flush();
    // Quads collected since the last flush (those off the screen not counted).
    std::size_t quads() const { return quads_; }

private:
    struct Box {
        float x0, y0, x1, y1;
        bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct Run {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Box> boxes;  // of its quads
        Box bounds{};
        bool meets(const Box& b) const;
    };

    void add_whole(const TextureRegion& picture, const Quad& screen, SDL_Color color, float u0, float v0, float u1,
                   float v1);
    Run& run_for(SDL_Texture* texture, const Box& box);

    SDL_Renderer* renderer_;
    static constexpr float kFar = std::numeric_limits<float>::infinity();
    Box screen_{-kFar, -kFar, kFar, kFar};  // until it is told the screen, all of it is drawn
    std::vector<Run> runs_;
    std::size_t quads_ = 0;
    std::size_t used_ = 0;  // runs of this frame; those past it keep their memory for the next
};

SDL_Color to_sdl(Color c);

}  // namespace engine::sdl
