// The launch, the controller's flash and freeze, and the four launchers, on the real scene
// driven with pointer input.
#include "game_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/save/save_file.h"
#include "game/launcher/w1_2.h"
#include "test_helpers.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A power-up slot's own flag: its panel hides all of them before the launch.
bool slot_shown(const engine::ObjRef& o) { return o && o->active_self(); }

void expect_near(engine::Vec2 actual, engine::Vec2 expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

void expect_near(engine::Vec3 actual, engine::Vec3 expected, float tolerance, const std::string& what = "") {
    expect_near(actual.xy(), expected.xy(), tolerance, what);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The slingshot's bands as the player sees them: the mean length and the mean of the unit
// vectors from the pouch ends to the fork ends.
struct Bands {
    float length;
    engine::Vec2 direction;
};

Bands measure(const w2& sling) {
    const engine::Vec2 ua = sling.a2_ob->position().xy() - sling.a1_ob->position().xy();
    const engine::Vec2 ub = sling.b2_ob->position().xy() - sling.b1_ob->position().xy();
    return {(ua.length() + ub.length()) * 0.5f, (ua / ua.length() + ub / ub.length()) * 0.5f};
}

float fill_for(float band_length) { return std::clamp((band_length - 3.4f) / 7.4999995f, 0.0f, 1.0f); }

// The facing a sighted barrel should have after one aiming frame: stepped away from the
// pointer-to-barrel vector by the (negative) turn rate, so toward the pointer, then taken as a
// unit vector, its y held within the launcher's bounds and its x never below 0.1.
engine::Vec2 next_aim(engine::Vec2 facing, engine::Vec2 barrel, engine::Vec2 pointer, double step, double min_y,
                      double max_y) {
    const double tx = barrel.x - pointer.x, ty = barrel.y - pointer.y;
    const double dx = tx - facing.x, dy = ty - facing.y;
    const double dist = std::hypot(dx, dy);
    double cx = facing.x + dx / dist * step, cy = facing.y + dy / dist * step;
    auto unit = [](double& x, double& y) {
        const double l = std::hypot(x, y);
        x /= l;
        y /= l;
    };
    unit(cx, cy);
    if (cy < min_y || cy > max_y) {
        cy = cy < min_y ? min_y : max_y;
        unit(cx, cy);
    }
    if (cx < 0.1) {
        cx = 0.1;
        unit(cx, cy);
    }
    return {static_cast<float>(cx), static_cast<float>(cy)};
}

}  // namespace

class Launch : public GameFixture {
protected:
    // The impulses are followed frame by frame: no air slows them.
    void SetUp() override {
        GameFixture::SetUp();
        use_still_air();
    }
    engine::Object& button(const engine::ObjRef& panel, std::string_view operation) {
        engine::Object* b = button_for(*panel.get(), operation);
        EXPECT_NE(b, nullptr) << operation;
        return *b;
    }
    void aim_on() { tap(button(c->panel_pricel, "aim")); }  // the aim button: prc_canv and the indicator
    void fire() { tap(button(c->panel_pricel, "boom")); }
    // A new game with this cannon, aimed for a moment, then fired.
    void aim_and_fire(int starter, std::uint64_t seed = 1) {
        equip_starter_in_save(starter);
        start_game(seed);
        frames(1);
        aim_on();
        frames(17);
        fire();
    }
    engine::Vec2 velocity() const { return field()->ggrg->velocity(); }
    engine::Vec2 gravity() const { return scene->physics().settings().gravity; }
    bool seated() const { return hero_object()->parent() == launcher()->p.get(); }
    engine::Vec2 pointer_world() const { return scene->main_camera()->screen_to_world(pointer.position); }
};

// --- Flash and freeze -------------------------------------------------------------------------

TEST_F(Launch, AFlashFadesLinearlyFrameByFrameAlsoWhileTimeStandsStill) {
    struct Case {
        float frames;
        std::uint8_t first_alpha;
    };
    for (const Case k : {Case{100, 252}, Case{30, 246}}) {
        SCOPED_TRACE(k.frames);
        start_game();
        launch_at({0, 30}, {4, 4});
        c->slow_motion(1000);
        const engine::Vec3 frozen_at = hero_object()->position();
        c->zasvet(k.frames);
        EXPECT_EQ(c->wt->color, engine::Color::white(255));
        frames(1);
        EXPECT_EQ(c->wt->color.a, k.first_alpha);
        const int n = static_cast<int>(k.frames);
        for (int step = 2; step <= n; ++step) {
            frames(1);
            ASSERT_EQ(c->wt->color, engine::Color::white(static_cast<std::uint8_t>(255 * (n - step) / n))) << step;
        }
        EXPECT_EQ(c->zasvet_time, 0);
        frames(5);
        EXPECT_EQ(c->wt->color.a, 0);
        EXPECT_EQ(scene->time_scale(), 0);  // the whole fade ran frozen
        EXPECT_EQ(hero_object()->position(), frozen_at);
    }
}

TEST_F(Launch, AFreezeInFlightEndsOnItsLastCountdownStep) {
    start_game();
    launch_at({0, 30}, {4, 4});
    frames(1);
    const engine::Vec3 frozen_at = hero_object()->position();
    c->slow_motion(10);
    EXPECT_EQ(scene->time_scale(), 0);
    for (int step = 1; step <= 9; ++step) {
        frames(1);
        EXPECT_EQ(c->slow_time, 10 - step) << step;
        EXPECT_EQ(scene->time_scale(), 0) << step;
    }
    EXPECT_EQ(hero_object()->position(), frozen_at);
    frames(1);
    EXPECT_EQ(c->slow_time, 0);
    EXPECT_EQ(scene->time_scale(), 1);
    frames(1);
    EXPECT_NE(hero_object()->position(), frozen_at);
}

TEST_F(Launch, AFreezeOutsideAFlightIsUndoneByTheNextFrame) {
    start_game();
    ASSERT_FALSE(c->game);
    c->slow_motion(10);
    EXPECT_EQ(scene->time_scale(), 0);
    frames(1);
    EXPECT_EQ(scene->time_scale(), 1);
    EXPECT_EQ(c->slow_time, 0);
}

TEST_F(Launch, PauseHoldsTheFreezeCountdownAndResumingRestoresTimeAtOnce) {
    start_game();
    launch_at({0, 30}, {4, 4});
    frames(1);
    c->slow_motion(10);
    frames(2);
    tap(button(c->pause, "paused_canv"));  // the press frame still counts down
    ASSERT_TRUE(c->paus_bool);
    ASSERT_EQ(c->slow_time, 7);
    frames(20);
    EXPECT_EQ(c->slow_time, 7);
    EXPECT_EQ(scene->time_scale(), 0);

    tap(button(c->paus_menu, "paused_canv"));
    ASSERT_FALSE(c->paus_bool);
    // Time runs again at once; the tap's release frame ran one more countdown step.
    EXPECT_EQ(scene->time_scale(), 1);
    EXPECT_EQ(c->slow_time, 6);
    frames(5);
    EXPECT_EQ(c->slow_time, 1);
    frames(1);
    EXPECT_EQ(c->slow_time, 0);
    EXPECT_EQ(scene->time_scale(), 1);
}

// --- The launch itself ------------------------------------------------------------------------

TEST_F(Launch, SlotsOfPowerUpsWithoutChargesAreHiddenForTheWholeFlight) {
    auto account = ff_records::default_account();
    for (auto& s : account.all_stuf) s.max_pul = 1;
    ASSERT_TRUE(save_account(data_dir.string(), account));
    start_game();
    for (std::size_t i = 0; i < 6; ++i) ASSERT_TRUE(slot_shown(c->stuf_ref[i])) << i;

    // Slots 0 and 1 count their charges left, the others what is owned.
    struct Case {
        std::int32_t max_pul, to_pul;
        bool shown;
    };
    const Case cases[6] = {{0, 0, false}, {1, 0, false}, {1, 0, true}, {0, 1, false}, {1, 1, true}, {0, 0, false}};
    for (std::size_t i = 0; i < 6; ++i) c->account->all_stuf[i].max_pul = cases[i].max_pul;
    c->rebut_canv();  // the buttons keep their visibility over a reset
    for (std::size_t i = 0; i < 6; ++i) {
        c->account->all_stuf[i].to_pul = cases[i].to_pul;
        ASSERT_TRUE(slot_shown(c->stuf_ref[i])) << i;
        ASSERT_EQ(c->stuf_in_game_text[i]->object().parent(), c->stuf_ref[i].get());
    }
    aim_on();
    fire();
    ASSERT_LT(run_until([&] { return c->game; }, 60), 60);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(slot_shown(c->stuf_ref[i]), cases[i].shown) << "slot " << i;
        frames(60);
    }
}

