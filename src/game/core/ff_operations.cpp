// Every operation of the controller that a button, an animation event or an input script may
// call by name, grouped by subsystem.
#include "game/core/ff.h"

const engine::OperationTable<ff>& ff::operations() {
    static const engine::OperationTable<ff> ops{
        // Save file.
        {"save", [](ff& c, int) { c.save(); }},
        // Flight reset, launch and effects.
        {"rebut_canv", [](ff& c, int) { c.rebut_canv(); }},
        {"prc_canv", [](ff& c, int) { c.prc_canv(); }},
        {"boom", [](ff& c, int) { c.boom(); }},
        {"boom_after", [](ff& c, int) { c.boom_after(); }},
        {"zasvet", [](ff& c, int t) { c.zasvet(static_cast<float>(t)); }},
        {"slow_motion", [](ff& c, int t) { c.slow_motion(static_cast<float>(t)); }},
        // Game over and pause.
        {"paused_canv", [](ff& c, int) { c.paused_canv(); }},
        {"game_off", [](ff& c, int) { c.game_off(); }},
        {"quite", [](ff& c, int) { c.quite(); }},
        // Hero.
        {"change_gg", [](ff& c, int) { c.change_gg(); }},
        {"alien_drop", [](ff& c, int) { c.alien_drop(); }},

        // Obstacles.
        {"obstacle_place", [](ff& c, int row) { c.obstacle_place(row); }},
        {"catalogue_save", [](ff& c, int) { c.catalogue_save(); }},

        // Shop.
        {"shop_buy", [](ff& c, int id) { c.shop_buy(id); }},
        {"weap_buy_eq_canv", [](ff& c, int list_id) { c.weap_buy_eq_canv(list_id); }},
        {"exit_shop_canv", [](ff& c, int) { c.exit_shop_canv(); }},

        // Power-ups and the gun.
        {"stuf_activ", [](ff& c, int slot) { c.stuf_activ(slot); }},
        {"puff", [](ff& c, int) { c.puff(); }},
        {"bullet_fly", [](ff& c, int) { c.bullet_fly(); }},
        {"expl", [](ff& c, int) { c.expl(); }},

        // Adverts.
        {"r_watch_prize", [](ff& c, int) { c.r_watch_prize(); }},

        // Sharing a flight.
        {"share", [](ff& c, int) { c.share(); }},
        {"beat_it", [](ff& c, int) { c.beat_it(); }},

        // Platform events.
        {"app_back", [](ff& c, int) { c.app_back(); }},
        {"app_close", [](ff& c, int) { c.app_close(); }},
        {"app_background", [](ff& c, int) { c.app_background(); }},
        {"app_foreground", [](ff& c, int) { c.app_foreground(); }},
    };
    return ops;
}
