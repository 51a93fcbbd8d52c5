// The controller's operations on the hero: a random face, and the end of a carry by an alien.
#include "game/core/ff.h"
#include "game/core/game_field.h"

play_field* ff::field() const { return game_cmp.get(); }

engine::Object* ff::hero() const {
    const play_field* g = field();
    return g ? g->gg.get() : nullptr;
}

void ff::change_gg() {
    if (alien) return;
    engine::Object* hero = this->hero();
    if (!hero || !eq_pers) return;
    const auto& faces = mnogo_huev.at(static_cast<std::size_t>(eq_pers->id)).pod_hui;
    if (faces.empty()) return;
    const int i = scene().random().range(0, static_cast<int>(faces.size()));
    if (auto* face = hero->find_in_children<engine::SpriteRenderer>())
        face->sprite = faces[static_cast<std::size_t>(i)];
}

void ff::alien_drop() {
    alien = false;
    engine::Object* part = hero() ? hero()->find_child("pr") : nullptr;
    if (!part) return;
    // The part that held the hero stays in the play field, knocked up and away, until reset.
    part->set_parent(game_go.get(), true);
    if (part->get<engine::RigidBody>()) return;
    part->add<engine::RigidBody>().add_impulse({5, 20});
}
