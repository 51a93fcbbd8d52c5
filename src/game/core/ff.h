#pragma once
// The game's one controller: the account, the flight's state and the operations every other
// component calls. Fields marked "scene" are set by the content when the scene is built; the
// rest is game state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/handle.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/core/account.h"
#include "game/world/world_records.h"

class game;

class ff : public engine::ComponentOf<ff>, public ff_records, public world_records {
public:
    // The faces of one character.
    struct list_huev {
        std::vector<engine::Sprite> pod_hui;
    };

    ff();

    // --- Account (the working account is the default account itself for a new player) ---
    std::shared_ptr<acc> account;
    all_so* eq_cannon = nullptr;  // entries of account's lists, not copies
    all_so* eq_weap = nullptr;
    all_so* eq_pers = nullptr;
    const std::shared_ptr<acc>& default_account() const { return account_def; }

    // --- Play field and its contents (scene) ---
    engine::Prefab game_pref;
    engine::ObjRef game_go;
    engine::Ref<::game> game_cmp;
    std::vector<engine::Prefab> cannons_pref;  // by starter id
    engine::Prefab pers_pref;
    std::vector<list_huev> mnogo_huev;  // by character id
    std::vector<engine::Prefab> effects;  // 0 new record, 1 kaki puff
    engine::Prefab gr_pref, fon_pref;
    std::vector<earth_class> earth_list;
    std::vector<loc_class> locs_list;
    engine::ObjRef go;  // kept at the hero's position

    // --- HUD (scene) ---
    std::vector<engine::Ref<engine::Image>> puls_ref;  // ammunition icons, one per shot
    std::vector<engine::Sprite> bulet;                 // ammunition icon per gun id
    engine::Ref<engine::Image> weap_ref;
    std::vector<engine::Sprite> weap_pic;  // gun picture per gun id
    std::vector<engine::ObjRef> stuf_ref;  // power-up buttons
    std::vector<engine::Ref<engine::Text>> stuf_in_game_text;  // their count labels
    engine::ObjRef paw;
    engine::Ref<engine::Image> paw_ind;  // the power indicator
    engine::ObjRef panel_pricel, pause, stuff_canv, u;
    engine::Ref<engine::Text> visota, dlina, rybl, doll, n_coin, n_diam;
    engine::Ref<engine::SpriteRenderer> wt;  // the white flash over the view
    engine::ObjRef game_over_canv, pause_menu;
    engine::Ref<engine::Text> record_text, n_dist, n_rub_pls, n_dol_pls;
    engine::Ref<engine::Button> AD_but;

    // --- Flight state ---
    std::int32_t stat_coin = 0, stat_diamond = 0;
    bool game = false;
    bool spam = false;
    bool prc = false;
    bool paus_bool = false;
    bool rebut_bool = false;
    bool ship = false;
    bool alien = false;
    std::vector<bool> stuf_rez = std::vector<bool>(6, false);
    float zasvet_time = 0, zasvet_full = 0, slow_time = 0;
    std::int32_t to = 10;  // scene: power swing step in thousandths of a fill, sign flips at bounces
    storona to_cosm = storona::верх;

    // --- Operations (bound to buttons and called by other components) ---
    void save();
    void load_();
    void rebut_canv();
    void prc_canv();
    void boom();
    void boom_after();
    void addforce(float f, engine::Vec3 p);
    void slow_motion(float time);
    void zasvet(float time);
    void change_gg();
    void alien_drop();
    void game_over_show();
    engine::Routine game_over_show_karut();
    void paused_canv();
    void game_off();
    void quite();
    void ch_gr();
    void ch_fr();
    void ch_cosm(std::int32_t i);

    // Platform events the runner forwards: the back button, closing the window, going to the
    // background. Closing and the background save, so nothing earned is lost.
    void app_back();
    void app_close();
    void app_background();

    static const engine::OperationTable<ff>& operations();

    void created() override;
    void start() override;
    void update() override;

    // Read by the state dump and the tests.
    bool camera_follows() const { return to_cam; }
    float tile_threshold() const { return ex; }

private:
    void equip_lookup();
    void flash_fade();
    void world_triggers();
    void camera_follow();
    void detect_rest();
    void flight_hud();
    void freeze_countdown();
    // The values one game over keeps while its routine waits.
    struct game_over_values {
        std::int64_t dst = 0;  // distance in whole metres
        bool rec = false;      // a new record whose bonus is still to be paid
    };
    std::string record_(game_over_values& v);

    std::shared_ptr<acc> account_def;
    bool to_cam = false;
    float ex = 81.9f, ef = 0, eff = 49;
    std::int32_t max_ts = 10, timer_spawn = 0;
};
