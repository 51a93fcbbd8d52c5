// What the hero expects of the scene: its template's parts and every character's faces.
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/scene_check.h"
#include "game/hero/gg.h"

void hero_problems(const ff& c, std::vector<std::string>& out) {
    // Null for an unset template, which stops the chain of conditions below before anything is
    // read through it.
    const engine::Object* hero = c.pers_pref ? c.pers_pref.root.get() : nullptr;
    need(
        out,
        hero && hero->get<gg>() && hero->get<engine::RigidBody>() && hero->get<engine::BoxCollider>() && hero->child(0),
        "the hero template needs `gg`, a body, a box collider and a first child");
    const auto& chars = c.account->all_pers;
    // The size test must come first: it keeps an id beyond the list of faces from being used as an
    // index. The face count must exceed face::resting for that index to exist, hence the + 1 in
    // the message.
    for (std::size_t id = 0; id < chars.size(); ++id)
        need(out, id < c.mnogo_huev.size() && c.mnogo_huev[id].pod_hui.size() > face::resting,
             "character " + std::to_string(id) + " needs at least " + std::to_string(face::resting + 1) + " faces");
}
