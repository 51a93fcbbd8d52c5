// The hero on the real scene: flame, nudges, spin, ground contacts and the floor rule.
#include <algorithm>
#include <cmath>

#include "game_fixture.h"

namespace {

// Rides on the hero object after `gg`, so it sees each contact right after gg has handled it,
// and at each frame the velocity gg saw.
class HeroProbe : public engine::ComponentOf<HeroProbe> {
public:
    struct Contact {
        std::string other;
        bool begin = false;
        float t = 0;  // gg's counter after its handler
        float r = 0;
        engine::Vec2 v;         // velocity after the handler
        engine::Vec2 v_before;  // velocity after the last frame's updates
        float dy = 0;           // gg's last vertical velocity below 2
        bool frozen = false;
        std::uint64_t frame = 0;
    };
    std::vector<Contact> contacts;
    engine::Vec2 seen;

    void update() override { seen = body().velocity(); }
    void contact_begin(engine::Object& other) override { note(other, true); }
    void contact_stay(engine::Object& other) override { note(other, false); }

    std::vector<Contact> with(const std::string& name, bool begin) const {
        std::vector<Contact> out;
        for (const auto& c : contacts)
            if (c.other == name && c.begin == begin) out.push_back(c);
        return out;
    }

private:
    engine::RigidBody& body() const { return *object().get<engine::RigidBody>(); }
    void note(engine::Object& other, bool begin) {
        const gg& hero = *object().get<gg>();
        contacts.push_back({other.name(), begin, hero.contact_steps(), hero.r, body().velocity(), seen,
                            hero.last_low_vy(), body().constraints() == engine::Constraints::all_frozen,
                            scene().time().frame});
    }
};

class Hero : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        use_rule_tuning();
        start_game();
    }
    // A launched hero held in place: the time scale stays 0 while the flight runs without a
    // freeze, so physics leaves position and velocity as set.
    void launch_held(engine::Vec2 where, engine::Vec2 v) {
        launch_at(where, v);
        scene->set_time_scale(0);
    }
    // A launched hero under real physics, watched by a probe, with no face shown yet so any
    // face change shows.
    HeroProbe& launch_watched(engine::Vec2 where, engine::Vec2 v) {
        launch_at(where, v);
        face_renderer()->sprite = nullptr;
        return hero_object()->add<HeroProbe>();
    }
    engine::Vec2 velocity() const { return field()->ggrg->velocity(); }
    void set_velocity(engine::Vec2 v) { field()->ggrg->set_velocity(v); }
    engine::SpriteRenderer* face_renderer() const { return hero_object()->find_in_children<engine::SpriteRenderer>(); }
    bool face_is_one_of_the_characters() const {
        const auto& faces = c->mnogo_huev[0].pod_hui;
        return std::find(faces.begin(), faces.end(), face_renderer()->sprite) != faces.end();
    }
    std::vector<engine::Object*> puffs() const {
        std::vector<engine::Object*> out;
        for (const auto& child : hero_object()->children())
            if (child && child->name() == "kaki") out.push_back(child.get());
        return out;
    }
    float gravity() const { return scene->physics().settings().gravity.y; }
};

TEST_F(Hero, TheFlamePointsAlongTheFlightAndShowsOnlyAbove200) {
    struct Case {
        engine::Vec2 v;
        std::uint8_t alpha;
    };
    const Case cases[] = {
        {{3, 4}, 0},
        {{120, 160}, 0},  // 200 exactly: still invisible
        {{120, 160.02f}, 102},
        {{210, 280}, 178},  // 350 × 255 / 500 = 178.5, truncated
        {{299.9f, 399.9f}, 254},
        {{300, 400}, 255},  // 500 exactly: opaque
        {{-600, 800}, 255},
    };
    launch_held({20, 50}, {1, 1});
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.v.x << "," << k.v.y);
        set_velocity(k.v);
        frames(1);
        EXPECT_EQ(hero()->flame_render->color, engine::Color::white(k.alpha));
        EXPECT_TRUE(engine::nearly_equal(hero()->flame->facing(), k.v.normalized()));
    }
}

