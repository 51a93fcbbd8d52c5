#include "game/hero/effect_lifetimes.h"

#include "engine/scene/scene.h"

const engine::OperationTable<ef_boom>& ef_boom::operations() {
    static const engine::OperationTable<ef_boom> ops{{"dest", [](ef_boom& e, int) { e.dest(); }}};
    return ops;
}

// At the frame's end: the animation that calls this is still running over its object.
void ef_boom::dest() { scene().destroy_later(object()); }

void expl_del::destroyed() { scene().destroy_later(object()); }

void l_exp_st::start() { scene().start_routine(object(), hui()); }

engine::Routine l_exp_st::hui() {
    co_await engine::wait_seconds(4);
    scene().destroy(object());
}
