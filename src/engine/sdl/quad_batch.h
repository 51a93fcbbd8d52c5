#pragma once
// Collects quads that share a texture (or none) and hands them to SDL in one geometry call.
#include <vector>

#include <SDL.h>

#include "engine/draw_math.h"

namespace engine::sdl {

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A quad in screen pixels (corners in image order) showing the texture part u0..u1,
    // v0..v1 (from the top), modulated by `color`; a null texture fills it with `color`.
    void add(SDL_Texture* texture, const Quad& screen, SDL_Color color, float u0 = 0, float v0 = 0,
             float u1 = 1, float v1 = 1);
    // Draws what is collected; call before anything else draws.
    void flush();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

SDL_Color to_sdl(Color c);

}  // namespace engine::sdl
