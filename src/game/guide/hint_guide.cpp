/*
 * Learns from changes between frames what the player has done, then picks the hint to show.
 * `update` compares the launch flag and two counts with those of the last frame, notes what was
 * done through `learnt`, and only then asks `pick_hint`, so a hint learnt in this frame already
 * counts as done. `start` must run first, as it finds the controller and sets the first counts.
 */
#include "game/guide/hint_guide.h"

#include <algorithm>

#include "game/core/catalogue_ids.h"
#include "game/core/find_controller.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/guide/hint_rules.h"
#include "game/launcher/w2.h"

namespace {

bool up(const engine::ObjRef& o) { return o && o->active_self(); }

// Charges and units of the power-ups a player presses a button for (the spare shot fires by
// itself when the shots run out).
std::int64_t power_up_count(const ff& c) {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < c.account->all_stuf.size(); ++i) {
        if (static_cast<std::int32_t>(i) == slot::spare_shot) continue;
        const auto& item = c.account->all_stuf[i];
        // Slots 0 and 1 are counted by `to_pul`, the later ones by `max_pul`.
        n += i <= 1 ? item.to_pul : item.max_pul;
    }
    return n;
}

// A cannon's firing animation runs, or the barrel's fuse burns: the hero leaves in a moment.
bool launch_under_way(const ff& c) {
    const play_field* g = c.field();
    if (!g) return false;
    if (const w2* launcher = g->w2.get(); launcher && launcher->boch) return true;
    const engine::Object* gun = g->pushka.get();
    const auto* firing = gun ? gun->find_in_children<engine::Animator>() : nullptr;
    return firing && firing->get_bool("act");
}

std::int64_t shot_count(const ff& c) {
    const auto& spare = c.account->all_stuf.at(static_cast<std::size_t>(slot::spare_shot));
    return std::int64_t{c.eq_weap->to_pul} + spare.max_pul;
}

}  // namespace

void hint_guide::start() {
    ff_ = find_controller(scene());
    if (ff_) {
        // Without these first counts there would be no true level to compare the first frame with.
        shots_ = shot_count(*ff_);
        power_ups_ = power_up_count(*ff_);
    }
}

void hint_guide::update() {
    if (!ff_) return;
    const ff& c = *ff_;
    // What the player did since the last frame.
    const std::int64_t shots = shot_count(c), power_ups = power_up_count(c);
    // Only the step from not launched to launched counts, not each frame of the flight.
    if (c.spam && !was_launched_) learnt(launcher_hint(c.eq_cannon->id, c.prefs.one_button));
    // Only a drop during play teaches: 12 to 11 does, 11 to 12 does not.
    if (c.game && shots < shots_) learnt(hint::tap_to_shoot);
    if (c.game && power_ups < power_ups_) learnt(hint::power_ups);
    // Stored in every frame, also outside play, so a change made there is not taken for a shot
    // later.
    was_launched_ = c.spam;
    shots_ = shots;
    power_ups_ = power_ups;

    hint_situation now;
    now.before_launch = !c.spam && !c.rebut_bool;
    now.launching = now.before_launch && launch_under_way(c);
    now.flying = c.spam && c.game;
    now.busy = c.paus_bool || c.rebut_bool || up(c.fon) || up(c.settings_canv) || scene().covered();
    now.starter = c.eq_cannon->id;
    now.one_button = c.prefs.one_button;
    // The loaded shots alone, without the spare ones that `shot_count` adds.
    now.shots = c.eq_weap->to_pul;
    now.power_ups = power_ups;
    showing_ = pick_hint(now, c.prefs.hints_done);
    show(banner, !showing_.empty());
    if (!showing_.empty()) set_text(label, std::string(hint_text(showing_)));
}

void hint_guide::learnt(std::string_view name) {
    std::vector<std::string>& done = ff_->prefs.hints_done;
    // Returning here keeps the settings from being saved again at every further shot.
    if (std::find(done.begin(), done.end(), name) != done.end()) return;
    done.emplace_back(name);
    ff_->keep_settings();
}
