/*
 * Maps the button's press and release to the equipped launcher, chosen by `eq_cannon->id`; ids
 * other than the slingshot and the fuse barrel take the aim-and-fire path. Once launched, a press
 * goes to the gun and a release does nothing.
 */
#include "game/controls/launch_press.h"

#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/launcher/aiming.h"
#include "game/launcher/w1_2.h"
#include "game/launcher/w2.h"

namespace {

w2* launcher_of(const ff& c) {
    const play_field* g = c.field();
    return g ? g->w2.get() : nullptr;
}

w1_2* pouch_of(const ff& c) {
    w2* l = launcher_of(c);
    return l ? l->object().find_in_children<w1_2>() : nullptr;
}

void start_aiming(ff& c) {
    c.aim_best = true;
    c.prc_canv();
    // As the aim button does: a player aiming needs to see the power.
    if (c.panel_pricel && c.panel_pricel->active_self()) show(c.paw, true);
    aim_best_at_once(c);
}

}  // namespace

void one_button_down(ff& c, bool hold) {
    if (c.launched()) return c.puff();
    w2* launcher = launcher_of(c);
    if (!launcher || !c.eq_cannon) return;
    switch (c.eq_cannon->id) {
        case starter::slingshot:
            if (w1_2* pouch = pouch_of(c)) pouch->pull_full(launcher->best_angle);
            break;
        case starter::fuse_barrel: launcher->light(); break;
        default:
            // While `prc` is unset a press starts aiming. After that it fires only without `hold`;
            // with it, one_button_up fires.
            if (!c.prc) start_aiming(c);
            else if (!hold) c.boom();
            break;
    }
}

void one_button_up(ff& c, bool hold) {
    if (c.launched() || !c.eq_cannon) return;
    // Only a pouch that was pulled is let go, so a stray release does nothing.
    if (c.eq_cannon->id == starter::slingshot) {
        if (w1_2* pouch = pouch_of(c); pouch && pouch->pulled) pouch->let_go();
    } else if (c.eq_cannon->id != starter::fuse_barrel && hold && c.prc) {
        c.boom();
    }
}
