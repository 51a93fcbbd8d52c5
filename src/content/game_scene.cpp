/*
 * Builds the whole game in a scene in three parts, so that a caller can spread the work over
 * several calls or have build_game run them in one go. The first part reads the tuning and makes
 * the controller with its templates and catalogue; the second adds sounds, adverts and the camera;
 * the third lays the screens over them and sets the hooks for the runner. The parts share a State,
 * and the later ones use what the earlier ones left there, so their order is fixed. Problems
 * collect in out.errors, and out.built is cleared for those in the tuning or the sounds.
 */
#include "content/game_scene.h"

#include "content/best_flight_view.h"
#include "content/builders.h"
#include "content/controls.h"
#include "content/main_menu.h"
#include "content/settings_menu.h"
#include "content/sounds.h"
#include "content/obstacle_catalogue.h"
#include "content/templates.h"
#include "content/tuning.h"
#include "content/ui.h"
#include "game/core/ff.h"
#include "game/core/ff_state.h"
#include "game/core/menu_flow.h"
#include "game/core/catalogue_ids.h"
#include "game/hero/puff.h"
#include "game/shop/shop_screen.h"

namespace content {
namespace {

// The camera, with the white flash just in front of it, covering any screen shape.
engine::Camera& make_camera(engine::Scene& scene, engine::SpriteLibrary& sprites, const Tuning& tuning, ff& c) {
    engine::Object& cam_object = scene.create("Main Camera");
    cam_object.set_local_position({0, 0, -200});
    auto& cam = cam_object.add<engine::Camera>();
    cam.half_height = tuning.camera_half_height;
    engine::Object& flash = sprite_object(scene, &cam_object, "wt", sprites.get("white"), {0, 0, 10});
    flash.set_local_scale({tuning.camera_half_height * 2, tuning.camera_half_height, 1});
    auto* drawer = flash.get<engine::SpriteRenderer>();
    drawer->color = engine::Color::white(0);
    c.wt = drawer;
    return cam;
}

// The press target: from the launch on, a tap anywhere on the play area fires the gun.
void make_press_target(engine::Scene& scene, engine::Object& camera, ff& c) {
    engine::Object& target = camera_press_area(scene, camera, "u", 20);
    target.add<puff>();
    c.u = &target;
}

}  // namespace

// The scene and the sprites are held by reference and must outlive the build, while the data
// directory is its own string. The controller is null until the first part has run, the camera
// until the second.
struct GameBuild::State {
    engine::Scene& scene;
    engine::SpriteLibrary& sprites;
    std::string data_dir;
    GameOptions options;
    GameScene out;
    Tuning tuning;
    ff* controller = nullptr;
    engine::Camera* camera = nullptr;
};

namespace {

using BuildState = GameBuild::State;

// The tuning, the field, the controller and its templates, the obstacle catalogue. False when the
// tuning is unusable and nothing is built.
bool build_field(BuildState& b) {
    engine::Scene& scene = b.scene;
    engine::SpriteLibrary& sprites = b.sprites;
    const GameOptions& options = b.options;
    // Set before the controller is added, since that loads the account at once.
    scene.set_data_dir(b.data_dir);
    b.tuning = load_tuning(options.tuning_file.empty() ? sprites.asset_dir() + "/tuning.json" : options.tuning_file,
                           b.out.errors);
    if (!b.out.errors.empty()) {
        b.out.built = false;
        return false;
    }
    const Tuning& tuning = b.tuning;
    // Starts from the scene's present settings, so those not named here are kept. The tuning gives
    // gravity as a downward amount, so the sign is turned: 10 becomes {0, -10}.
    engine::PhysicsSettings physics = scene.physics().settings();
    physics.gravity = {0, -tuning.gravity};
    physics.steps_per_frame = tuning.physics_steps;
    scene.physics().set_settings(physics);

    FieldTemplates field = make_field_templates(scene, sprites, tuning);
    engine::Object& placed_field = scene.instantiate(field.field);

    // The controller loads the account as soon as it exists.
    engine::Object& controller_object = scene.create("ff");
    ff& c = controller_object.add<ff>();
    b.controller = &c;
    c.prefs = options.saved_prefs ? *options.saved_prefs : load_settings(b.data_dir);
    c.to = tuning.power_swing_step;
    c.game_pref = field.field;
    c.game_go = &placed_field;
    c.gr_pref = field.ground_tile;
    c.fon_pref = field.backdrop_tile;
    c.earth_list = field.earth_list;
    c.locs_list = field.locs_list;
    c.cannons_pref = make_launcher_templates(scene, sprites, tuning);
    c.pers_pref = make_hero_template(scene, sprites, tuning);
    c.mnogo_huev = make_face_lists(sprites);
    for (int i = 0; i < 3; ++i) c.shmiak.push_back(sprites.get("hero" + std::to_string(i) + "_squash"));
    c.effects = make_effect_templates(scene, sprites);
    c.prep_pref = make_obstacle_template(scene);
    c.min_test_pref = options.obstacle_rows ? options.obstacle_rows->first : tuning.min_test_pref;
    c.max_test_pref = options.obstacle_rows ? options.obstacle_rows->second : tuning.max_test_pref;
    // Plain assignment loses nothing, as any tuning error has already ended the function.
    // Catalogue errors leave out.built alone, and the build goes on.
    b.out.errors = load_obstacle_catalogue(sprites, options.catalogue_file, c);
    for (int i = 0; i < 5; ++i) {
        c.bulet.push_back(sprites.get("bullet_" + std::to_string(i)));
        c.weap_pic.push_back(sprites.get("gun_" + std::to_string(i)));
    }
    return true;
}

// The sounds, the adverts, the camera and its press target.
void build_sounds_and_camera(BuildState& b) {
    engine::Scene& scene = b.scene;
    engine::SpriteLibrary& sprites = b.sprites;
    const GameOptions& options = b.options;
    ff& c = *b.controller;
    c.go = &scene.create("go");
    for (std::string& e : load_sounds(scene, c, sprites.asset_dir() + "/sounds.json", options.player,
                                      options.sounds_after_first_frame)) {
        b.out.errors.push_back(std::move(e));
        b.out.built = false;  // the editor opens a broken catalogue, not a broken sound file
    }
    c.interstitial_unit = options.prefs.ad_unit_interstitial;
    c.rewarded_unit = options.prefs.ad_unit_rewarded;
    if (options.ads) scene.set_cover(options.ads->cover());
    c.ad_network = options.ads;

    // The position in the list is the slot number, so the magnet keeps its place although its
    // picture has another name.
    for (int i = 0; i < 6; ++i)
        c.stuf_pic.push_back(i == slot::magnet ? sprites.get("fx_magnet") : sprites.get("stuff_" + std::to_string(i)));
    b.camera = &make_camera(scene, sprites, b.tuning, c);
    make_press_target(scene, b.camera->object(), c);
}

// The screens over the play, and what the runner asks of the controller.
void build_screens(BuildState& b) {
    engine::Scene& scene = b.scene;
    engine::SpriteLibrary& sprites = b.sprites;
    const GameOptions& options = b.options;
    ff& c = *b.controller;
    engine::Object& canvas = scene.create("canvas");
    build_best_flight(scene, sprites, canvas);
    // Made before the HUD and the menus because both are handed it; the shop likewise has to
    // precede the menus, the title and the controls.
    engine::Object& wiring = scene.create("menu_actions", &canvas);
    wiring.add<menu_flow>();
    build_hud(scene, sprites, canvas, c, wiring);
    build_hints(scene, sprites, canvas);
    engine::Object& shop = build_shop(scene, sprites, canvas, c);
    build_menus(scene, sprites, canvas, c, wiring, shop);
    engine::Object& title_panel = build_main_menu(scene, sprites, canvas, c, shop);
    // The title's card lies over the flight readout.
    if (auto* title = c.menu ? c.menu->get<title_screen>() : nullptr)
        title->hides.push_back(canvas.find_child("readout"));
    build_settings_menu(scene, sprites, canvas, c, title_panel);
    build_save_notice(scene, sprites, canvas, c);
    // Comes last, because the controls work on panels that must all exist by now. Without a
    // shop_screen, or with its frame unset, no controls are built.
    if (auto* screen = shop.get<shop_screen>(); screen && screen->shop)
        build_controls(scene, sprites, c, *screen->shop, b.camera->object());

    GameScene& out = b.out;
    // The hooks may be called after the controller is gone: the ref then gives null, and they add
    // nothing, answer false or return a default vector.
    engine::Ref<ff> controller = &c;
    out.describe = [controller](nlohmann::ordered_json& state) {
        if (const ff* f = controller.get()) describe_controller(*f, state);
    };
    // watch_from is reached only when a code was given and neither the catalogue nor the sounds
    // had errors, so a recording does not start on partly loaded data. If it returns false, the
    // watch members of out stay unset.
    if (!options.watch_code.empty() && out.errors.empty() && c.watch_from(options.watch_code)) {
        out.watch_input = c.watch->code.inputs;
        out.playing_back = [controller] {
            const ff* f = controller.get();
            return f && f->playing_back();
        };
        out.watch_screen = [controller] {
            const ff* f = controller.get();
            return f ? f->watch_screen() : engine::Vec2{};
        };
    }
}

}  // namespace

// The braces fill State by position: the last two pairs are out and tuning, while controller and
// camera keep their null defaults. A new member must respect that order.
GameBuild::GameBuild(engine::Scene& scene, engine::SpriteLibrary& sprites, std::string data_dir, GameOptions options)
    : state_(new State{scene, sprites, std::move(data_dir), std::move(options), {}, {}}) {}

// Defined here, where State is complete, because destroying what state_ owns needs the full
// definition.
GameBuild::~GameBuild() = default;

// Counts a part before running it. When the tuning fails, the count jumps to the end and later
// calls return at once; without that, the second part would dereference a null controller. A sound
// error does not stop the third part.
void GameBuild::next() {
    if (built_parts_ >= kParts) return;
    const int part = built_parts_++;
    if (part == 0 && !build_field(*state_)) built_parts_ = kParts;
    else if (part == 1) build_sounds_and_camera(*state_);
    else if (part == 2) build_screens(*state_);
}

// Moves the result out, so call it once and after the last part, which is where the hooks are set.
GameScene GameBuild::take() { return std::move(state_->out); }

GameScene build_game(engine::Scene& scene, engine::SpriteLibrary& sprites, const std::string& data_dir,
                     const GameOptions& options) {
    GameBuild build(scene, sprites, data_dir, options);
    for (int i = 0; i < GameBuild::kParts; ++i) build.next();
    return build.take();
}

}  // namespace content