TEST_F(Launch, TheLaunchFreesTheHeroIntoThePlayField) {
    equip_starter_in_save(2);
    start_game();
    frames(2);
    c->paw_ind->set_fill(0.4f);
    engine::Object& h = *hero_object();
    const engine::Vec3 seat_position = h.position();
    const float seat_rotation = h.rotation();
    ASSERT_NE(seat_rotation, 0);  // the sighted barrel turns its seat
    ASSERT_FALSE(shown(c->u));
    ASSERT_FALSE(shown(c->pause));
    ASSERT_FALSE(shown(c->stuff_canv));
    ASSERT_FALSE(h.get<engine::BoxCollider>()->enabled());

    c->eq_cannon->vec = {0.6f, 0.8f, 5};
    c->boom_after();
    EXPECT_TRUE(c->game);
    EXPECT_TRUE(c->camera_follows());
    EXPECT_TRUE(c->spam);
    EXPECT_EQ(h.parent(), c->game_go.get());
    expect_near(h.position(), seat_position, 1e-4f);
    EXPECT_NEAR(h.rotation(), seat_rotation, 1e-3f);
    EXPECT_TRUE(h.get<engine::BoxCollider>()->enabled());
    EXPECT_EQ(field()->ggrg->constraints(), engine::Constraints::rotation_frozen);
    EXPECT_TRUE(shown(c->u));
    EXPECT_TRUE(shown(c->pause));
    EXPECT_TRUE(shown(c->stuff_canv));
    // 70 × 0.4 along (0.6, 0.8); the z of the direction does not act.
    expect_near(velocity(), {0.6f * 28, 0.8f * 28}, 1e-3f);
    EXPECT_LE(std::fabs(hero()->r), hero()->r_random);

    // It flies off; its body keeps its turn (only the face child spins).
    frames(30);
    EXPECT_GT(h.position().y, seat_position.y);
    EXPECT_NEAR(h.rotation(), seat_rotation, 1e-3f);
}

