#pragma once
// The game's one controller: the account, the flight's state and the operations every other
// component calls. Each subsystem keeps its own fields in a records struct that `ff` mixes in
// (world_records, launcher_records, ...); what is left here belongs to the game's control.
// Each section names the file (below src/game) that defines its operations.
// Fields marked "scene" are set by the content when the scene is built; the rest is game state.
//
// Errors in the game layer: what the scene must provide (templates, lists, their lengths) is
// checked once at start-up by check_scene(), which logs every problem; code then skips a missing
// optional object (a null handle) rather than crash. What a loaded account or a catalogue file
// may hold is repaired or refused where it is read. Assertions are kept for what only a bug in
// our own code can break.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/scene/handle.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_records.h"
#include "game/ghost/ghost_records.h"
#include "game/core/account.h"
#include "game/hero/hero_records.h"
#include "game/launcher/launcher_records.h"
#include "game/obstacles/obstacle_records.h"
#include "game/settings/settings_records.h"
#include "game/share/share_records.h"
#include "game/shop/power_up_records.h"
#include "game/shop/shop_records.h"
#include "game/sound/sound_records.h"
#include "game/world/world_records.h"

class game;
// The play field's root record `game`, named apart from the controller's flag `game`.
using play_field = game;
class save_writer;

class ff : public engine::ComponentOf<ff>,
           public ff_records,
           public world_records,
           public launcher_records,
           public hero_records,
           public obstacle_records,
           public power_up_records,
           public shop_records,
           public ads_records,
           public ghost_records,
           public sound_records,
           public settings_records,
           public share_records {
public:
    ff();

    // --- Account (the working account is the default account itself for a new player;
    //     core/account.cpp, core/default_account.cpp) ---
    std::shared_ptr<acc> account;
    all_so* eq_cannon = nullptr;     // the equipped starter: an entry of account's list, not a copy
    all_so* eq_weap = nullptr;       // the gun of this flight: the equipped one as the flight began
    all_so* eq_weap_next = nullptr;  // a gun equipped during a flight, taken at the next flight reset
    all_so* eq_pers = nullptr;       // the equipped character
    const std::shared_ptr<acc>& default_account() const { return account_def; }

    // --- Play field (scene; core/game_field.h, the lookups in hero/ff_hero.cpp) ---
    engine::Prefab game_pref;          // the play field template, carrying `game`
    engine::ObjRef game_go;            // the current play field
    engine::Ref<play_field> game_cmp;  // its `game` record
    // The current play field's record and its hero; null when there is none.
    play_field* field() const;
    engine::Object* hero() const;
    std::vector<engine::Prefab> effects;  // effect templates by fixed index (see catalogue_ids.h)

    // --- Flight HUD and panels (scene) ---
    engine::ObjRef pause;                    // the pause button, shown only during a flight
    engine::ObjRef stuff_canv;               // the power-up panel, shown only during a flight
    engine::ObjRef u;                        // the press target that fires the gun, shown from the launch on
    engine::Ref<engine::Text> visota;        // altitude of the flight
    engine::Ref<engine::Text> dlina;         // distance of the flight
    engine::Ref<engine::Text> rybl;          // coins picked up in this flight
    engine::Ref<engine::Text> doll;          // diamonds picked up in this flight
    engine::Ref<engine::Text> n_coin;        // the account's coins
    engine::Ref<engine::Text> n_diam;        // the account's diamonds
    engine::Ref<engine::SpriteRenderer> wt;  // the white flash over the view
    engine::ObjRef game_over_canv;           // the game-over panel
    engine::Ref<engine::Text> record_text;   // record and reward message (colour markup)
    engine::Ref<engine::Text> n_dist;        // distance of the ended flight
    engine::Ref<engine::Text> n_rub_pls;     // coins of the ended flight
    engine::Ref<engine::Text> n_dol_pls;     // diamonds of the ended flight
    engine::Ref<engine::Button> AD_but;      // the rewarded advert's button
    engine::ObjRef save_notice;              // over every screen while the newest save has failed

    // --- Flight state. Above each field: the files (below src/game) that set it and clear it. ---
    // Added to by hero/gg_triggers.cpp (an obstacle's touch); zeroed by core/ff_reset.cpp.
    std::int32_t stat_coin = 0;     // coins picked up in this flight
    std::int32_t stat_diamond = 0;  // diamonds picked up in this flight
    // Set: launcher/ff_launcher.cpp (launch), core/ff_pause.cpp (unpause); cleared: core/ff_frame.cpp (rest),
    // core/ff_pause.cpp (game_off, which core/menu_flow.cpp and editor/editor_flight.cpp call).
    bool game = false;  // a flight is in progress
    // Set: launcher/ff_launcher.cpp (launch); cleared: core/ff_reset.cpp, core/ff_game_over.cpp.
    bool spam = false;  // the spawn cadence and the flight HUD are on
    // Set and cleared only by paused_canv (core/ff_pause.cpp), whoever calls it.
    bool paus_bool = false;  // paused
    // Set: core/ff_game_over.cpp; cleared: core/ff_reset.cpp.
    bool rebut_bool = false;  // a game over is showing, until the next flight reset
    // Set: hero/gg_triggers.cpp (a catching obstacle); cleared: core/ff_game_over.cpp, core/ff_reset.cpp.
    bool ship = false;  // the hero is held by a catching obstacle
    // Set: obstacles/prep_anim.cpp (its alien event); cleared: alien_drop (hero/ff_hero.cpp), core/ff_reset.cpp.
    bool alien = false;  // an alien carries the hero
    // Set by zasvet, counted down to 0 by flash_fade (both core/ff_effects.cpp).
    float zasvet_time = 0;  // frames of flash left
    float zasvet_full = 0;  // length of the current flash in frames
    // Set: slow_motion (core/ff_effects.cpp), hero/gg_triggers.cpp (a freezing row), core/ff_game_over.cpp (1, to
    // end a freeze); counted down and cleared by freeze_countdown (core/ff_effects.cpp).
    float slow_time = 0;  // freeze countdown in frames; 0 when no freeze runs
    // The subsystems' flags, in their records:
    // - prc (launcher_records.h): toggled by prc_canv and cleared by boom (launcher/ff_launcher.cpp); cleared by
    //   core/ff_reset.cpp.
    // - aim_best (launcher_records.h): set by controls/launch_press.cpp (aiming without a pointer); cleared by
    //   core/menu_flow.cpp (the aim button) and core/ff_reset.cpp.
    // - stuf_rez (power_up_records.h): set by stuf_activ, cleared when its timer runs out (both shop/ff_power_ups.cpp)
    //   and by core/ff_reset.cpp.
    // - spawn_refusal_logged (obstacle_records.h): set by obstacles/ff_spawner.cpp, cleared at the launch
    //   (launcher/ff_launcher.cpp).
    // - ghost_flying, ghost_to_keep (ghost_records.h): set and cleared only by ghost/best_flight.cpp.
    // - advert_covering (ads_records.h): written by the frame's first step (core/ff_frame.cpp).

    // --- Save file (save/ff_save.cpp; written by a thread of its own: save() hands over a copy
    //     and returns) ---
    void save();
    void load_();
    // Waits until every save handed over is on the disk; quitting, closing and going to the
    // background do, so nothing earned is lost when the process ends.
    void finish_saves();
    // The flight just flown set a new record: its path is the new ghost, and the save's thread
    // writes it to ghost.json.
    void keep_ghost(const ghost_track& track);
    // `prefs` changed (a switch, a hint done): the save's thread writes them to settings.json.
    void keep_settings();
    // Whether the newest save failed; the next save tries again, and play goes on meanwhile.
    bool save_failing() const;
    // --- Flight reset (core/ff_reset.cpp) ---
    void rebut_canv();
    // --- Launch (launcher/ff_launcher.cpp) ---
    void prc_canv();
    void boom();
    void boom_after();
    // --- Effects (core/ff_effects.cpp) ---
    void addforce(float f, engine::Vec3 p);
    void slow_motion(float time);
    void zasvet(float time);
    // --- Hero (hero/ff_hero.cpp) ---
    void change_gg();
    void alien_drop();
    // --- Game over and pause (core/ff_game_over.cpp, core/ff_pause.cpp) ---
    void game_over_show();
    engine::Routine game_over_show_karut();
    void paused_canv();
    void game_off();
    void quite();
    // --- Obstacles (obstacles/ff_spawner.cpp, obstacles/ff_authoring.cpp) ---
    void spawn_prep();
    // A copy of the obstacle template dressed from `row`, in front of the camera, for the
    // designers to work on with the obstacle's own operations.
    void obstacle_place(std::int32_t row);
    void catalogue_save();
    // --- Power-ups and the gun (shop/ff_power_ups.cpp, shop/ff_gun.cpp) ---
    void stuf_activ(std::int32_t id);
    void puff();
    void bullet_fly();
    void expl();
    // --- Adverts (ads/ff_adverts.cpp; handlers run on the main thread, posted there from the
    //     network's thread) ---
    void RequestRewarded();
    void r_watch_prize();
    using advert = engine::ads::Advert;
    using advert_args = engine::ads::EventArgs;
    void HandleOnAdLoaded(advert& sender, const advert_args& args);
    void HandleOnAdFailedToLoad(advert& sender, const advert_args& args);
    void HandleOnAdOpened(advert& sender, const advert_args& args);
    void HandleOnAdClosed(advert& sender, const advert_args& args);
    void HandleOnAdLeavingApplication(advert& sender, const advert_args& args);
    void HandleRewardedAdLoaded(advert& sender, const advert_args& args);
    void HandleRewardedAdFailedToLoad(advert& sender, const advert_args& args);
    void HandleRewardedAdOpening(advert& sender, const advert_args& args);
    void HandleRewardedAdFailedToShow(advert& sender, const advert_args& args);
    void HandleUserEarnedReward(advert& sender, const advert_args& args);
    void HandleRewardedAdClosed(advert& sender, const advert_args& args);
    // --- World (world/ff_world.cpp) ---
    void ch_gr();
    void ch_fr();
    void ch_cosm(std::int32_t i);
    // --- Shop (shop/ff_shop.cpp) ---
    void shop_buy(std::int32_t id);               // opens tab `id` with its rows filled in
    void weap_buy_eq_canv(std::int32_t list_id);  // buys or equips entry list_id % 10 of tab list_id / 10
    void exit_shop_canv();                        // shows the screen the shop was reached from

    // --- Sharing a flight (share/ff_share.cpp) ---
    void share();    // writes the last flight's code to a file of the data folder, for a friend
    void beat_it();  // after a friend's flight: the player's own flight against it
    // Plays the friend's flight of the code `text` from the start-up on; false (saying why in the
    // log) for a code that cannot be played, and the game starts as ever.
    bool watch_from(const std::string& text);
    bool watching() const;                   // a friend's flight, not a race: nothing of the player's changes
    bool playing_back() const;               // the friend's flight flies on its own input
    bool friends_account_in_play() const;    // the friend's flight and its panel's making: nothing is saved
    bool own_unchanged_since_watch() const;  // the player's account and settings as the files hold them
    // The screen size the friend's flight had in the coming frame: the pointer's positions mean
    // what they meant on it.
    engine::Vec2 watch_screen() const;
    std::int64_t flag_metres() const;  // where the flag stands: the record, or the raced flight's end

    // --- Sound and settings (sound/ff_sound.cpp) ---
    void apply_settings();  // the sound and music switches of `prefs` act at once

    // Platform events the runner forwards (core/ff_pause.cpp): the back button, closing the window, going to the
    // background and coming back. Closing and the background save, so nothing earned is lost.
    void app_back();
    void app_close();
    void app_background();
    void app_foreground();

    static const engine::OperationTable<ff>& operations();  // core/ff_operations.cpp

    void created() override;  // core/ff_startup.cpp
    void start() override;    // core/ff_startup.cpp
    void update() override;   // core/ff_frame.cpp

    // The hero has left the launcher (until the next flight reset; launcher/ff_launcher.cpp).
    bool launched() const;

    // Read by the state dump and the tests.
    bool camera_follows() const { return to_cam; }
    float tile_threshold() const { return ex; }

private:
    // The gun and the power-ups act only on a running flight that nothing lies over.
    bool flight_in_hand() const { return game && !paus_bool; }
    void equip_lookup();     // core/ff_startup.cpp
    void power_up_timers();  // shop/ff_power_ups.cpp
    void world_triggers();   // world/ff_world.cpp
    // Tiles off their lists (world/far_tiles.cpp).
    void leave_backdrop_tile(play_field& g, const engine::ObjRef& tile);
    void keep_tiles_near(play_field& g, float camera_x);
    // The frame's steps (core/ff_frame.cpp, the countdowns in core/ff_effects.cpp).
    void flash_fade();
    void camera_follow();
    void detect_rest();
    void flight_hud();
    void freeze_countdown();
    // The spawner (obstacles/ff_spawner.cpp).
    void spawn_cadence();
    // The range a row is drawn from; false (saying why, once a flight) when it holds no row.
    bool spawn_range(std::int32_t& lo, std::int32_t& hi, std::int32_t band_rows);
    // Sharing (share/ff_share.cpp): the flight's seed at its reset and the watch's stages; the
    // code's start, each frame's input, and the code at rest.
    std::uint64_t flight_seed();
    void own_account_back();
    void end_watch();
    void record_flight_start(std::uint64_t seed);
    void record_flight_frame();
    void flight_at_rest(std::int64_t metres);
    // The values one game over keeps while its routine waits (core/ff_game_over.cpp).
    struct game_over_values {
        std::int64_t dst = 0;  // distance in whole metres
        bool rec = false;      // a new record whose bonus is still to be paid
    };
    std::string record_(game_over_values& v);
    // The shop (shop/ff_shop.cpp).
    std::string rub_dol(std::int32_t tab) const;  // the currency after a price on tab `tab`
    engine::Routine not_money(buy_context b);
    void equip_gun(all_so& gun);
    // Adverts (ads/ff_adverts.cpp).
    void RequestInterstitial();
    void GameOver();
    using advert_handler = void (ff::*)(advert&, const advert_args&);
    void on_advert(advert& a, engine::ads::Event event, advert_handler handler);
    // A new advert object for the unit, tracked, with the handlers subscribed, loading.
    std::shared_ptr<advert> request_advert(
        engine::ads::Format format, const std::string& unit,
        std::initializer_list<std::pair<engine::ads::Event, advert_handler>> handlers);

    std::shared_ptr<acc> account_def;  // the default account built at construction
    // The save file's thread, from the load on; shared, as a template's copy of `ff` would be.
    std::shared_ptr<save_writer> saves_;
    // Set: launcher/ff_launcher.cpp (launch); cleared: core/ff_reset.cpp.
    bool to_cam = false;  // the camera follows the hero
};
