#pragma once
// The controller's aiming block, run every frame while aiming is on: a sighted barrel turns
// toward the pointer, and the power indicator swings between empty and full.
class ff;

void aim_and_swing(ff& controller);
