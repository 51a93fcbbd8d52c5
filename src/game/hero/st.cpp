/*
 * Looks up the controller, its hero and the hero's component once, at start; a failed step leaves
 * the later ones unset.
 */
#include "game/hero/st.h"

#include "game/core/find_controller.h"
#include "game/core/game_field.h"
#include "game/hero/gg.h"

void st::start() {
    ff_ = find_controller(scene());
    const play_field* g = ff_ ? ff_->field() : nullptr;
    if (!g) return;
    gg = g->gg;
    // The leading :: names the class, which the member gg hides here.
    if (engine::Object* hero = gg.get()) ggg = hero->get<::gg>();
}
