#pragma once
// An SDL surface that frees itself.
#include <memory>

#include <SDL.h>

namespace engine::sdl {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

}  // namespace engine::sdl