TEST_F(Launch, AnImpulseChangesTheVelocityAtOnceAndGivesARandomSpin) {
    start_game();
    launch_at({0, 40}, {0, 0});
    struct Case {
        float f;
        engine::Vec3 p;
    };
    const Case cases[] = {{10, {1, 0, 0}}, {4, {0.5f, -2, 9}}, {-3, {1, 1, 1}}, {0, {1, 1, 0}}, {25, {-0.2f, 0.7f, 0}}};
    const float bound = hero()->r_random;
    ASSERT_GT(bound, 0);
    float lowest = bound, highest = -bound;
    for (int round = 0; round < 20; ++round) {
        for (const Case& k : cases) {
            const engine::Vec2 before = velocity();
            c->addforce(k.f, k.p);
            const engine::Vec2 expected{before.x + k.p.x * k.f, before.y + k.p.y * k.f};
            expect_near(velocity(), expected, 1e-3f, std::to_string(k.f));
            const float r = hero()->r;
            EXPECT_GE(r, -bound);
            EXPECT_LE(r, bound);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
            field()->ggrg->set_velocity({});
        }
    }
    // A hundred and more spins spread over the whole range, both ways.
    EXPECT_LT(lowest, -0.8f * bound);
    EXPECT_GT(highest, 0.8f * bound);
}

// --- Slingshot --------------------------------------------------------------------------------

class LaunchSlingshot : public Launch {
protected:
    void SetUp() override {
        Launch::SetUp();
        equip_starter_in_save(1);
        start_game();
        frames(1);
    }
    w1_2& pouch() const { return *launcher()->object().find_in_children<w1_2>(); }
    void grab() { press(pouch().object().position().xy()); }
    void expect_bands_follow_their_ends() const {
        const w2& sling = *launcher();
        expect_near(sling.a->points[0], sling.a1_ob->position(), 1e-5f, "a1");
        expect_near(sling.a->points[1], sling.a2_ob->position(), 1e-5f, "a2");
        expect_near(sling.b->points[0], sling.b1_ob->position(), 1e-5f, "b1");
        expect_near(sling.b->points[1], sling.b2_ob->position(), 1e-5f, "b2");
    }
};

TEST_F(LaunchSlingshot, ThePouchFollowsTheDragWithinItsBounds) {
    struct Case {
        engine::Vec2 pointer, pouch;
    };
    const Case cases[] = {
        {{-4, 1}, {-4, -0.5f}},    {{-20, 0}, {-7, -1.5f}},    {{20, 0}, {0.2f, -1.5f}},
        {{-3, -30}, {-3, -3.55f}}, {{-30, -30}, {-7, -3.55f}}, {{-3, 40}, {-3, 38.5f}},  // no upper bound
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pointer.x << ", " << k.pointer.y);
        c->rebut_canv();
        frames(1);
        engine::Object& p = pouch().object();
        const float z = p.position().z;
        const engine::Vec3 a1_local = launcher()->a1_ob->local_position();
        const engine::Vec3 b1_local = launcher()->b1_ob->local_position();
        ASSERT_EQ(p.rotation(), 0);
        grab();
        drag(k.pointer);
        expect_near(p.position(), {k.pouch.x, k.pouch.y, z}, 1e-3f);

        // The pouch turned along the bands as they were before the turn.
        const engine::Vec2 a2 = launcher()->a2_ob->position().xy(), b2 = launcher()->b2_ob->position().xy();
        // Before the turn the pouch is upright, so its eyelets sit at their local place, scaled.
        const float scale = p.lossy_scale().x;
        const engine::Vec2 ua = a2 - (p.position().xy() + a1_local.xy() * scale);
        const engine::Vec2 ub = b2 - (p.position().xy() + b1_local.xy() * scale);
        const engine::Vec2 before_turn = ua / ua.length() + ub / ub.length();
        expect_near(p.facing(), before_turn.normalized(), 1e-4f);
        // The launch direction is measured after the turn.
        const Bands now = measure(*launcher());
        expect_near(c->eq_cannon->vec, {now.direction.x, now.direction.y, 0}, 1e-5f);
        EXPECT_LE(now.direction.length(), 1.0f + 1e-6f);
        expect_bands_follow_their_ends();
        EXPECT_TRUE(seated());
        EXPECT_FALSE(c->game);
    }
}

