/*
 * Builds a small scene on which the controller can start, with templates made in code. SetUp()
 * makes an empty folder and a scene with a camera, make_controller() adds the templates and the
 * controller, and the first frame after that runs the start-up; a test may change the controller
 * in between.
 */
#include "bare_fixture.h"

#include <unistd.h>

#include <string>

#include "game/core/game_field.h"
#include "game/launcher/w2.h"

void BareGame::SetUp() {
    engine::set_log_quiet(true);
    engine::clear_log();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the test and the process, so test processes running side by side do not share a
    // save file.
    data_dir = std::filesystem::temp_directory_path() /
               ("flight-bare-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_dir);
    std::filesystem::create_directories(data_dir);
    scene = std::make_unique<engine::Scene>();
    scene->set_data_dir(data_dir.string());
    scene->set_screen_size({1280, 720});
    engine::Object& camera = scene->create("Main Camera");
    camera.set_local_position({0, 0, -200});
    camera.add<engine::Camera>();
}

void BareGame::TearDown() {
    scene.reset();  // the controller's last saves land before the folder goes
    std::filesystem::remove_all(data_dir);
}

ff& BareGame::make_controller() {
    engine::Scene& s = *scene;
    engine::Object& field = s.create_template("play_field");
    field.add<game>();

    std::vector<engine::Prefab> launchers;
    for (std::size_t id = 0; id < ff_records::default_account().all_canon.size(); ++id) {
        engine::Object& launcher = s.create_template("launcher_" + std::to_string(id));
        auto& seat_owner = launcher.add<w2>();
        seat_owner.p = &s.create("seat", &launcher);
        launchers.push_back(s.make_prefab(launcher));
    }

    engine::Object& hero = s.create_template("hero");
    hero.add<engine::RigidBody>();
    hero.add<engine::BoxCollider>().size = {1, 1};

    engine::Object& controller = s.create("ff");
    // The account is read as the component is added, so the scene must know its folder by now; the
    // prefabs can follow, as the start-up that needs them waits for the first frame.
    c = &controller.add<ff>();  // loads the account now
    c->game_pref = s.make_prefab(field);
    c->game_go = &s.instantiate(c->game_pref);
    c->cannons_pref = std::move(launchers);
    c->pers_pref = s.make_prefab(hero);
    return *c;
}

engine::Object* BareGame::hero() const {
    const game* g = c->game_cmp.get();
    return g ? g->gg.get() : nullptr;
}
