#include "spawn_tally.h"

#include "game/core/ff.h"
#include "game/obstacles/pref.h"

void SpawnTally::after_frame(const ff& c) {
    const engine::Object* field = c.game_go.get();
    const engine::Object* hero = c.hero();
    if (!field || !hero) return;
    const float h = hero->local_position().y;
    for (const engine::ObjRef& child : field->children()) {
        const engine::Object* o = child.get();
        const pref* p = o ? o->get<pref>() : nullptr;
        if (!p) continue;
        const engine::ObjectId id = o->id();
        if (!seen_.insert((std::uint64_t{id.generation} << 32) | id.index).second) continue;
        if (p->index >= 0 && static_cast<std::size_t>(p->index) < rows_.size()) ++rows_[static_cast<std::size_t>(p->index)][h < kThreshold ? 0 : 1];
    }
}