TEST_F(LaunchSlingshot, LettingGoLaunchesAlongTheBandsWithAFillFromTheirLength) {
    enum class Pull { slack, part, full };  // band length up to 3.4, between, from 10.9
    struct Case {
        engine::Vec2 pointer;
        Pull pull;
    };
    const Case cases[] = {
        {{0.2f, 3.0f}, Pull::slack}, {{-4, 1}, Pull::part}, {{-7, -20}, Pull::part}, {{-7, 20}, Pull::full}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pointer.x << ", " << k.pointer.y);
        c->game_off();
        c->rebut_canv();
        frames(1);
        w1_2& pull = pouch();
        engine::Object& p = pull.object();
        grab();
        drag({k.pointer.x + 0.5f, k.pointer.y});
        drag(k.pointer);
        const Bands pulled = measure(*launcher());
        const float fill = fill_for(pulled.length);
        const Pull got = pulled.length <= 3.4f ? Pull::slack : pulled.length >= 10.9f ? Pull::full : Pull::part;
        ASSERT_EQ(got, k.pull) << pulled.length;

        release();
        EXPECT_FLOAT_EQ(c->paw_ind->fill(), fill);
        expect_near(c->eq_cannon->vec, {pulled.direction.x, pulled.direction.y, 0}, 1e-5f);
        const float power = c->eq_cannon->power * fill;
        // Launched before the frame's physics step, so one step of gravity is in the velocity.
        expect_near(velocity(), pulled.direction * power + gravity() * kDt, 2e-3f);
        EXPECT_TRUE(c->game);
        EXPECT_EQ(hero_object()->parent(), c->game_go.get());

        EXPECT_TRUE(pull.act);
        EXPECT_EQ(p.get<engine::SpriteRenderer>()->sprite, pull.alt);
        EXPECT_EQ(p.find_child("flap"), nullptr);
        EXPECT_EQ(launcher()->a1_ob->local_position(), (engine::Vec3{-0.27f, 1.88f, 10}));
        EXPECT_EQ(launcher()->b1_ob->local_position(), (engine::Vec3{0.37f, 1.73f, -10}));
        EXPECT_FALSE(p.get<engine::BoxCollider>()->enabled());
    }
}

TEST_F(LaunchSlingshot, AfterLettingGoThePouchSpringsBackAndIgnoresFurtherDrags) {
    w1_2& pull = pouch();
    engine::Object& p = pull.object();
    grab();
    drag({-6, -1});
    release();
    const engine::Vec3 vec = c->eq_cannon->vec;
    const float fill = c->paw_ind->fill();
    const engine::Vec3 rest{2.5f, 4.77f, -11};
    const float step = 100 * kDt;

    auto distance = [&] { return (p.local_position() - rest).length(); };
    float left = distance();
    ASSERT_GT(left, 3 * step);
    int moving = 0;
    while (!(p.local_position() == rest) && moving < 200) {
        // A new press where the pouch is, and a drag away: the pouch no longer listens.
        if (moving == 1) press(p.position().xy());
        else if (moving < 4) drag({-7, -3});
        else if (moving == 4) release();
        else frames(1);
        ++moving;
        const float now = distance();
        EXPECT_NEAR(left - now, std::min(step, left), 1e-4f) << moving;
        left = now;
    }
    EXPECT_EQ(p.local_position(), rest);
    frames(10);
    EXPECT_EQ(p.local_position(), rest);
    EXPECT_EQ(c->eq_cannon->vec, vec);
    EXPECT_EQ(c->paw_ind->fill(), fill);
    expect_bands_follow_their_ends();
}

// --- Fuse barrel ------------------------------------------------------------------------------

class LaunchFuseBarrel : public Launch {
protected:
    void SetUp() override {
        Launch::SetUp();
        equip_starter_in_save(4);
        start_game();
        frames(1);
    }
    // A tap on the barrel (its press collider surrounds the keg).
    void tap_barrel() {
        press(launcher()->gun_rot->position().xy());
        release();
    }
    engine::Object& spark() const { return *launcher()->a2_ob.get(); }
    engine::Object& hole() const { return *launcher()->a1_ob.get(); }
};

