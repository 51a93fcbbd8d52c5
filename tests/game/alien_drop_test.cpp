/*
 * Checks how the controller lets go of a carried part, and what a component added after the game
 * has started holds on to. A child named "pr" is put under the hero by hand, the carry flag is set
 * and alien_drop() is called three times: with a fresh part, with one that already has a body, and
 * with none.
 */
#include <gtest/gtest.h>

#include "game/hero/st.h"
#include "game_fixture.h"

class AlienDrop : public GameFixture {};

TEST_F(AlienDrop, ThePartLeavesTheHeroForThePlayFieldKnockedUpOnceAndAnEmptyDropOnlyClearsTheFlag) {
    start_game();
    launch_at({100, 50}, {20, 0});
    engine::Object& part = scene->create("pr", hero_object());
    part.set_local_position({0.53f, -1.05f, -2});
    // Taken while the part still hangs on the hero: the drop changes its parent and must not move
    // it.
    const engine::Vec3 world = part.position();
    c->alien = true;
    c->alien_drop();
    EXPECT_FALSE(c->alien);
    EXPECT_EQ(part.parent(), c->game_go.get());
    EXPECT_NEAR(part.position().x, world.x, 1e-4);
    EXPECT_NEAR(part.position().y, world.y, 1e-4);
    const auto* body = part.get<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->velocity(), (engine::Vec2{5, 20} / body->mass));

    // A part that already has a body is not knocked again.
    part.set_parent(hero_object(), true);
    const engine::Vec2 v = part.get<engine::RigidBody>()->velocity();
    c->alien = true;
    c->alien_drop();
    EXPECT_EQ(part.get<engine::RigidBody>()->velocity(), v);

    c->alien = true;
    c->alien_drop();  // nothing named "pr" under the hero now
    EXPECT_FALSE(c->alien);
}

TEST_F(AlienDrop, StHoldsTheHeroOfTheFlightItStartedIn) {
    start_game();
    engine::Object& holder = scene->create("st");
    auto& s = holder.add<st>();
    frames(1);
    EXPECT_EQ(s.ff_, c);
    EXPECT_EQ(s.gg.get(), hero_object());
    EXPECT_EQ(s.ggg.get(), hero());
}
