#pragma once
// The controller's aiming block, run every frame while aiming is on: a sighted barrel turns
// toward the pointer (or holds the launcher's best angle, see aim_best), and the power indicator
// swings between empty and full.
class ff;

void aim_and_swing(ff& controller);
// A sighted barrel turned to the launcher's best angle now, not over the next frames.
void aim_best_at_once(ff& controller);
