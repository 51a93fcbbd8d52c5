/*
 * Collects problems in the scene's setup as lines of text and logs them, without stopping the
 * game. Controller and subsystem checks run first, then a walk over live objects and templates
 * tests that buttons and animation events name existing operations. All append to one list, which
 * stays empty when no check objects.
 */
#include "game/core/scene_check.h"

#include "engine/animation/animation.h"
#include "engine/base/log.h"
#include "engine/ui/ui.h"
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"

namespace {

using Problems = std::vector<std::string>;

// Depth first, with no test for being active, so hidden panels are checked too.
void bindings(const engine::Object& o, Problems& out) {
    if (const auto* b = o.get<engine::Button>()) {
        const engine::Object* t = b->target.get();
        if (!t) out.push_back("scene: button \"" + o.path() + "\" has no target");
        else if (!t->has_operation(b->operation))
            out.push_back("scene: button \"" + o.path() + "\" calls \"" + b->operation + "\", which \"" + t->path() +
                          "\" does not have");
    }
    // Clip events are looked up on the animated object itself, whereas a button names its target.
    if (const auto* a = o.get<engine::Animator>())
        for (const engine::AnimClip* clip : {&a->idle, &a->active})
            for (const auto& e : clip->events)
                if (!o.has_operation(e.operation))
                    out.push_back("scene: an animation of \"" + o.path() + "\" calls \"" + e.operation +
                                  "\", which nothing on it has");
    for (const auto& child : o.children())
        if (const engine::Object* c = child.get()) bindings(*c, out);
}

// The controller's own: the play field's record, the effects and the game-over panel's advert.
void controller_parts(const ff& c, Problems& out) {
    need(out, c.game_pref && c.game_pref.root->get<game>(), "the play field template carries no `game` record");
    need(out, c.effects.size() > effect::kaki, "effects must hold at least the record and kaki templates");
    need(out, static_cast<bool>(c.AD_but), "the game-over panel has no rewarded advert button (AD_but)");
}

}  // namespace

// Puts "scene: " in front, so callers pass the bare text; bindings() writes the prefix itself.
void need(std::vector<std::string>& out, bool ok, const std::string& what) {
    if (!ok) out.push_back("scene: " + what);
}

std::vector<std::string> scene_problems(const ff& c) {
    Problems out;
    controller_parts(c, out);
    world_problems(c, out);
    launcher_problems(c, out);
    hero_problems(c, out);
    shop_problems(c, out);
    obstacle_problems(c, out);
    sound_problems(c, out);
    settings_problems(c, out);
    const engine::Scene& s = c.scene();
    for (const auto& root : s.roots())
        if (const engine::Object* o = root.get()) bindings(*o, out);
    // Start-up runs this before the first flight reset, so the play field, launcher and hero that
    // reset will create can only be checked as templates.
    for (const auto& root : s.template_roots())
        if (const engine::Object* o = root.get()) bindings(*o, out);
    return out;
}

void report_scene_problems(const ff& c) {
    for (const std::string& p : scene_problems(c)) engine::log_error(p);
}
