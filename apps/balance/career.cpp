#include "career.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/hero/gg.h"
#include "game/save/save_file.h"
#include "game/launcher/w1_2.h"
#include "game/launcher/w2.h"
#include "headless_game.h"
#include "shop_items.h"
#include "spawn_tally.h"

namespace {

constexpr int kLaunchWait = 600;    // frames a launcher may take to throw the hero
constexpr int kGameOverWait = 600;  // frames until the game-over panel must be up
constexpr int kSlingSteps = 40;     // drag steps from the pouch to the furthest pull

// A new account with this starter owned and equipped; null for the new account's own.
std::unique_ptr<ff_records::acc> account_with(int starter) {
    if (starter == 0) return nullptr;
    auto a = std::make_unique<ff_records::acc>(ff_records::default_account());
    for (auto& s : a->all_canon) s.eqp = s.id == starter ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
    return a;
}

// The fill a slingshot gives for a mean band length (the game's release rule).
float sling_fill(float band_length) { return std::clamp((band_length - 3.4f) / 7.4999995f, 0.0f, 1.0f); }

class Career {
public:
    Career(const Policy& p, const CareerSettings& s)
        : policy_(p), settings_(s), game_(s.seed, s.asset_dir, account_with(s.starter).get()),
          rng_(s.seed ^ 0x9e3779b97f4a7c15ull), tally_(game_.controller()) {
        result_.policy = p.name;
        result_.seed = s.seed;
        for (const ShopItem& i : shop_items()) result_.items.push_back({i.list_id, {}, {}});
    }

    CareerResult run() {
        game_.call("play");  // leave the title screen
        game_.frames(1);
        for (int n = 1; n <= settings_.flights; ++n) {
            FlightRow row;
            row.flight = n;
            fly(row);
            shop(row);
            row.minutes = static_cast<double>(game_.frame_count()) * HeadlessGame::kFrameSeconds / 60.0;
            result_.flights.push_back(row);
            if (settings_.after_flight) settings_.after_flight();
            engine::clear_log();  // the log keeps every line; a long career would pile them up
            if (everything_bought()) break;
            // The first of the two operations that the scene has starts the next round; with
            // neither, the career ends with fewer flights than asked for.
            if (!game_.call("play_again") && !game_.call("rebut_canv")) break;
            tally_.new_flight();
            game_.frames(1);
        }
        game_.call("save");
        c().finish_saves();
        // The account is loaded back from the data folder rather than copied from the controller,
        // so saved_coins shows what the save holds; the save has to be finished first.
        const auto saved = load_account(game_.data_dir().string(), std::make_shared<ff_records::acc>());
        result_.saved_coins = saved->coin;
        result_.saved_diamonds = saved->diamond;
        result_.rows = tally_.rows();
        result_.spawns = tally_.spawns();
        result_.spawns_removed_first_frame = tally_.removed_in_first_frame();
        result_.row_names = c().name_prp;
        return std::move(result_);
    }

private:
    ff& c() { return game_.controller(); }
    double minutes() const { return static_cast<double>(game_.frame_count()) * HeadlessGame::kFrameSeconds / 60.0; }

    bool everything_bought() const {
        return std::all_of(result_.items.begin(), result_.items.end(),
                           [](const ItemTimes& t) { return t.bought.happened(); });
    }

    void fly(FlightRow& row) {
        const std::uint64_t round_start = game_.frame_count();
        const std::int64_t coins_before = c().account->coin;
        const std::int64_t diamonds_before = c().account->diamond;
        const std::int64_t record_before = c().account->record;
        row.starter = c().eq_cannon->id;
        row.gun = c().eq_weap->id;
        const float fill = rng_.range(policy_.fill_low, policy_.fill_high);
        launch(fill);
        row.fill = c().paw_ind ? c().paw_ind->fill() : 1.0f;
        const std::uint64_t launched_at = game_.frame_count();
        const double launched_at_time = game_.scene().time().game_time;
        if (c().game) fly_to_rest(row);
        row.seconds = static_cast<double>(game_.frame_count() - launched_at) * HeadlessGame::kFrameSeconds;
        row.game_seconds = game_.scene().time().game_time - launched_at_time;
        // Read before a restart, which clears them.
        auto note_pickups = [&] {
            row.pickups = c().stat_coin;
            row.diamonds = c().stat_diamond;
        };
        if (row.capped || !c().rebut_bool) {
            // Not ended by the game: no game over, no reward; the pickups stay.
            row.capped = true;
            note_pickups();
            game_.call("restart_from_pause");
            game_.frames(1);
        } else {
            for (int i = 0; i < kGameOverWait && !(c().game_over_canv && c().game_over_canv->active_self()); ++i)
                game_.frames(1);
            row.distance = whole_number(c().n_dist ? c().n_dist->text() : "");
            if (const engine::Object* hero = c().hero())
                if (const gg* g = hero->get<gg>()) row.bounces = g->bounces(), row.ground_seconds = g->ground_seconds();
            note_pickups();  // obstacles may still reach the hero at rest
        }
        row.paid = c().account->coin - coins_before;
        row.diamonds_paid = c().account->diamond - diamonds_before;
        row.record = c().account->record;
        row.new_record = row.record > record_before;
        row.cycle_seconds = static_cast<double>(game_.frame_count() - round_start) * HeadlessGame::kFrameSeconds;
    }