TEST_F(LaunchFuseBarrel, APressLightsTheFuseWhichBurnsDownAndFiresTheBarrelOnce) {
    const engine::Vec3 spark_at = spark().position();
    frames(30);
    EXPECT_EQ(spark().position(), spark_at);
    EXPECT_FALSE(launcher()->boch);
    EXPECT_FALSE(spark().get<engine::Animator>()->enabled);

    tap_barrel();
    EXPECT_TRUE(launcher()->boch);
    EXPECT_TRUE(spark().get<engine::Animator>()->enabled);
    const float step = launcher()->spd * kDt;
    ASSERT_GT(step, 0);
    auto left = [&] { return (spark().position() - hole().position()).length(); };
    float before = left();
    const int expected_frames = static_cast<int>(std::ceil(before / step));
    int burning = 0;
    while (launcher()->ip == 4 && burning < 2000) {
        const int run = burning == 20 ? 2 : 1;
        if (run == 2) tap_barrel();  // a second press changes nothing
        else frames(1);
        burning += run;
        if (launcher()->ip != 4) break;
        const float now = left();
        EXPECT_NEAR(before - now, run * step, 1e-4f) << burning;
        EXPECT_FALSE(c->game);
        before = now;
    }
    ASSERT_EQ(launcher()->ip, -4);
    EXPECT_NEAR(burning, expected_frames, 1);

    // The explosion.
    const float power = c->eq_cannon->power;
    const engine::Vec3 vec = c->eq_cannon->vec;
    EXPECT_EQ(power, std::floor(power));
    EXPECT_GE(power, 0);
    EXPECT_LE(power, 399);
    EXPECT_GE(vec.x, -0.1f);
    EXPECT_LE(vec.x, 1);
    EXPECT_GE(vec.y, 0);
    EXPECT_LE(vec.y, 1);
    EXPECT_EQ(vec.z, 0);
    EXPECT_TRUE(c->game);
    EXPECT_EQ(hero_object()->parent(), c->game_go.get());
    EXPECT_EQ(c->paw_ind->fill(), 1);
    expect_near(velocity(), vec.xy() * power, 1e-4f * std::max(1.0f, power));
    EXPECT_EQ(c->zasvet_full, 100);
    EXPECT_GE(c->zasvet_time, 99);
    EXPECT_TRUE(launcher()->ef->playing_active());
    EXPECT_FALSE(launcher()->gun_rot->get<engine::SpriteRenderer>()->visible);

    // Nothing more happens, pressed or not: no second draw, no second flash.
    float flash = c->zasvet_time;
    for (int i = 0; i < 120; ++i) {
        if (i == 10) tap_barrel();
        else frames(1);
        EXPECT_EQ(launcher()->ip, -4);
        EXPECT_EQ(c->eq_cannon->power, power);
        EXPECT_EQ(c->eq_cannon->vec, vec);
        EXPECT_LE(c->zasvet_time, flash);
        flash = c->zasvet_time;
    }
    EXPECT_EQ(c->zasvet_time, 0);
}

TEST_F(LaunchFuseBarrel, ABarrelFiresWhereverAndHoweverItStands) {
    // Off the origin, tilted or scaled, the fuse end's world position comes back from its local
    // one a rounding away from the hole's: it still counts as there.
    struct Case {
        engine::Vec3 at;
        float tilt;  // degrees
        float scale;
    };
    const Case cases[] = {{{0, 0, 0}, 0, 1},  {{0.3f, 0.7f, 0}, 0, 1}, {{-13.37f, 2.11f, 1}, 0, 1},
                          {{0, 0, 0}, 10, 1}, {{0, 3, 0}, 0, 2},       {{0.3f, 0.7f, 0}, -10, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.at.x << ", " << k.at.y << " tilted " << k.tilt << " scaled " << k.scale);
        c->game_off();
        c->rebut_canv();
        frames(1);
        engine::Object& keg = launcher()->object();
        keg.set_local_position(k.at);
        keg.set_local_rotation(k.tilt);
        keg.set_local_scale({k.scale, k.scale, 1});
        tap_barrel();
        EXPECT_LT(run_until([&] { return launcher()->ip == -4; }, 600), 600);
    }
}

TEST_F(LaunchFuseBarrel, WithoutFuseSpeedItNeverFires) {
    launcher()->spd = 0;
    const engine::Vec3 spark_at = spark().position();
    tap_barrel();
    frames(600);
    EXPECT_TRUE(launcher()->boch);
    EXPECT_EQ(launcher()->ip, 4);
    EXPECT_EQ(spark().position(), spark_at);
    EXPECT_FALSE(c->game);
    EXPECT_TRUE(seated());
    EXPECT_EQ(c->zasvet_time, 0);
}