TEST_F(Hero, StraightUpOrDownTheHeroIsPushedOnByItsLastFastForwardSpeed) {
    struct Case {
        std::vector<engine::Vec2> before;  // one frame each
        engine::Vec2 vertical;
        float push;
    };
    const Case cases[] = {
        {{}, {0, 30}, 0},                    // never faster than 5 forward
        {{{4.9f, 3}, {5, 3}}, {0, -30}, 0},  // 5 is not above 5
        {{{8, 3}}, {0, 30}, 8},
        {{{8, 3}, {4, 3}}, {0, -30}, 8},  // slower speeds leave it
        {{{8, 3}, {6, -3}}, {0, 30}, 6},
        {{{-9, 3}}, {0, 30}, 0},  // backward speeds do not count
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.push << " from " << k.before.size() << " frames");
        c->rebut_canv();
        launch_held({20, 50}, {1, 1});
        for (engine::Vec2 v : k.before) {
            set_velocity(v);
            frames(1);
        }
        set_velocity(k.vertical);
        frames(1);
        EXPECT_EQ(velocity(), (engine::Vec2{k.push, k.vertical.y}));
        frames(1);  // no longer vertical once pushed, unless the push was 0
        EXPECT_EQ(velocity(), (engine::Vec2{k.push, k.vertical.y}));
    }
}

TEST_F(Hero, StraightAlongTheGroundFasterThan1TheHeroHopsWithANewFaceAndAPuff) {
    struct Case {
        engine::Vec2 v;
        bool hops;
    };
    const Case cases[] = {{{8, 0}, true}, {{-8, 0}, true}, {{1.001f, 0}, true}, {{1, 0}, false}, {{8, 0.01f}, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.v.x);
        c->rebut_canv();
        launch_held({20, 50}, k.v);
        c->alien = true;  // a carry ends with the hop
        face_renderer()->sprite = nullptr;
        frames(1);
        if (k.hops) {
            EXPECT_EQ(velocity(), (engine::Vec2{k.v.x, 5}));
            EXPECT_TRUE(face_is_one_of_the_characters());
            ASSERT_EQ(puffs().size(), 1u);
            EXPECT_EQ(puffs()[0]->local_position(), (engine::Vec3{-0.47f, -1.33f, -4}));
            EXPECT_FALSE(c->alien);
        } else {
            EXPECT_EQ(velocity(), k.v);
            EXPECT_EQ(face_renderer()->sprite, nullptr);
            EXPECT_TRUE(puffs().empty());
            EXPECT_TRUE(c->alien);
        }
    }
}

TEST_F(Hero, AHopInTheAirComesBackDown) {
    // The top of the hop must not read as level again, or the hero would climb hop after hop.
    launch_held({20, 50}, {10, 0});
    frames(1);
    ASSERT_EQ(puffs().size(), 1u);
    scene->set_time_scale(1);
    frames(120);
    EXPECT_EQ(puffs().size(), 1u);
    EXPECT_LT(hero_object()->position().y, 50);
    EXPECT_LT(velocity().y, 0);
}

TEST_F(Hero, TheVisualSpinsByRPerFrameNoFasterThanTheSpeed) {
    struct Case {
        float r;
        engine::Vec2 v;
        bool paused, frozen_time;
        float r_after, turn;
    };
    const Case cases[] = {
        {5, {30, 40}, false, false, 5, 5},        {-5, {30, 40}, false, false, -5, -5},
        {5, {1.8f, 2.4f}, false, false, 3, 3},                                       // speed 3 caps the spin
        {-5, {1.8f, 2.4f}, false, false, -3, -3}, {5, {30, 40}, true, false, 5, 0},  // paused: no turn
        {-5, {1.8f, 2.4f}, false, true, -3, 0},  // in a freeze: no turn, the cap still holds
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.r << " at " << k.v.length());
        c->rebut_canv();
        launch_held({20, 50}, k.v);
        c->paus_bool = k.paused;
        c->slow_time = k.frozen_time ? 50 : 0;
        hero()->r = k.r;
        hero_object()->child(0)->set_local_rotation(10);
        frames(1);
        EXPECT_FLOAT_EQ(hero()->r, k.r_after);
        EXPECT_FLOAT_EQ(hero_object()->child(0)->local_rotation(), 10 + k.turn);
        EXPECT_EQ(hero()->paus_int, k.paused || k.frozen_time ? 0 : 1);
        c->paus_bool = false;
        c->slow_time = 0;
    }
}

TEST_F(Hero, BlueFireKeepsTheVisualUprightAndPushesForward) {
    launch_at({20, 3000}, {10, 0.5f});
    hero_object()->child(0)->set_local_rotation(30);
    hero()->r = 5;
    c->stuf_rez[4] = true;
    c->stuf_timers[4] = 1000;  // running: the timer would end it on the next frame otherwise
    frames(1);
    EXPECT_EQ(hero_object()->child(0)->local_rotation(), 0);
    const float before = velocity().x;
    frames(30);
    // Force 40 on a body of mass 1 for half a second.
    EXPECT_NEAR(velocity().x - before, 40 * 30 * kFrame / field()->ggrg->mass, 0.05f);
    EXPECT_EQ(hero_object()->child(0)->local_rotation(), 0);
}