    // Reads the leading number and ignores what follows, so "120 m" gives 120. Empty text, text
    // without a number and values too large give 0.
    static std::int64_t whole_number(const std::string& text) {
        try {
            return std::stoll(text);
        } catch (...) {
            return 0;
        }
    }

    // Chooses the gesture for the equipped starter, then steps frames until the game reports a
    // flight. The wait can run out after kLaunchWait frames, so fly() checks the flag again before
    // flying.
    void launch(float fill) {
        switch (c().eq_cannon->id) {
            case starter::slingshot: pull_and_release(fill); break;
            case starter::fuse_barrel:
                if (w2* l = c().field()->w2.get(); l && l->gun_rot) game_.press(l->gun_rot->position().xy());
                break;
            default: aim_and_fire(fill);
        }
        for (int i = 0; i < kLaunchWait && !c().game; ++i) game_.frames(1);
    }

    // Pulls the pouch back and down along a straight line until the bands give `fill`; a full
    // pull is the game's own, as one-button play makes it: along the launcher's best angle until
    // the bands are at full length or the pouch at the edge of its reach.
    void pull_and_release(float fill) {
        w2* l = c().field()->w2.get();
        w1_2* pouch = l ? l->object().find_in_children<w1_2>() : nullptr;
        if (!pouch) return;
        if (fill >= 1) {
            pouch->pull_full(l->best_angle);
            game_.frames(1);
            pouch->let_go();
            return;
        }
        const engine::Vec2 from = pouch->object().position().xy();
        const engine::Vec2 to{-7.5f, -4.0f};
        game_.press(from);
        for (int k = 1; k <= kSlingSteps && sling_fill(pouch->d) < fill; ++k)
            game_.drag(from + (to - from) * (static_cast<float>(k) / kSlingSteps));
        game_.release();
    }

    // Where a sighted cannon is aimed: up and ahead, or along the launcher's best angle for a
    // full-power launch.
    engine::Vec2 aim_point(float fill) {
        const w2* l = c().field()->w2.get();
        if (fill < 1 || !l || !l->gun_rot) return c().hero()->position().xy() + engine::Vec2{30, 30};
        const float radians = l->best_angle * 3.14159265f / 180.0f;
        return l->gun_rot->position().xy() + engine::Vec2{std::cos(radians), std::sin(radians)} * 30;
    }

    // Aiming on, then fire when the rising power swing reaches `fill`, or at the swing's top
    // for a full one; sighted cannons aim as aim_point says.
    void aim_and_fire(float fill) {
        if (c().eq_cannon->pricel) game_.drag(aim_point(fill));
        game_.call("aim");
        const float target = std::min(fill, 0.97f);  // the swing steps by 0.03 and bounces at 1
        for (int i = 0; i < kLaunchWait; ++i) {
            const bool rising = c().to > 0;
            game_.frames(1);
            if (!c().paw_ind) break;
            if (fill >= 1 ? rising && c().to < 0 : c().to > 0 && c().paw_ind->fill() >= target) break;
        }
        game_.call("boom");
    }

    // Each pass shows the policy the state before the frame, applies its action, then steps one
    // frame, so an action's effect is seen in the next pass. The view lives outside the loop
    // because frames_since_action is carried from pass to pass.
    void fly_to_rest(FlightRow& row) {
        FlightView v;
        int used_units = 0;
        for (int f = 1; c().game; ++f) {
            if (f > settings_.frame_cap) {
                row.capped = true;
                return;
            }
            const play_field* field = c().field();
            engine::Object* hero = c().hero();
            if (!field || !hero || !field->ggrg) return;
            v.frames_since_launch = f;
            ++v.frames_since_action;
            v.height = hero->local_position().y;
            row.top = std::max(row.top, v.height);
            v.velocity = field->ggrg->velocity();
            const auto& stuf = c().account->all_stuf;
            v.shots = c().eq_weap->to_pul + stuf[slot::spare_shot].max_pul;
            v.boosts = stuf[slot::small_boost].to_pul;
            v.shields = stuf[slot::shield].to_pul;
            for (std::size_t s = 0; s < stuf.size() && s < 6; ++s) v.units[s] = stuf[s].max_pul;
            v.units_used = used_units;
            if (const auto act = decide(policy_, v, rng_)) {
                const std::string op = act->operation;
                // Small boosts and shields do not count against the policy's units_per_flight;
                // other units do.
                if (op == "stuf_activ" && act->argument != slot::small_boost && act->argument != slot::shield)
                    ++used_units;
                game_.call(act->operation, act->argument);
                v.frames_since_action = 0;
                ++row.actions;
            }
            game_.frames(1);
            tally_.after_frame();
        }
        // A catch switches the hero's collider off and ends the flight in the same frame; a
        // hero at rest on the ground keeps it.
        if (const engine::Object* hero = c().hero())
            if (const auto* box = hero->get<engine::BoxCollider>()) row.caught = !box->enabled();
    }