TEST_F(LaunchFuseBarrel, ThePowerAndDirectionDrawsCoverTheirWholeRanges) {
    float low_power = 400, high_power = -1, low_x = 2, high_x = -2, low_y = 2, high_y = -2;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        c->game_off();
        c->rebut_canv();
        frames(1);
        launcher()->spd = 1e6f;  // burns through at the press
        scene->random().reseed(seed);
        tap_barrel();
        ASSERT_EQ(launcher()->ip, -4) << seed;
        const float power = c->eq_cannon->power;
        const engine::Vec3 v = c->eq_cannon->vec;
        ASSERT_EQ(power, std::floor(power)) << seed;
        ASSERT_TRUE(power >= 0 && power <= 399) << power;
        ASSERT_TRUE(v.x >= -0.1f && v.x <= 1) << v.x;
        ASSERT_TRUE(v.y >= 0 && v.y <= 1) << v.y;
        low_power = std::min(low_power, power);
        high_power = std::max(high_power, power);
        low_x = std::min(low_x, v.x);
        high_x = std::max(high_x, v.x);
        low_y = std::min(low_y, v.y);
        high_y = std::max(high_y, v.y);
    }
    // Throws range from no power to full, from slightly backwards to forwards, flat to steep.
    EXPECT_LT(low_power, 4);
    EXPECT_GT(high_power, 395);
    EXPECT_LT(low_x, -0.09f);
    EXPECT_GT(high_x, 0.99f);
    EXPECT_LT(low_y, 0.01f);
    EXPECT_GT(high_y, 0.99f);
}

TEST_F(LaunchFuseBarrel, ADrawOfNoPowerThrowsTheHeroNowhere) {
    // A seed whose first whole-number draw below 400 is 0: the barrel draws its power first.
    std::uint64_t seed = 1;
    while (engine::Random(seed).range(0, 400) != 0) ++seed;
    launcher()->spd = 1e6f;
    frames(1);
    scene->random().reseed(seed);
    tap_barrel();
    ASSERT_EQ(launcher()->ip, -4);
    EXPECT_EQ(c->eq_cannon->power, 0);
    EXPECT_TRUE(c->game);
    EXPECT_EQ(hero_object()->parent(), c->game_go.get());
    EXPECT_LT(velocity().length(), 1.0f);  // at most the gravity of the release frame
}

// --- Cannons ----------------------------------------------------------------------------------

class LaunchCannon : public Launch {};

TEST_F(LaunchCannon, ASightedBarrelTurnsTowardThePointerAtItsRateWithinItsBounds) {
    const engine::Vec2 pointers[] = {{30, 20}, {30, -20}, {2, 40}, {-50, 0}, {-50, 30}, {-40, -30}, {30, 20}};
    for (int id : {2, 3}) {
        SCOPED_TRACE(id);
        equip_starter_in_save(id);
        start_game();
        frames(1);
        const w2& gun = *launcher();
        engine::Object& barrel = *gun.gun_rot.get();
        const double step = c->eq_cannon->rot * kDt;
        ASSERT_LT(step, 0);
        aim_on();
        ASSERT_TRUE(c->prc);
        for (const engine::Vec2 target : pointers) {
            for (int f = 0; f < 90; ++f) {
                const engine::Vec2 facing = barrel.facing();
                drag(target);
                const engine::Vec2 want =
                    next_aim(facing, barrel.position().xy(), pointer_world(), step, gun.min_rot, gun.max_rot);
                expect_near(barrel.facing(), want, 1e-4f, std::to_string(f));
                ASSERT_EQ(c->eq_cannon->vec, (engine::Vec3{barrel.facing().x, barrel.facing().y, 0}));
                ASSERT_GT(barrel.facing().x, 0.099f);  // never points behind
            }
        }
        // The last target is up and ahead, within reach: the barrel closes in on it.
        for (int f = 0; f < 200; ++f) drag(pointers[std::size(pointers) - 1]);
        const engine::Vec2 to_pointer = (pointer_world() - barrel.position().xy()).normalized();
        expect_near(barrel.facing(), to_pointer, 1e-3f);
    }
}

TEST_F(LaunchCannon, ASightedCannonFiresAtOnceAlongItsBarrel) {
    for (int id : {2, 3}) {
        SCOPED_TRACE(id);
        equip_starter_in_save(id);
        start_game();
        frames(1);
        aim_on();
        for (int f = 0; f < 40; ++f) drag({25, 15});
        pointer.down = pointer.held = true;  // the finger goes down on the fire button: one more aim frame
        pointer.position = screen_centre(button(c->panel_pricel, "boom"));
        frames(1);
        const engine::Vec2 facing = launcher()->gun_rot->facing();
        const float fill = c->paw_ind->fill();
        release();  // the fire button's press: the launch comes at once

        EXPECT_FALSE(c->prc);
        EXPECT_TRUE(c->game);
        EXPECT_EQ(c->eq_cannon->vec, (engine::Vec3{facing.x, facing.y, 0}));
        expect_near(velocity(), facing * (c->eq_cannon->power * fill) + gravity() * kDt, 2e-3f);
        // Only the wooden cannon plays a firing animation.
        EXPECT_EQ(launcher()->object().find_in_children<engine::Animator>()->playing_active(), id == 2);
        drag({-30, -30});
        EXPECT_EQ(launcher()->gun_rot->facing(), facing);  // aiming is over
    }
}

