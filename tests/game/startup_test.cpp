// Start-up and flight reset on the real scene.
#include "game_fixture.h"

#include "game/save/save_file.h"

namespace {

// Checks the state that start_game and the flight reset rebut_canv leave in the scene, reading it
// mostly through the shared controller pointer c. Tests that need a particular account write it
// into data_dir before start_game, because the equipped items and counts are taken from the save
// at that point. Several tests then disturb a value by hand and call rebut_canv, to tell what a
// reset rewrites from what it leaves alone. The last two drive GameBuild directly, one part at a
// time, instead of going through start_game.
void save_with(const std::filesystem::path& dir, const std::function<void(ff_records::acc&)>& change) {
    auto account = ff_records::default_account();
    change(account);
    // A failed ASSERT returns from this helper only; the calling test records the failure and
    // carries on. It also requires the helper to return void.
    ASSERT_TRUE(save_account(dir.string(), account));
}

// Reads the object's own flag, not its parents', so a button inside a hidden panel can still count
// as shown. An empty handle counts as hidden.
bool shown(const engine::ObjRef& o) { return o && o->active_self(); }

}  // namespace

class Startup : public GameFixture {};

TEST_F(Startup, ANewPlayerPlaysTheDefaultAccountItselfAndItIsSaved) {
    start_game();
    EXPECT_EQ(c->account, c->default_account());
    // The equipped pointers are compared by address: they must point into the account's own lists,
    // so that a change made through them is a change to the account.
    EXPECT_EQ(c->eq_cannon, &c->account->all_canon[0]);
    EXPECT_EQ(c->eq_weap, &c->account->all_weap[0]);
    EXPECT_EQ(c->eq_pers, &c->account->all_pers[0]);
    // Writing through one pointer and reading through the other proves they are one object. The
    // coins are changed in memory only, so the account loaded below must still equal the untouched
    // default.
    c->account->coin = 5;
    EXPECT_EQ(c->default_account()->coin, 5);
    auto def = std::make_shared<ff_records::acc>(ff_records::default_account());
    EXPECT_EQ(*load_account(data_dir.string(), def), ff_records::default_account());
}

