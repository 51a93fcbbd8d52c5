/*
 * Builds a JSON snapshot of the running game, reading the controller through a const reference.
 * Small helpers turn a label, a panel or a colour into a value, with null standing for an object
 * the scene lacks. Larger groups are gathered in local objects and moved into the state once
 * complete; the shop, hero, launcher and other subsystems then add their own parts.
 */
#include "game/core/ff_state.h"

#include "engine/scene/state_dump.h"
#include "game/ads/ads_state.h"
#include "game/ghost/ghost_state.h"
#include "game/save/account_json.h"
#include "game/core/game_field.h"
#include "game/guide/hint_guide.h"
#include "game/hero/hero_state.h"
#include "game/launcher/launcher_state.h"
#include "game/obstacles/obstacle_state.h"
#include "game/shop/shop_state.h"
#include "game/share/share_state.h"
#include "game/sound/sound_state.h"
#include "game/world/world_state.h"

namespace {

using json = nlohmann::ordered_json;
using engine::to_json;

// An empty label gives "", a missing one null, so the two can be told apart.
json label(const engine::Ref<engine::Text>& t) { return t ? json(t->text()) : json(nullptr); }
// Shown or hidden as the game set it (a panel inside a hidden panel still reads as shown).
json shown(const engine::ObjRef& o) { return o ? json(o->active_self()) : json(nullptr); }
json colour(engine::Color c) { return json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

void describe_controller(const ff& c, nlohmann::ordered_json& state) {
    // Here to_cam is the answer of camera_follows(), not the plain field that flight reset clears;
    // the other flags are the raw fields.
    state["flags"] = {{"game", c.game}, {"spam", c.spam},           {"to_cam", c.camera_follows()},
                      {"prc", c.prc},   {"paus_bool", c.paus_bool}, {"rebut_bool", c.rebut_bool},
                      {"ship", c.ship}, {"alien", c.alien}};
    state["account"] = account_to_json(*c.account);
    // Null when equip_lookup() found no equipped entry in that list.
    auto id = [](const ff::all_so* e) { return e ? json(e->id) : json(nullptr); };
    state["equipped"] = {{"cannon", id(c.eq_cannon)},
                         {"weap", id(c.eq_weap)},
                         {"pers", id(c.eq_pers)},
                         {"weap_shots", c.eq_weap ? json(c.eq_weap->to_pul) : json(nullptr)}};
    state["stuf"] = {{"rez", c.stuf_rez}, {"timers", c.stuf_timers}};

    json labels{{"visota", label(c.visota)},
                {"dlina", label(c.dlina)},
                {"rybl", label(c.rybl)},
                {"doll", label(c.doll)},
                {"n_coin", label(c.n_coin)},
                {"n_diam", label(c.n_diam)},
                {"record_text", label(c.record_text)},
                {"n_dist", label(c.n_dist)},
                {"n_rub_pls", label(c.n_rub_pls)},
                {"n_dol_pls", label(c.n_dol_pls)}};
    // A missing label still takes its place as null, so position i here matches
    // stuf_in_game_text[i].
    json counts = json::array();
    for (const auto& t : c.stuf_in_game_text) counts.push_back(label(t));
    labels["stuf_in_game_text"] = std::move(counts);
    state["labels"] = std::move(labels);
    state["fills"] = {{"paw_ind", c.paw_ind ? json(c.paw_ind->fill()) : json(nullptr)}};

    json visible{{"paw", shown(c.paw)},
                 {"panel_pricel", shown(c.panel_pricel)},
                 {"pause", shown(c.pause)},
                 {"stuff_canv", shown(c.stuff_canv)},
                 {"u", shown(c.u)},
                 {"game_over_canv", shown(c.game_over_canv)},
                 {"pause_menu", shown(c.paus_menu)},
                 {"menu", shown(c.menu)},
                 {"shop", shop_panels_shown(c)},
                 {"rebut", shown(c.rebut)},
                 {"fon", shown(c.fon)}};
    json slots = json::array();
    for (const auto& s : c.stuf_ref) slots.push_back(shown(s));
    visible["stuf_ref"] = std::move(slots);
    // With five icons and a max_pul of 3, a flight just reset reads true, true, true, false,
    // false.
    json icons = json::array();
    for (const auto& i : c.puls_ref) icons.push_back(i ? json(i->object().active_self()) : json(nullptr));
    visible["puls_ref"] = std::move(icons);
    // Flight reset turns only the icons below max_pul white, so a hidden icon may still carry an
    // older colour.
    json icon_colours = json::array();
    for (const auto& i : c.puls_ref) icon_colours.push_back(i ? colour(i->color) : json(nullptr));
    state["colours"] = {{"puls_ref", std::move(icon_colours)}};
    state["visible"] = std::move(visible);

    state["shop"] = describe_shop(c);
    // Only the first guide is asked. No guide and a guide with an empty hint both end as null.
    const auto guides = c.scene().each<hint_guide>();
    const std::string_view hint = guides.empty() ? std::string_view{} : guides.front()->showing();
    state["hint"] = hint.empty() ? json(nullptr) : json(std::string(hint));

    // Null while no play field exists; the hero, tiles and launcher parts are handed that null as
    // it is.
    const game* g = c.game_cmp.get();
    state["hero"] = describe_hero(g);
    state["tiles"] = describe_tiles(c, g);
    state["launcher"] = describe_launcher(g);
    state["eq_cannon"] =
        c.eq_cannon ? json{{"power", c.eq_cannon->power}, {"vec", to_json(c.eq_cannon->vec)}} : json(nullptr);
    state["slow_time"] = c.slow_time;
    state["zasvet_time"] = c.zasvet_time;
    state["wt"] = c.wt ? colour(c.wt->color) : json(nullptr);
    state["routines"] = c.scene().pending_routines();
    state["sound"] = describe_sound(c);
    state["ads"] = describe_ads(c, c.scene().covered());
    state["ghost"] = describe_ghost(c);
    state["watch"] = describe_watch(c);
    // Takes the whole state instead of returning one value, so it picks its own keys.
    describe_obstacles(c, state);
}