TEST_F(LaunchCannon, AnUnsightedIndicatorSwingsByThreeStepsAndBouncesAtTheEnds) {
    start_game();
    frames(1);
    aim_on();
    struct Case {
        float fill;
        std::int32_t to;
        float fill_after;
        std::int32_t to_after;
    };
    const Case cases[] = {
        {0.5f, 10, 0.53f, 10},
        {0.5f, -10, 0.47f, -10},
        {0.5f, 0, 0.5f, 0},
        {0.985f, 10, 0.99f, -10},
        {0.995f, 10, 0.99f, -10},
        {1, 10, 0.99f, -10},
        {0.005f, -10, 0.01f, 10},
        {0, -10, 0.01f, 10},
        // Near the bottom the third step only reaches 0; the bounce comes a frame later.
        {0.015f, -10, 0, -10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fill << " " << k.to);
        c->paw_ind->set_fill(k.fill);
        c->to = k.to;
        c->eq_cannon->vec = {};
        frames(1);
        EXPECT_NEAR(c->paw_ind->fill(), k.fill_after, 1e-5f);
        EXPECT_EQ(c->to, k.to_after);
        EXPECT_EQ(c->eq_cannon->vec, (engine::Vec3{1, 1, 1}));
    }

    // A long swing: 0.03 a frame, bouncing between empty and full.
    c->paw_ind->set_fill(0.5f);
    c->to = 10;
    int bounces_top = 0, bounces_bottom = 0;
    float last = c->paw_ind->fill();
    for (int f = 0; f < 400; ++f) {
        const std::int32_t to = c->to;
        frames(1);
        const float now = c->paw_ind->fill();
        ASSERT_TRUE(now >= 0 && now <= 1);
        ASSERT_LE(std::fabs(now - last), 0.03f + 1e-5f);
        if (c->to != to) {
            (to > 0 ? bounces_top : bounces_bottom) += 1;
        } else if (now > 0.03f && now < 0.97f && last > 0.03f && last < 0.97f) {
            ASSERT_NEAR(now - last, to * 0.003f, 1e-5f);
        }
        last = now;
    }
    EXPECT_GE(bounces_top, 5);
    EXPECT_GE(bounces_bottom, 5);

    c->to = 0;
    c->paw_ind->set_fill(0.37f);
    frames(50);
    EXPECT_FLOAT_EQ(c->paw_ind->fill(), 0.37f);
}

TEST_F(LaunchCannon, AnUnsightedCannonLaunchesFromItsFiringAnimation) {
    for (int id : {0, 5}) {
        SCOPED_TRACE(id);
        // A flight whose first obstacles leave the hero alone for these frames.
        aim_and_fire(id, 2);
        const float fill = c->paw_ind->fill();
        ASSERT_GT(fill, 0);
        EXPECT_FALSE(c->prc);
        EXPECT_TRUE(launcher()->object().find_in_children<engine::Animator>()->playing_active());
        EXPECT_FALSE(c->game);
        EXPECT_TRUE(seated());

        const int later = run_until([&] { return c->game; }, 120);
        EXPECT_GE(later, 2);
        EXPECT_LT(later, 120);
        EXPECT_EQ(hero_object()->parent(), c->game_go.get());
        EXPECT_EQ(c->paw_ind->fill(), fill);  // the swing stopped with the fire
        const float power = c->eq_cannon->power * fill;
        expect_near(velocity(), {power, power}, 2e-3f);
        // The animation's event fires once: no second push.
        frames(20);
        EXPECT_NEAR(velocity().x, power, 2e-3f);
    }
}