    // Each item is held against the whole balance by itself: 500 coins mark items of 300 and 400
    // as affordable together, though only one can be bought. shop() calls this before spending,
    // and a moment once set is kept.
    void note_affordable(int flight) {
        for (ItemTimes& t : result_.items) {
            const ShopItem* item = find_item(t.list_id);
            if (t.affordable.happened() || t.bought.happened() || !item) continue;
            const std::int64_t balance = item->diamonds ? c().account->diamond : c().account->coin;
            if (balance >= item->price) t.affordable = {flight, minutes()};
        }
    }

    // Whether the game took this item into the account: a unit more, or owned now.
    bool owned_now(const ShopItem& item, std::int32_t units_before) {
        // Picks the account list that matches the item's tab. units_before matters only for
        // power-ups, where a purchase shows as a higher count; for the rest the eqp state tells.
        auto* family = item.tab() == tab::power_ups  ? &c().account->all_stuf
                       : item.tab() == tab::guns     ? &c().account->all_weap
                       : item.tab() == tab::starters ? &c().account->all_canon
                                                     : &c().account->all_pers;
        const ff_records::all_so& e = family->at(static_cast<std::size_t>(item.entry()));
        return item.tab() == tab::power_ups ? e.max_pul > units_before : e.eqp != ff_records::equiping::not_;
    }

    void shop(FlightRow& row) {
        note_affordable(row.flight);
        bool opened = false;
        // Works through the list strictly in order and returns at the first item out of reach, so
        // cheaper items further on wait for it. The position outlives the flight, and the next
        // shop visit resumes there.
        auto buy_from = [&](const std::vector<BuyStep>& order, std::size_t& next) {
            while (next < order.size()) {
                const ShopItem* item = find_item(order[next].list_id);
                if (!item) {
                    ++next;
                    continue;
                }
                // A reference to the live balance: it drops when the game takes the price, which
                // is why a copy is made ahead of the purchase.
                std::int64_t& balance = item->diamonds ? c().account->diamond : c().account->coin;
                if (balance < item->price) return;
                if (!game_.call("open_shop", item->tab())) return;
                opened = true;
                game_.frames(1);
                const std::int32_t units_before =
                    c().account->all_stuf[static_cast<std::size_t>(item->entry())].max_pul;
                const std::int64_t before = balance;
                game_.call("weap_buy_eq_canv", item->list_id);
                game_.frames(1);
                // A purchase the game did not take leaves the position where it is, so the item is
                // tried again after the next flight.
                if (!owned_now(*item, units_before)) return;
                (item->diamonds ? row.spent_diamonds : row.spent) += before - balance;
                if (order[next].equip && item->tab() != tab::power_ups) {
                    game_.call("weap_buy_eq_canv", item->list_id);
                    game_.frames(1);
                }
                for (ItemTimes& t : result_.items)
                    if (t.list_id == item->list_id && !t.bought.happened()) t.bought = {row.flight, minutes()};
                row.bought += (row.bought.empty() ? "" : "; ") + item->name;
                ++next;
            }
        };
        buy_from(policy_.coin_order, next_coin_);
        buy_from(policy_.diamond_order, next_diamond_);
        if (opened) {
            game_.call("exit_shop_canv");
            game_.frames(2);
        }
        row.coins = c().account->coin;
        row.diamond_balance = c().account->diamond;
    }

    const Policy& policy_;
    CareerSettings settings_;
    HeadlessGame game_;
    engine::Random rng_;
    CareerResult result_;
    SpawnTally tally_;
    // Positions in the two buying orders, kept for the whole career; they only move forward.
    std::size_t next_coin_ = 0, next_diamond_ = 0;
};

}  // namespace

CareerResult play_career(const Policy& policy, const CareerSettings& settings) {
    return Career(policy, settings).run();
}