TEST_F(Hero, BelowTheFloorTheHeroIsPutBackOnIt) {
    struct Case {
        float y;
        bool moved;
    };
    const Case cases[] = {{-4.5f, true}, {std::nextafter(-4.0f, -5.0f), true}, {-4.0f, false}, {-3.9f, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.y);
        c->rebut_canv();
        launch_held({1000, k.y}, {1, 1});
        c->alien = true;
        engine::clear_log();
        frames(1);
        EXPECT_EQ(hero_object()->position(), (engine::Vec3{1000, k.moved ? -3.5f : k.y, hero_object()->position().z}));
        const auto& log = engine::log_lines();
        const bool logged = std::any_of(log.begin(), log.end(), [](const auto& l) { return l.text == "under"; });
        EXPECT_EQ(logged, k.moved);
        EXPECT_EQ(c->alien, !k.moved);
        c->alien = false;
    }
}

TEST_F(Hero, TouchingTheGroundRollsABackwardSpinAndLeavesAPuffForThreeSeconds) {
    // Just above the ground, away from the seams between tiles.
    HeroProbe& probe = launch_watched({20, -3.2f}, {0.8f, -0.5f});
    hero()->r = 7;
    c->alien = true;
    run_until([&] { return !probe.with("gr", true).empty(); }, 60);
    const auto begins = probe.with("gr", true);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_GE(begins[0].r, -hero()->r_random);
    EXPECT_LE(begins[0].r, 0);
    EXPECT_FALSE(c->alien);  // the carry ends first, so the face can change
    EXPECT_TRUE(face_is_one_of_the_characters());
    ASSERT_EQ(puffs().size(), 1u);
    engine::Object* puff = puffs()[0];
    EXPECT_EQ(puff->local_position(), (engine::Vec3{-0.47f, -1.33f, -4}));

    const engine::ObjRef kept = puff->ref();
    frames(175);
    EXPECT_TRUE(kept);
    frames(10);
    EXPECT_FALSE(kept);
}

TEST_F(Hero, ASoftLandingFreezesTheHeroAtTheThirdCountedStep) {
    HeroProbe& probe = launch_watched({20, -3.2f}, {0.8f, -0.5f});
    run_until([&] { return !c->game; }, 120);
    EXPECT_FALSE(c->game);
    const auto stays = probe.with("gr", false);
    ASSERT_GE(stays.size(), 3u);
    EXPECT_EQ(stays[0].t, 1);
    EXPECT_EQ(stays[1].t, 2);
    EXPECT_FALSE(stays[1].frozen);
    EXPECT_EQ(stays[2].t, 0);
    EXPECT_TRUE(stays[2].frozen);
    EXPECT_EQ(stays[2].v, (engine::Vec2{0, 0}));
    EXPECT_GE(stays[2].dy, -1);
}