// Once launched, the fire button and the aiming switch are gone and do nothing even when called:
// a second fire used to throw the hero again with a full impulse and restart the swing.
TEST_F(LaunchCannon, FireAndAimDoNothingOnceTheHeroIsLaunched) {
    for (int id : {0, 2, 3, 5}) {
        engine::Vec3 undisturbed{};
        for (const bool extra_calls : {false, true}) {
            SCOPED_TRACE(testing::Message() << "starter " << id << (extra_calls ? ", fire pressed in flight" : ""));
            aim_and_fire(id);
            ASSERT_LT(run_until([&] { return c->game; }, 120), 120);
            EXPECT_FALSE(shown(c->panel_pricel));
            EXPECT_FALSE(shown(c->paw));
            const float fill = c->paw_ind->fill();
            for (int f = 0; f < 160; ++f) {
                if (extra_calls && f % 20 == 0) {
                    c->boom();
                    c->prc_canv();
                }
                frames(1);
            }
            EXPECT_FALSE(c->prc);
            EXPECT_EQ(c->paw_ind->fill(), fill);
            if (!extra_calls) undisturbed = hero_object()->position();
            else EXPECT_EQ(hero_object()->position(), undisturbed);  // the same seeded flight

            // They come back with the next flight.
            c->rebut_canv();
            EXPECT_TRUE(shown(c->panel_pricel));
            c->prc_canv();
            EXPECT_TRUE(c->prc);
        }
    }
}

// Whatever the last flight did with the crosshair and the fire button, the next starts with the
// bar empty and still and aiming off; fire without the crosshair does nothing.
TEST_F(LaunchCannon, EveryFlightStartsWithTheBarStillAndAimingOff) {
    for (int id : {0, 2, 3, 5}) {
        SCOPED_TRACE(id);
        equip_starter_in_save(id);
        start_game();
        struct Start {
            bool prc;
            float fill;
            std::int32_t to;
        };
        auto start = [&] { return Start{c->prc, c->paw_ind->fill(), c->to}; };
        auto expect_first = [&](const Start& first, const char* after) {
            SCOPED_TRACE(after);
            const Start now = start();
            EXPECT_FALSE(now.prc);
            EXPECT_EQ(now.fill, first.fill);
            EXPECT_EQ(now.to, first.to);
            frames(30);
            EXPECT_EQ(c->paw_ind->fill(), first.fill) << "the bar stays still until the player aims";
        };
        const Start first = start();
        EXPECT_FALSE(first.prc);
        EXPECT_EQ(first.fill, 0.0f);
        EXPECT_GT(first.to, 0);

        // Fire alone: no launch, no aiming.
        fire();
        frames(30);
        EXPECT_FALSE(c->game);
        EXPECT_TRUE(seated());
        expect_first(first, "fire without aiming");

        // Aimed, swung past a bounce (the step turns negative), fired: the next flight as the first.
        aim_on();
        run_until([&] { return c->to < 0; }, 200);
        ASSERT_LT(c->to, 0);
        fire();
        run_until([&] { return c->game; }, 120);
        c->rebut_canv();
        expect_first(first, "a flight aimed and fired");

        // Aiming left on when the flight is thrown away.
        aim_on();
        frames(10);
        c->rebut_canv();
        expect_first(first, "a flight reset while aiming");
    }
}

// --- The runner's state object ----------------------------------------------------------------

TEST(LaunchState, TheRunnersStateCarriesTheLauncherAndTheEffects) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("flight-launch-state-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    auto account = ff_records::default_account();
    for (auto& s : account.all_canon) s.eqp = s.id == 2 ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
    ASSERT_TRUE(save_account((dir / "data").string(), account));
    std::ofstream(dir / "play.txt") << "5 call prc_canv\n40 call boom\n";
    const fs::path out = dir / "state.json";
    const std::string cmd = std::string(FLIGHT_BIN) + " --headless --frames 60 --seed 3 --data-dir " +
                            (dir / "data").string() + " --input " + (dir / "play.txt").string() + " --state-out " +
                            out.string() + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    std::ifstream in(out);
    const auto s = nlohmann::json::parse(in);
    fs::remove_all(dir);

    const auto& l = s.at("launcher");
    EXPECT_EQ(l.at("ip"), 2);
    EXPECT_EQ(l.at("boch"), false);
    EXPECT_TRUE(l.at("pouch").is_null());
    const auto& aim = l.at("gun_rot");
    ASSERT_EQ(aim.size(), 2u);
    EXPECT_NEAR(std::hypot(aim[0].get<double>(), aim[1].get<double>()), 1, 1e-5);
    EXPECT_GT(aim[0].get<double>(), 0.099);
    const auto& cannon = s.at("eq_cannon");
    EXPECT_EQ(cannon.at("power"), 70);
    ASSERT_EQ(cannon.at("vec").size(), 3u);
    EXPECT_NEAR(cannon.at("vec")[0].get<double>(), aim[0].get<double>(), 1e-6);
    EXPECT_NEAR(cannon.at("vec")[1].get<double>(), aim[1].get<double>(), 1e-6);
    EXPECT_EQ(cannon.at("vec")[2], 0);
    EXPECT_EQ(s.at("slow_time"), 0);
    EXPECT_EQ(s.at("zasvet_time"), 0);
    EXPECT_EQ(s.at("wt"), nlohmann::json::array({255, 255, 255, 0}));
    EXPECT_EQ(s.at("flags").at("game"), true);
}
