/*
 * Walks the objects, templates and lists the scene supplies and turns each unmet expectation into
 * one line of text. The checks append to one shared list and do not stop at the first problem, so
 * a single run shows as much as possible. Because of that, a check that follows a failed one has
 * to guard its own pointers and indexes again. The expected list lengths come largely from the
 * account's catalogues, so the account must be set before the checks run. Button and animation
 * bindings are checked last, by a recursive walk over scene roots and template roots alike.
 */
#include "game/core/scene_check.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/hero/gg.h"
#include "game/launcher/w2.h"
#include "game/obstacles/obstacle_check.h"
#include "game/shop/shop_rows.h"
#include "game/settings/settings_panel.h"
#include "game/sound/sound_names.h"

namespace {

using Problems = std::vector<std::string>;

// `what` is built by the caller even when `ok` is true, so the message expression itself must be
// valid in both cases.
void need(Problems& out, bool ok, const std::string& what) {
    if (!ok) out.push_back("scene: " + what);
}

// Checks one object and then everything below it. A button's operation is looked up on the
// button's target, while an animation event's operation is looked up on the animated object
// itself.
void bindings(const engine::Object& o, Problems& out) {
    if (const auto* b = o.get<engine::Button>()) {
        const engine::Object* t = b->target.get();
        if (!t) out.push_back("scene: button \"" + o.path() + "\" has no target");
        else if (!t->has_operation(b->operation))
            out.push_back("scene: button \"" + o.path() + "\" calls \"" + b->operation + "\", which \"" + t->path() +
                          "\" does not have");
    }
    if (const auto* a = o.get<engine::Animator>())
        for (const engine::AnimClip* clip : {&a->idle, &a->active})
            for (const auto& e : clip->events)
                if (!o.has_operation(e.operation))
                    out.push_back("scene: an animation of \"" + o.path() + "\" calls \"" + e.operation +
                                  "\", which nothing on it has");
    // Empty child handles are skipped, not reported.
    for (const auto& child : o.children())
        if (const engine::Object* c = child.get()) bindings(*c, out);
}

void templates(const ff& c, Problems& out) {
    need(out, c.game_pref && c.game_pref.root->get<game>(), "the play field template carries no `game` record");
    // need() only records the failure above and returns, so the template and its record are tested
    // again before the record is read.
    if (c.game_pref)
        if (const game* g = c.game_pref.root->get<game>())
            need(out, g->allcosm.size() == 9 && !g->ground.empty() && !g->fons.empty() && g->allfons,
                 "the play field needs ground and backdrop tiles, a backdrop root and nine space tiles");
    // The catalogue sets the count and a template's position is its launcher's id: with five
    // launchers and four templates, the line names launcher template 4. Surplus templates are not
    // reported.
    for (std::size_t id = 0; id < c.account->all_canon.size(); ++id) {
        const bool present = id < c.cannons_pref.size() && c.cannons_pref[id];
        // A missing template becomes a null pointer here, so absence and a missing part share one
        // problem line.
        const w2* l = present ? c.cannons_pref[id].root->get<w2>() : nullptr;
        need(out, l && l->p, "launcher template " + std::to_string(id) + " is missing or has no `w2` with a seat");
    }
    const engine::Object* hero = c.pers_pref ? c.pers_pref.root.get() : nullptr;
    need(out, hero && hero->get<gg>() && hero->get<engine::RigidBody>() && hero->get<engine::BoxCollider>() &&
                  hero->child(0),
         "the hero template needs `gg`, a body, a box collider and a first child");
    need(out, c.gr_pref && c.fon_pref, "the ground or backdrop tile template is missing");
    // Only the first entry's sprites are checked; the emptiness test must stand before the index.
    need(out, !c.earth_list.empty() && c.earth_list[0].earth_spr_list.size() >= 2, "ground sprites need at least two entries");
    need(out, !c.locs_list.empty() && c.locs_list[0].loc_spr_list.size() >= 2, "backdrop sprites need at least two entries");
    // effect::kaki is used as an index, so the list must be longer than that value, not just as
    // long.
    need(out, c.effects.size() > effect::kaki, "effects must hold at least the record and kaki templates");
}

void lists(const ff& c, Problems& out) {
    const auto& chars = c.account->all_pers;
    // The bounds test comes first, so a character without an entry is reported instead of read out
    // of range. face::resting is an index too, hence the strict comparison and the + 1 in the
    // message.
    for (std::size_t id = 0; id < chars.size(); ++id)
        need(out, id < c.mnogo_huev.size() && c.mnogo_huev[id].pod_hui.size() > face::resting,
             "character " + std::to_string(id) + " needs at least " + std::to_string(face::resting + 1) + " faces");
    const std::size_t guns = c.account->all_weap.size();
    need(out, c.bulet.size() >= guns && c.weap_pic.size() >= guns, "every gun needs a shot sprite and a picture");
    // The icons are shared by the guns, so the largest magazine decides: guns of 6, 12 and 30
    // shots need 30 icons. Starting at 0 keeps the cast below from seeing a negative number.
    std::int32_t most_shots = 0;
    for (const auto& g : c.account->all_weap) most_shots = std::max(most_shots, g.max_pul);
    need(out, c.puls_ref.size() >= static_cast<std::size_t>(most_shots),
         "the HUD has " + std::to_string(c.puls_ref.size()) + " ammunition icons for a gun of " +
             std::to_string(most_shots) + " shots");
    need(out, c.stuf_ref.size() == static_cast<std::size_t>(slot::count) &&
                  c.stuf_in_game_text.size() == static_cast<std::size_t>(slot::count),
         "the power-up panel needs six slot buttons and six count labels");
    // Runs to the end of the shorter list, since a wrong length was reported above and must not
    // lead to a read past the end.
    for (std::size_t i = 0; i < c.stuf_ref.size() && i < c.stuf_in_game_text.size(); ++i) {
        const engine::Text* label = c.stuf_in_game_text[i].get();
        need(out, label && label->object().parent() == c.stuf_ref[i].get(),
             "the count label of slot " + std::to_string(i) + " is not a direct child of its button");
    }
    need(out, c.stuf_rez.size() >= static_cast<std::size_t>(slot::count), "the power-up flags need six slots");
    need(out, static_cast<bool>(c.AD_but), "the game-over panel has no rewarded advert button (AD_but)");
}

// A row's parts by position, each button calling weap_buy_eq_canv with 10 × tab + row.
void shop_row_parts(const child_find& row, std::int32_t list_id, const std::string& where, Problems& out) {
    // Checks the two labels together, then the icon and the action button one by one, so a row can
    // add up to three lines.
    const bool parts = shop_row::part<engine::Text>(row, shop_row::count) && shop_row::part<engine::Text>(row, shop_row::price);
    need(out, parts, where + " needs a count label as child 1 and a price label as child 3");
    for (std::size_t index : {shop_row::icon, shop_row::action}) {
        const engine::Button* b = shop_row::part<engine::Button>(row, index);
        const bool image = b && b->object().get<engine::Image>();
        // `image` is true only when `b` is not null, so testing it first protects the reads of
        // `b`. Row 3 of tab 2 must carry the argument 23 on both buttons.
        need(out, image && b->operation == "weap_buy_eq_canv" && b->argument == list_id,
             where + " needs as child " + std::to_string(index) + " a button with an image calling weap_buy_eq_canv " +
                 std::to_string(list_id));
    }
}

void shop(const ff& c, Problems& out) {
    need(out, c.stuff_shop && c.gun_shop && c.starter_shop && c.character_shop, "the shop needs its four tab panels");
    need(out, c.menu && c.paus_menu && c.rebut && c.fon,
         "the shop needs the main menu, the pause menu, the play-again panel and its backdrop");
    need(out, c.but_magaz.size() == tab::count,
         "the shop lists " + std::to_string(c.but_magaz.size()) + " tabs' rows, not " + std::to_string(tab::count));
    // Bounded by both the expected and the actual number of tabs, so the tabs that do exist are
    // still checked when some are missing.
    for (std::int32_t t = 0; static_cast<std::size_t>(t) < std::min(tab::count, c.but_magaz.size()); ++t) {
        const std::string tab_name = "shop tab " + std::to_string(t);
        const child_find* list = c.but_magaz[static_cast<std::size_t>(t)].get();
        const std::size_t entries = shop_family(*c.account, t)->size();
        // A missing list or a wrong row count gives one line for the tab and skips its rows,
        // because the loop below indexes rows by catalogue entry.
        if (!list || list->child_comp.size() != entries) {
            need(out, false, tab_name + " needs one row per entry (" + std::to_string(entries) + ")");
            continue;
        }
        for (std::size_t j = 0; j < entries; ++j) {
            const std::string where = tab_name + " row " + std::to_string(j);
            if (const child_find* row = list->child_comp[j].get())
                shop_row_parts(*row, 10 * t + static_cast<std::int32_t>(j), where, out);
            else
                need(out, false, where + " is missing");
        }
    }
}

void sounds(const ff& c, Problems& out) {
    for (std::string_view name : sfx::all)
        need(out, c.sound.has_sound(name), "the sound data has no sound \"" + std::string(name) + "\"");
    for (std::string_view name : tune::all)
        need(out, c.sound.has_music(name), "the sound data has no music \"" + std::string(name) + "\"");
    need(out, c.settings_canv && c.settings_canv->get<settings_panel>(), "the settings panel is missing");
}

}  // namespace

// Problems come out in the order of these calls; an empty result means that none of the checks
// found anything.
std::vector<std::string> scene_problems(const ff& c) {
    Problems out;
    templates(c, out);
    lists(c, out);
    obstacle_problems(c, out);
    shop(c, out);
    sounds(c, out);
    const engine::Scene& s = c.scene();
    for (const auto& root : s.roots())
        if (const engine::Object* o = root.get()) bindings(*o, out);
    // Templates are walked as well, so a bad binding in one shows up without an object having been
    // made from it.
    for (const auto& root : s.template_roots())
        if (const engine::Object* o = root.get()) bindings(*o, out);
    return out;
}

// Only logs: nothing is thrown or returned, so start-up goes on whatever was found.
void report_scene_problems(const ff& c) {
    for (const std::string& p : scene_problems(c)) engine::log_error(p);
}