TEST_F(Hero, OnlyTheGroundAndOtherObjectsMakeTheHeroReact) {
    struct Case {
        const char* name;
        bool counts;  // its contact steps add to the counter
        bool new_face;
        bool puff;
    };
    const Case cases[] = {
        {"u", false, false, false}, {"gun", false, false, false}, {"pers", true, false, false},
        {"st", true, false, false}, {"zagl", true, false, false}, {"crate", true, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c->rebut_canv();
        place_block(k.name, {50, 100}, {10, 1});
        HeroProbe& probe = launch_watched({50, 101.7f}, {0.8f, -0.5f});
        hero()->r = 0.5f;
        frames(20);
        EXPECT_EQ(probe.with(k.name, true).size(), 1u);
        EXPECT_EQ(face_is_one_of_the_characters(), k.new_face);
        EXPECT_EQ(puffs().empty(), !k.puff);
        EXPECT_GT(hero()->r, 0);  // no backward spin rolled
        EXPECT_EQ(hero()->contact_steps() > 0, k.counts);
        EXPECT_TRUE(c->game);  // only the ground stops a flight
    }
}

TEST_F(Hero, OutsideAFlightAContactChangesNothingButStillCounts) {
    place_block("crate", {50, 100}, {10, 1});
    launch_watched({50, 101.7f}, {0.8f, -0.5f});
    c->game = false;  // as after a game over
    frames(20);
    EXPECT_EQ(face_renderer()->sprite, nullptr);  // contact begin waits for a flight
    EXPECT_GT(hero()->contact_steps(), 0);        // the counter does not
}

TEST_F(Hero, ACounterThatRanPast3ElsewhereNeverFreezesTheHeroOnTheGround) {
    place_block("crate", {50, 100}, {10, 1});
    HeroProbe& probe = launch_watched({50, 101.7f}, {0.8f, -0.5f});
    run_until([&] { return hero()->contact_steps() > 3; }, 60);
    ASSERT_GT(hero()->contact_steps(), 3);
    // Slow enough not to hop: it slides to a stop and physics alone brings it to rest.
    hero_object()->set_position({20, -3.2f, hero_object()->position().z});
    field()->ggrg->set_velocity({0.8f, -0.5f});
    run_until([&] { return !c->game; }, 60 * 20);
    EXPECT_FALSE(c->game);
    const auto stays = probe.with("gr", false);
    ASSERT_FALSE(stays.empty());
    for (const auto& s : stays) EXPECT_GT(s.t, 3);  // never reset, so never checked
    EXPECT_EQ(stays.back().v, (engine::Vec2{0, 0}));
}

TEST_F(Hero, EveryThirdGroundStepOfAFlightBouncesOrFreezes) {
    sky_without_obstacles();
    HeroProbe& probe = launch_watched({20, 40}, {6, -30});
    run_until([&] { return !c->game; }, 60 * 120);
    ASSERT_FALSE(c->game);
    int bounces = 0, freezes = 0;
    const auto landings = probe.with("gr", true);
    for (const auto& s : probe.with("gr", false)) {
        if (s.t != 0) continue;  // gg's check runs only at its counter's third step
        if (s.frozen) {
            ++freezes;
            EXPECT_EQ(s.v, (engine::Vec2{0, 0}));
        } else {
            ++bounces;
            // In the step of a landing the kick comes on top of the ground's push (as the begin
            // saw it); in a later one the hero is still rising, so the ground pushed nothing:
            // gravity and the kick.
            const auto landing = std::find_if(landings.begin(), landings.end(),
                                              [&](const HeroProbe::Contact& l) { return l.frame == s.frame; });
            const float before = landing != landings.end() ? landing->v.y : s.v_before.y + gravity() * kFrame;
            ASSERT_LT(s.dy, -1);
            EXPECT_NEAR(s.v.y, before - 0.4f * s.dy, 0.02f);
            EXPECT_GE(s.r, -hero()->r_random);
            EXPECT_LE(s.r, 0);
        }
    }
    EXPECT_GE(bounces, 1);
    EXPECT_EQ(freezes, 1);
}

TEST_F(Hero, TheHeroCountsItsBouncesAndItsSecondsFromTheFirstTouchOfTheGroundToRest) {
    sky_without_obstacles();
    HeroProbe& probe = launch_watched({20, 40}, {6, -30});
    float before_touch = 0;  // the clock, read in every frame before the first touch
    run_until(
        [&] {
            if (!probe.with("gr", false).empty()) return true;
            before_touch = std::max(before_touch, hero()->ground_seconds());
            return false;
        },
        60 * 10);
    ASSERT_FALSE(probe.with("gr", false).empty());
    EXPECT_EQ(before_touch, 0);
    EXPECT_EQ(hero()->bounces(), 0);
    run_until([&] { return !c->game; }, 60 * 120);
    ASSERT_FALSE(c->game);
    const std::uint64_t rest = scene->time().frame;
    int bounces = 0;
    for (const auto& s : probe.with("gr", false)) bounces += s.t == 0 && !s.frozen ? 1 : 0;
    ASSERT_GE(bounces, 1);
    EXPECT_EQ(hero()->bounces(), bounces);
    const auto first_touch = probe.with("gr", false).front().frame;
    EXPECT_NEAR(hero()->ground_seconds(), static_cast<float>(rest - first_touch) * kFrame, 1.5f * kFrame);
    frames(30);  // at rest the clock stands
    EXPECT_NEAR(hero()->ground_seconds(), static_cast<float>(rest - first_touch) * kFrame, 1.5f * kFrame);

    c->rebut_canv();  // the next flight's hero starts from nothing
    frames(1);
    EXPECT_EQ(hero()->bounces(), 0);
    EXPECT_EQ(hero()->ground_seconds(), 0);
}

}  // namespace
