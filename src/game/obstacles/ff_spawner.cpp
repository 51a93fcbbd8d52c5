// The spawner: the cadence that decides when, and `spawn_prep`, which draws a catalogue row,
// dresses a copy of the obstacle template from it and places it around the hero.
#include <cstdint>
#include <limits>

#include "engine/base/log.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/obstacles/pref.h"

namespace {

// Compared with the hero's local height in the play field, not the world height.
constexpr float kAltitudeThreshold = 550;  // below it no space rows, above it no sky rows
constexpr float kIntervalDistance = 1500;  // spawn interval in frames times the hero's speed
constexpr float kGroundLine = -4.5f;
constexpr float kSpawnZ = -10;

using tip_places = obstacle_records::tip_places;
using napravlenie = obstacle_records::napravlenie;

// Frames until the next spawn decision, shorter the faster the hero flies: at speed 20 it is 1500
// / 20 = 75.
std::int32_t interval_for(float speed) {
    const float frames = kIntervalDistance / speed;  // infinite at rest
    // The negated comparison also catches infinity and NaN, whose cast to an integer would be
    // undefined.
    if (!(frames < static_cast<float>(std::numeric_limits<std::int32_t>::max())))
        return std::numeric_limits<std::int32_t>::max();
    const auto whole = static_cast<std::int32_t>(frames);
    // Above speed 1500 the division truncates to 0, and `spawn_cadence` increments before it
    // compares, so an interval of 0 would never be met.
    return whole <= 0 ? 1 : whole;
}

// Where an obstacle of this band and direction starts, around the hero at (hx, hy).
engine::Vec2 placement(engine::Random& random, tip_places band, std::int32_t right, std::int32_t up, float hx,
                       float hy) {
    if (band == tip_places::zeml) {
        if (right == -1) return {hx + 30, kGroundLine};
        if (right == 1) return {hx - 15, kGroundLine};
        if (right == 0) return {hx + 15, kGroundLine};
        return {};
    }
    if (right == 1 || right == -1) {
        // Starts 12 units away on the side opposite to the sign of `up`, at a random x reaching
        // further right of the hero than left.
        if (up == 1) return {random.range(hx - 12, hx + 25), hy - 12};
        if (up == -1) return {random.range(hx - 12, hx + 25), hy + 12};
        if (up == 0) return {right == 1 ? hx - 15 : hx + 15, hy};
        return {};
    }
    if (right == 0) {
        const float r = random.range(hy - 3, hy + 3);
        // Keeps low draws off the ground: with hy = -2 the draw spans -5 to 1, and anything under
        // -3.5 becomes -3.
        return {hx + 15, r < -3.5f ? -3.0f : r};
    }
    return {};
}

}  // namespace

void ff::spawn_cadence() {
    ++timer_spawn;
    if (timer_spawn != max_ts) return;
    const play_field* g = field();
    const engine::RigidBody* body = g ? g->ggrg.get() : nullptr;
    // The new interval is fixed from the speed at this frame, and the count restarts even if
    // `spawn_prep` then places nothing.
    max_ts = interval_for(body ? body->velocity().length() : 0.0f);
    timer_spawn = 0;
    spawn_prep();
}

bool ff::spawn_range(std::int32_t& lo, std::int32_t& hi, std::int32_t band_rows) {
    const auto rows = static_cast<std::int32_t>(scale.size());
    // 0 and 0 mean no override, so the pair cannot ask for row 0 alone.
    const bool override_on = min_test_pref != 0 || max_test_pref != 0;
    lo = override_on ? min_test_pref : 0;
    hi = override_on ? max_test_pref : band_rows;
    std::string refusal;
    if (rows == 0) refusal = "the obstacle catalogue is empty";
    else if (lo > hi)
        refusal = "the obstacle row range " + std::to_string(lo) + ":" + std::to_string(hi) + " is reversed";
    else if (lo < 0 || (lo == hi ? lo >= rows : hi > rows))
        refusal = "the obstacle row range " + std::to_string(lo) + ":" + std::to_string(hi) + " reaches past the " +
                  std::to_string(rows) + " rows of the catalogue";
    if (refusal.empty()) return true;
    if (!spawn_refusal_logged) engine::log_error("spawner: " + refusal + "; nothing spawns");
    spawn_refusal_logged = true;
    return false;
}

void ff::spawn_prep() {
    play_field* g = field();
    engine::Object* hero = g ? g->gg.get() : nullptr;
    engine::Object* field = game_go.get();
    if (!hero || !field) return;
    engine::Scene& s = scene();

    const float h = hero->local_position().y;
    const bool low = h < kAltitudeThreshold;
    std::int32_t band_rows = 0;
    // This count becomes the upper bound of the row index, so the draw may still hit a row of the
    // wrong band; the test after the draw drops it.
    for (tip_places t : tip_place) band_rows += low ? t != tip_places::cosm : t != tip_places::nebo;
    std::int32_t lo = 0, hi = 0;
    if (!spawn_range(lo, hi, band_rows)) return;
    const std::int32_t b = s.random().range(lo, hi);
    const tip_places band = tip_place[static_cast<std::size_t>(b)];
    if ((h < kAltitudeThreshold && band == tip_places::cosm) || (h > kAltitudeThreshold && band == tip_places::nebo))
        return;

    engine::Object& obstacle = s.instantiate(prep_pref);
    obstacle.set_name("prep");
    pref* p = obstacle.get<pref>();
    if (!p) {  // the start-up check has said so
        s.destroy(obstacle);
        return;
    }
    // The row must be set before `show`, and the direction and band are read from `p` only
    // afterwards.
    p->index = b;
    p->show();

    engine::Random& random = s.random();
    if (p->napr == napravlenie::слева_снизу_вправо_вверх) {
        // The four draws cover the four diagonals: 0 is up-right, 1 down-right, 2 up-left, 3
        // down-left.
        const int c = random.range(0, 4);
        p->up = c == 0 || c == 2 ? 1 : -1;
        p->right = c <= 1 ? 1 : -1;
    } else if (p->napr == napravlenie::лево_право || p->napr == napravlenie::весит) {
        p->up = 0;
        p->right = random.range(0, 2) == 0 ? 1 : -1;
    }

    const engine::Vec3 hp = hero->position();
    const engine::Vec2 at = placement(random, p->tip_place, p->right, p->up, hp.x, hp.y);
    obstacle.set_position({at.x, at.y, kSpawnZ});
    obstacle.set_parent(field, true);
    // Called last, so the listener sees the obstacle dressed and placed. The test is needed
    // because calling an empty std::function throws.
    if (spawned) spawned(*p, h);
}
