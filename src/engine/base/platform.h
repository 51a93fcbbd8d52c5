#pragma once
// Whether the platform gives the game threads of its own. A web page served without
// cross-origin isolation has none: there the workers (sprite rasters, the save writer, advert
// events) do their jobs inline, on the thread that hands them over.
namespace engine::platform {

#if defined(FLIGHT_NO_THREADS)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

}  // namespace engine::platform
