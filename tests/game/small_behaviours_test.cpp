#include <gtest/gtest.h>

#include <cmath>

#include "game/core/catalogue_ids.h"
#include "game/hero/effect_lifetimes.h"
#include "game/hero/test.h"
#include "game_fixture.h"

class SmallBehaviours : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        start_game();
        launch_at({50, 400}, {10, 10});
    }
    // A copy of an effect template at the scene root.
    engine::Object& copy_of(std::size_t index) { return scene->instantiate(c->effects.at(index)); }
};

TEST_F(SmallBehaviours, AnExplosionGoesAtTheEndOfItsAnimationOnceSetOff) {
    c->expl();
    engine::ObjRef fx = hero_object()->children().back();
    ASSERT_TRUE(fx);
    ASSERT_NE(fx->get<ef_boom>(), nullptr);
    frames(30);
    EXPECT_TRUE(fx);
    frames(10);  // the clip lasts 0.6 s: its last event removes the copy at the frame's end
    EXPECT_FALSE(fx);
}

TEST_F(SmallBehaviours, ATimedCopyLivesFourSecondsOfGameTimeAndAFrozenGameHoldsIt) {
    engine::ObjRef fx = &copy_of(effect::freeze);
    ASSERT_NE(fx->get<l_exp_st>(), nullptr);
    frames(120);
    scene->set_time_scale(0);
    c->slow_time = 1000;  // a long freeze keeps the scale at 0
    frames(600);
    EXPECT_TRUE(fx);
    c->slow_time = 1;
    frames(115);
    EXPECT_TRUE(fx);
    frames(10);
    EXPECT_FALSE(fx);
}

TEST_F(SmallBehaviours, TheBlueFlameTurnsAlongTheHerosMotion) {
    field()->ggrg->set_velocity({0, -30});
    c->stuf_timers[slot::blue_fire] = 200;
    c->stuf_rez[slot::blue_fire] = false;
    c->alien = false;
    c->account->all_stuf[slot::blue_fire].max_pul = 1;
    c->stuf_activ(slot::blue_fire);
    engine::Object* flame = hero_object()->find_child("blue_fire");
    ASSERT_NE(flame, nullptr);
    frames(2);
    const engine::Vec2 v = field()->ggrg->velocity().normalized();
    EXPECT_NEAR(flame->facing().x, v.x, 1e-3);
    EXPECT_NEAR(flame->facing().y, v.y, 1e-3);
}

TEST_F(SmallBehaviours, TheTrialMoverAddsItsStepToWhereItIs) {
    engine::Object& o = scene->create("trial");
    o.set_position({1, 2, 0});
    auto& t = o.add<test>();
    t.speed = 2;
    frames(2);
    EXPECT_NEAR(t.ray2.direction.x, std::sqrt(0.5f), 1e-6);
    EXPECT_EQ(t.ray2.origin, (engine::Vec3{1, 2, 0}));
    // Two frames: time 0.005 then 0.01; each step is added to the position the last one left.
    const float t1 = 0.3f * kFrame, t2 = 2 * t1;
    auto step = [](float time, float speed) { return speed * time + 0.5f * -9.8f * time * time; };
    EXPECT_NEAR(o.position().x, 1 + 2 * t1 + 2 * t2, 1e-5);
    EXPECT_NEAR(o.position().y, 2 + step(t1, 2) + step(t2, 2), 1e-5);
}
