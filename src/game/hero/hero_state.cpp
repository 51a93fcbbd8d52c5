/*
 * Builds a read-only JSON snapshot of the hero, with keys in the order they are added. A missing
 * body, parent, face or collider is written as null, but without a `gg` component its four keys
 * are left out.
 */
#include "game/hero/hero_state.h"

#include "engine/scene/state_dump.h"
#include "game/core/game_field.h"
#include "game/hero/gg.h"

using json = nlohmann::ordered_json;
using engine::to_json;

nlohmann::ordered_json describe_hero(const game* g) {
    const engine::Object* h = g ? g->gg.get() : nullptr;
    // A null field and a field whose hero is gone both give JSON null.
    if (!h) return nullptr;
    const engine::Object* parent = h->parent();
    json out{{"position", to_json(h->position())},
             {"velocity", g->ggrg ? to_json(g->ggrg->velocity()) : json(nullptr)},
             {"parent", parent ? json(parent->name()) : json(nullptr)}};
    if (const gg* hero = h->get<gg>()) {
        out["r"] = hero->r;
        out["t"] = hero->contact_steps();
        out["bounces"] = hero->bounces();
        out["ground_seconds"] = hero->ground_seconds();
    }
    const auto* face = h->find_in_children<engine::SpriteRenderer>();
    out["face"] = face && face->sprite ? json(face->sprite->name) : json(nullptr);
    const auto* box = h->get<engine::BoxCollider>();
    out["collider"] = box ? json(box->enabled()) : json(nullptr);
    json children = json::array();
    // Child references that no longer resolve are skipped, so the array can be shorter than the
    // child list.
    for (const auto& child : h->children())
        if (const engine::Object* o = child.get()) children.push_back(o->name());
    out["children"] = std::move(children);
    return out;
}