TEST_F(Startup, TheResetSeatsTheHeroInTheEquippedLauncher) {
    start_game();
    engine::Object* launcher_object = field()->pushka.get();
    ASSERT_NE(launcher_object, nullptr);
    EXPECT_EQ(launcher_object->name(), "gun");
    EXPECT_EQ(launcher()->ip, 0);
    EXPECT_EQ(hero_object()->name(), "gg");
    EXPECT_EQ(hero_object()->parent(), launcher()->p.get());
    EXPECT_EQ(hero_object()->local_position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(field()->ggrg.get(), hero_object()->get<engine::RigidBody>());
    EXPECT_EQ(hero_object()->find_in_children<engine::SpriteRenderer>()->sprite, c->mnogo_huev[0].pod_hui[0]);
    EXPECT_NEAR(hero_object()->child(0)->local_rotation(), -60, 1e-4);
    EXPECT_EQ(camera(), (engine::Vec3{0, 0, -200}));
    for (auto* label : {c->visota.get(), c->dlina.get()}) EXPECT_EQ(label->text(), "0м");
    for (auto* label : {c->rybl.get(), c->doll.get()}) EXPECT_EQ(label->text(), "+0");
    EXPECT_FALSE(shown(c->pause));
    EXPECT_FALSE(shown(c->stuff_canv));
    EXPECT_FALSE(shown(c->u));
    EXPECT_FALSE(c->spam);
    EXPECT_FALSE(c->rebut_bool);
    // Start-up hides the power indicator whatever the starter; a later reset with a cannon shows it.
    EXPECT_FALSE(shown(c->paw));
    EXPECT_TRUE(shown(c->panel_pricel));
    c->rebut_canv();
    EXPECT_TRUE(shown(c->paw));
}

TEST_F(Startup, SlingshotAndFuseBarrelHideTheIndicatorWithAFullFill) {
    for (int id : {1, 4}) {
        SCOPED_TRACE(id);
        equip_starter_in_save(id);
        start_game();
        // A fill of 0.3 is neither result a reset can give, so the 1.0 here and the 0.0 in the
        // next loop can only come from rebut_canv.
        c->paw_ind->set_fill(0.3f);
        c->rebut_canv();
        EXPECT_EQ(c->paw_ind->fill(), 1.0f);
        EXPECT_FALSE(shown(c->paw));
        EXPECT_FALSE(shown(c->panel_pricel));
        EXPECT_EQ(launcher()->ip, id);
    }
    for (int id : {2, 3, 5}) {
        SCOPED_TRACE(id);
        equip_starter_in_save(id);
        start_game();
        c->paw_ind->set_fill(0.3f);
        c->rebut_canv();
        EXPECT_FLOAT_EQ(c->paw_ind->fill(), 0.0f);  // a cannon's bar starts empty
        EXPECT_TRUE(shown(c->paw));
    }
}

TEST_F(Startup, AmmunitionIconsFollowTheGunsShots) {
    save_with(data_dir, [](ff_records::acc& a) {
        // Clears the flag on every other weapon as well, so that exactly one is equipped in the
        // save.
        for (auto& w : a.all_weap) w.eqp = w.id == 3 ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
    });
    start_game();
    ASSERT_EQ(c->eq_weap->id, 3);
    EXPECT_EQ(c->eq_weap->to_pul, 16);
    ASSERT_EQ(c->puls_ref.size(), 16u);
    for (auto& icon : c->puls_ref) {
        EXPECT_TRUE(icon->object().active());
        EXPECT_EQ(icon->sprite, c->bulet[3]);
    }
    EXPECT_EQ(c->weap_ref->sprite, c->weap_pic[3]);

    // Changes the pointer directly, without a save or restart, so only the reset can update the
    // icons. Of the 16, indices 0 to 5 stay on and 6 to 15 go off.
    c->eq_weap = &c->account->all_weap[0];  // six shots
    c->rebut_canv();
    for (std::size_t i = 0; i < c->puls_ref.size(); ++i) EXPECT_EQ(c->puls_ref[i]->object().active(), i < 6) << i;
}

TEST_F(Startup, PowerUpButtonsShowForOwnedOnesAndKeepTheirStateOtherwise) {
    save_with(data_dir, [](ff_records::acc& a) { a.all_stuf[5].max_pul = 3; });
    start_game();
    EXPECT_TRUE(shown(c->stuf_ref[0]));  // two charges in the default account
    EXPECT_TRUE(shown(c->stuf_ref[5]));
    EXPECT_FALSE(shown(c->stuf_ref[2]));  // none owned: left as it was
    EXPECT_EQ(c->account->all_stuf[0].to_pul, 2);

    // Sets up two opposite cases for one reset: a button with no charges is switched on by hand,
    // and an owned power-up is drained to 0. The first must be left alone, the second refilled to
    // 2.
    c->stuf_ref[2]->set_active(true);
    c->account->all_stuf[0].to_pul = 0;
    c->rebut_canv();
    EXPECT_TRUE(shown(c->stuf_ref[2]));  // a 0-count button keeps its visibility
    EXPECT_EQ(c->account->all_stuf[0].to_pul, 2);
}

TEST_F(Startup, AResetReplacesTheWholePlayField) {
    start_game();
    // These handles are taken before the reset and test false once their objects are destroyed,
    // which a raw pointer could not show.
    engine::ObjRef old_field = c->game_go, old_hero = field()->gg;
    c->rebut_canv();
    EXPECT_FALSE(old_field);
    EXPECT_FALSE(old_hero);
    EXPECT_TRUE(c->game_go);
    EXPECT_EQ(c->game_cmp.get(), c->game_go->get<game>());
    // Counts over the whole scene, so an old play field left anywhere in it would make the total
    // 2.
    int fields = 0;
    for (engine::Object* o : scene->all_objects()) fields += o->get<game>() != nullptr;
    EXPECT_EQ(fields, 1);
}

TEST_F(Startup, TheAimButtonBringsTheHiddenIndicatorIntoViewForCannonsOnly) {
    start_game();
    // The indicator must start hidden, or its being visible after the tap would prove nothing.
    ASSERT_FALSE(shown(c->paw));
    tap(*button_for(*c->panel_pricel.get(), "aim"));
    EXPECT_TRUE(c->prc);
    EXPECT_TRUE(shown(c->paw));

    equip_starter_in_save(1);
    start_game();
    ASSERT_TRUE(scene->find("canvas/menu_actions")->call("aim"));  // its button is hidden with the slingshot
    EXPECT_TRUE(c->prc);
    EXPECT_FALSE(shown(c->paw));
}

// A page runs each part of the game's build as a task of its own: each part adds its share of the
// scene, and the whole is the game one build_game makes.
TEST_F(Startup, TheGameIsBuiltInPartsEachAddingItsShareOfTheScene) {
    // Repeats the scene set-up by hand so that the scene can be inspected between parts.
    scene = std::make_unique<engine::Scene>();
    driver.drive(*scene);
    scene->set_screen_size({1280, 720});
    sprites.load_manifest(FLIGHT_ASSET_DIR, "sprites.json");
    content::GameBuild build(*scene, sprites, data_dir.string(), options);
    // Searches the scene anew on each call, so the same name can be absent after one part and
    // present after the next.
    const auto built = [&](const char* name) { return scene->find(name) != nullptr; };

    build.next();
    ASSERT_EQ(scene->each<ff>().size(), 1u);
    EXPECT_EQ(scene->each<ff>().front()->account, scene->each<ff>().front()->default_account());
    EXPECT_FALSE(built("Main Camera"));
    EXPECT_FALSE(built("canvas"));
    build.next();
    EXPECT_TRUE(built("Main Camera"));
    EXPECT_FALSE(built("canvas"));
    build.next();
    EXPECT_TRUE(built("canvas"));
    const std::size_t objects = scene->all_objects().size();
    build.next();  // nothing is left to build
    EXPECT_EQ(scene->all_objects().size(), objects);

    game_scene = build.take();
    EXPECT_TRUE(game_scene.built);
    EXPECT_TRUE(game_scene.errors.empty());
    ASSERT_TRUE(game_scene.describe);
    c = scene->each<ff>().front();
    frames(1);
    EXPECT_TRUE(shown(c->menu));
}

TEST_F(Startup, AnUnusableTuningStopsTheBuildAtItsFirstPart) {
    const auto path = data_dir / "broken_tuning.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // build reads it.
    std::ofstream(path) << "{ not json";
    options.tuning_file = path.string();
    scene = std::make_unique<engine::Scene>();
    sprites.load_manifest(FLIGHT_ASSET_DIR, "sprites.json");
    content::GameBuild build(*scene, sprites, data_dir.string(), options);
    // Keeps calling next after the first part has failed: the later parts must add no objects and
    // no further errors, hence the empty scene and the single error below.
    for (int i = 0; i < content::GameBuild::kParts; ++i) build.next();
    EXPECT_TRUE(scene->roots().empty());
    const content::GameScene out = build.take();
    EXPECT_FALSE(out.built);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_NE(out.errors[0].find(path.string()), std::string::npos) << out.errors[0];
}
