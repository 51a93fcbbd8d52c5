#pragma once
// Numbers of the endless world that the tiling code and the play field template must agree on.
// Both read them from here, so a designer who moves a tile cannot break the stepping.
namespace world_layout {

// Ground: the first step starts when the camera passes kFirstGroundStep; each step advances the
// threshold by kGroundStep and puts the new tile kGroundLead beyond it, at height kGroundTileY.
inline constexpr float kFirstGroundStep = 81.9f;
inline constexpr float kGroundStep = 80.60286f;
inline constexpr float kGroundLead = 7;
inline constexpr float kGroundTileY = -5.4f;

// Backdrop: the first step starts kFirstBackdropStep beyond the backdrop root; each step
// advances the threshold by kBackdropStep and puts the new tile kBackdropSpacing beyond the last.
inline constexpr float kFirstBackdropStep = 163.83f;
inline constexpr float kBackdropStep = 81;
inline constexpr float kBackdropSpacing = 163.8f;
inline constexpr float kBackdropTileY = -5;
inline constexpr float kBackdropTileZ = 100;

// Tiles off their lists: a ground or backdrop tile goes once it is kLeftBehind left of the
// camera, two kilometres, further back than anything throws a hero that has flown on. The
// backdrop's root follows the camera at a fraction of its speed, so its steps run ahead of the
// camera; a tile more than kMadeAhead ahead is kept as numbers and made when the camera nears.
inline constexpr float kLeftBehind = 4000;
inline constexpr float kMadeAhead = 1000;

// Space: the grid re-centres when the camera is more than kSpaceFollow from the centre tile; a
// shift moves the far row or column kSpaceShift along its parent's local axis.
inline constexpr float kSpaceFollow = 81.92f;
inline constexpr float kSpaceShift = 480;

}  // namespace world_layout
