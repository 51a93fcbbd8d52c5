#pragma once
// The designers' numbers, read from assets/tuning.json.
#include <array>
#include <string>
#include <vector>

struct LauncherTuning {
    float min_rot = -1, max_rot = 1;  // bounds of a sighted barrel's aim (y of its direction)
    float spd = 1;                    // fuse speed, world units per second
    // The launch without a pointer (one button, a key), degrees above the horizon: a sighted
    // barrel's aim, the slingshot's pull.
    float best_angle = 45;
};

struct Tuning {
    float gravity = 7;  // world units per second squared, downward
    float hero_mass = 1;
    float hero_bounce = 0.45f;  // restitution of the hero's collider
    float hero_friction = 0.05f;
    float ground_friction = 0.05f;
    int physics_steps = 1;       // Box2D steps a frame
    float bounce_threshold = 2;  // landings slower than this do not bounce, world units per second
    float air_damping = 0;       // the hero's share of speed lost a second at any speed (Box2D's linear damping)
    float air_drag = 0;          // the hero's air resistance, per world unit of speed (see RigidBody::air_drag)
    float r_random = 12;         // spin range, degrees per frame
    int power_swing_step = 10;   // thousandths of a full fill per swing step
    float camera_half_height = 11;
    std::array<LauncherTuning, 6> launchers{};  // one per launcher, in the catalogue's order
    // Designers' override of the obstacle row the spawner draws: from min (included) to max
    // (excluded); both 0: off.
    int min_test_pref = 0, max_test_pref = 0;
};

// Reads and checks the file: every member must be there, of its type and within its range, as
// the game is built on these numbers. Each problem is one line in `problems`, naming the file
// and the member; with any, the numbers returned are not to be used.
Tuning load_tuning(const std::string& path, std::vector<std::string>& problems);
