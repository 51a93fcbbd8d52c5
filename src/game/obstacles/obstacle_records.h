#pragma once
// The obstacles' fields of `ff`: the catalogue (one row per kind of obstacle, held as parallel
// lists: position i of every list belongs to row i), the template and the spawn cadence.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

class pref;

struct obstacle_records {
    // Placement band.
    enum class tip_places : std::int32_t { zeml = 0, nebo = 1, cosm = 2, nebo_cosmos = 3 };
    // Direction of an obstacle's own motion.
    enum class napravlenie : std::int32_t { лево_право = 0, вверх_вниз = 1, слева_снизу_вправо_вверх = 2, весит = 3 };
    // Kind: the hero's contacts act on `bad`.
    enum class tip_prp : std::int32_t { good = 0, bad = 1, bonus = 2 };
    // Location label; travels with the row, nothing reads it.
    enum class locs : std::int32_t { all = 0, green_hill = 1, town = 2 };
    // Mode of a live obstacle: `activate` suspends its own motion.
    enum class rezh_prep : std::int32_t { norm = 0, activate = 1 };
    // What an obstacle does once the hero has touched it.
    enum class aft_activates : std::int32_t { ничего = 0, уничтожается = 1, падает = 2, пост_анимация = 3 };

    // --- The catalogue (read from the catalogue file at start-up) ---
    std::vector<engine::Vec3> scale;                   // local scale of the sprite part; its length is the row count
    std::vector<engine::Vec3> force;                   // impulse handed to the hero on contact; zero: none
    std::vector<std::int32_t> giv_coin;                // coins paid on contact
    std::vector<std::int32_t> giv_diam;                // diamonds paid on contact
    std::vector<bool> stop;                            // catches and holds the hero
    std::vector<float> speed_prep;                     // own speed, world units per second
    std::vector<napravlenie> napr;                     // direction of its own motion
    std::vector<engine::Sprite> sprt_prp;              // picture of the sprite part
    std::vector<tip_places> tip_place;                 // placement band
    std::vector<tip_prp> tip_prep;                     // kind
    std::vector<aft_activates> aft_activate;           // behaviour after the hero's touch
    std::vector<std::string> name_prp;                 // designer's label
    std::vector<locs> loc;                             // location label
    std::vector<engine::Vec3> bx_offset;               // x, y: offset of the box trigger (z 0)
    std::vector<engine::Vec3> bx_size;                 // x, y: size of the box trigger (z 0)
    std::vector<engine::AnimationController> wheel;    // wheel parts' animation; none: no wheel parts
    std::vector<engine::Vec3> wheel_pos_1;             // local position of "w1"
    std::vector<engine::Vec3> wheel_pos_2;             // local position of "w2"
    std::vector<engine::Vec3> wheel_pos_3;             // local position of "w3"; zero: no third wheel
    std::vector<engine::AnimationController> effect;   // effect parts' animation; none: no effect parts
    std::vector<engine::Vec3> effect_pos_1;            // local position of "e1"
    std::vector<engine::Quat> effect_rot_1;            // local rotation of "e1"
    std::vector<engine::Vec3> effect_pos_2;            // local position of "e2"; zero: no second effect part
    std::vector<engine::Quat> effect_rot_2;            // local rotation of "e2"
    std::vector<engine::AnimationController> anim_pr;  // the sprite part's animation
    std::vector<engine::Vec3> scale_whil;              // local scale of every wheel part
    std::vector<engine::Vec3> scale_ef;                // local scale of every effect part

    engine::Prefab prep_pref;        // scene: the one obstacle template
    std::string catalogue_file;      // scene: the file the catalogue was read from; catalogue_save writes it
    std::int32_t min_test_pref = 0;  // designers' override of the drawn row, lower bound; 0 and 0: off
    std::int32_t max_test_pref = 0;  // designers' override, upper bound (excluded)
    // Told of every obstacle the spawner has placed, with the hero's height in the play field at
    // that moment; lets a tool count spawns without walking the scene.
    std::function<void(pref&, float hero_height)> spawned;

    // Read by the state object and the tests.
    std::int32_t spawn_timer() const { return timer_spawn; }
    std::int32_t spawn_interval() const { return max_ts; }

protected:
    std::int32_t timer_spawn = 0;       // frames counted since the last spawn decision
    std::int32_t max_ts = 10;           // value of timer_spawn at which the next decision is taken
    bool spawn_refusal_logged = false;  // this flight has said why its draw cannot spawn
};
