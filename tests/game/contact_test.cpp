/*
 * Checks what a touch between the hero and an obstacle does: payouts, pushes, catches, falls,
 * squashing, sounds, and the operations that an obstacle's animation calls. The contact cases
 * share one path: `SetUp` leaves the hero almost still in the air, `obstacle()` puts a dressed
 * obstacle on top of it, `frames()` lets the physics step report the contact, and the checks read
 * the account, the bodies and the scene. A case must be dressed before the next frame, since the
 * contact is handled there. Several animation cases switch the trigger off and call the receiver
 * directly, so that the touch itself does not interfere. The last fixture flies whole flights
 * instead of placing obstacles by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

#include "game/core/catalogue_ids.h"
#include "game/hero/gg.h"
#include "game/obstacles/pref.h"
#include "game/obstacles/prep_anim.h"
#include "game/sound/sound_names.h"
#include "game_fixture.h"
#include "test_helpers.h"

namespace {

using aft = obstacle_records::aft_activates;
using kind = obstacle_records::tip_prp;
using mode = obstacle_records::rezh_prep;

// Looks at direct children, not deeper descendants. A null entry adds 0, because `&&` stops before
// the name is read.
std::size_t children_named(const engine::Object& o, std::string_view name) {
    std::size_t n = 0;
    for (const auto& c : o.children()) n += c && c->name() == name;
    return n;
}

// The same count over the scene's top-level objects, where effects such as "shield_hit" and
// "explosion" appear.
std::size_t roots_named(const engine::Scene& s, std::string_view name) {
    std::size_t n = 0;
    for (const auto& r : s.roots()) n += r && r->name() == name;
    return n;
}

}  // namespace

// The hero flies through obstacles that are given the fields a case needs; real sensor contacts
// of the physics step do the rest.
class Contacts : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        start_game();
        // A calm flight high above the ground: no gravity, so the hero keeps its line.
        engine::PhysicsSettings calm = scene->physics().settings();
        // Changes a copy of the current settings, so everything but gravity stays as the game set
        // it.
        calm.gravity = {0, 0};
        scene->physics().set_settings(calm);
        // The speed is tiny but not zero: a hero found still would end its flight, while this one
        // stays practically in place under the obstacle put on it.
        launch_at({100, 200}, {0.001f, 0});
    }

    // An obstacle of `row`, still, in the hero's way; `dress` sets the fields of the case.
    template <class Dress>
    pref& obstacle(std::int32_t row, Dress dress) {
        // `row` still counts after the fields are reset below: effects tied to the index, such as
        // the freeze of rows 5 and 8, work on an otherwise neutral obstacle.
        engine::Object& o = scene->instantiate(c->prep_pref);
        o.set_name("prep");
        // Same x and y as the hero, so the two boxes overlap from the first physics step; the
        // offset is in depth alone.
        o.set_position(hero_object()->position() + engine::Vec3{0, 0, -10});
        o.set_parent(c->game_go.get(), true);
        pref& p = *o.get<pref>();
        p.index = row;
        // `index` has to be set before this call, and the resets have to follow it, so that
        // nothing it puts into those fields reaches the case.
        p.show();
        p.speed_prep = 0;
        p.force = {};
        p.stop = false;
        p.giv_coin = 0;
        p.giv_diam = 0;
        p.aft_activate = aft::ничего;
        p.tip_prep = kind::good;
        p.anim_pr = {};  // no animation events in these cases
        // Runs last, so a case overrides the neutral values and names just the fields it is about.
        dress(p);
        return p;
    }
    pref& obstacle(std::int32_t row) {
        return obstacle(row, [](pref&) {});
    }
    engine::Vec2 velocity() const { return field()->ggrg->velocity(); }
    // The flight ends as a landing ends it: the hero's body frozen, the frame update finds it
    // still and ends the flight.
    void come_to_rest() {
        field()->ggrg->set_constraints(engine::Constraints::all_frozen);
        frames(1);
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_FALSE(c->game);
        ASSERT_TRUE(c->rebut_bool);
    }
    // The row for cases that rest on their dressed fields and not on an effect tied to the index.
    static constexpr std::int32_t kPlainRow = 0;
};

// The force acts as one impulse: each component divided by the hero's mass is added to its
// velocity, so x goes from 0.001 to 0.001 + 3 / mass and y from 0 to 4 / mass.
TEST_F(Contacts, APlainTouchPaysOutOnceAndSwitchesTheTriggerOff) {
    pref& p = obstacle(kPlainRow, [](pref& o) {
        o.giv_coin = 40;
        o.giv_diam = 2;
        o.force = {3, 4, 0};
    });
    engine::ObjRef o = &p.object();
    frames(2);
    EXPECT_EQ(c->account->coin, 40);
    EXPECT_EQ(c->account->diamond, 2);
    EXPECT_EQ(c->stat_coin, 40);
    EXPECT_EQ(c->stat_diamond, 2);
    EXPECT_FALSE(o->get<engine::BoxCollider>()->enabled());
    EXPECT_EQ(p.rezh, mode::norm);  // `ничего` keeps its own motion
    EXPECT_NEAR(velocity().x, 0.001f + 3 / field()->ggrg->mass, 1e-3);
    EXPECT_NEAR(velocity().y, 4 / field()->ggrg->mass, 1e-3);
    // Still overlapping for many more steps: it is handled once.
    frames(30);
    EXPECT_EQ(c->account->coin, 40);
}

// The force and the catch are set so that their absence shows: the velocity stays at the launch
// value and `ship` stays false, while the 25 coins still arrive.
TEST_F(Contacts, UnderTheShieldABadObstacleVanishesAndStillPaysButDoesNothingElse) {
    c->stuf_rez[slot::shield] = true;
    c->stuf_timers[slot::shield] = 300;
    pref& p = obstacle(kPlainRow, [](pref& o) {
        o.tip_prep = kind::bad;
        o.giv_coin = 25;
        o.force = {50, 50, 0};
        o.stop = true;
    });
    // The obstacle is destroyed by the touch, so later checks go through this reference, which
    // then tests false; `p` must not be used after the frames.
    engine::ObjRef o = &p.object();
    const std::size_t hits_before = roots_named(*scene, "shield_hit");
    frames(2);
    EXPECT_FALSE(o);
    EXPECT_EQ(roots_named(*scene, "shield_hit"), hits_before + 1);
    EXPECT_EQ(c->account->coin, 25);
    EXPECT_FALSE(c->ship);
    EXPECT_NEAR(velocity().x, 0.001f, 1e-4);
}

// The knock is away from the side given by `right`: -1 gives +5 along x, while 1 and 0 both give
// -5. The speed is that number divided by the body's mass, and the upward part is checked by sign
// alone.
TEST_F(Contacts, TheMagnetTurnsStayingIntoFallingButACatchStillCatches) {
    c->stuf_rez[slot::magnet] = true;
    c->stuf_timers[slot::magnet] = 200;
    struct Case {
        std::int32_t right;
        float knock_x;
    };
    for (const Case k : {Case{-1, 5}, Case{1, -5}, Case{0, -5}}) {
        SCOPED_TRACE(k.right);
        pref& p = obstacle(kPlainRow, [&](pref& o) { o.right = k.right; });
        frames(1);
        ASSERT_TRUE(p.post_magnit);
        EXPECT_EQ(p.aft_activate, aft::падает);
        const auto* body = p.object().get<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->velocity().x, k.knock_x / body->mass, 0.5f);
        EXPECT_GT(body->velocity().y, 0);
        // Clears the way, so that the next obstacle meets the hero alone.
        scene->destroy(p.object());
    }
    pref& catcher = obstacle(kPlainRow, [](pref& o) { o.stop = true; });
    frames(1);
    // Caught and held still: the same frame finds the hero at rest and the flight ends.
    EXPECT_TRUE(c->rebut_bool);
    EXPECT_EQ(hero()->gs->get<engine::SpriteRenderer>()->sprite, c->mnogo_huev[0].pod_hui[face::caught]);
    EXPECT_EQ(catcher.aft_activate, aft::ничего);
    // No body was added, which shows that the catch won over the magnet and the fall never began.
    EXPECT_EQ(catcher.object().get<engine::RigidBody>(), nullptr);
}

// The body is there before the touch and feels no gravity, so any speed at all would have to come
// from a knock.
TEST_F(Contacts, AFallingObstacleThatAlreadyHasABodyIsNotKnockedAgain) {
    pref& p = obstacle(kPlainRow, [](pref& o) {
        o.aft_activate = aft::падает;
        o.object().add<engine::RigidBody>().gravity_scale = 0;
    });
    frames(1);
    EXPECT_EQ(p.object().get<engine::RigidBody>()->velocity(), (engine::Vec2{}));
}

// The force of 80 and the tilt of 70 are there to be cancelled: the hero must end with no velocity
// and no rotation.
TEST_F(Contacts, ACatchHoldsTheHeroUprightInFrontWithFaceSixAndNoImpulse) {
    pref& p = obstacle(kPlainRow, [](pref& o) {
        o.stop = true;
        o.force = {80, 80, 0};
    });
    // The hero is moved relative to the obstacle, not to its own old place: from y 200 it goes to
    // 201.6, and its z ends 10 below the obstacle's, which was itself put 10 below the hero's.
    const engine::Vec3 at = p.object().position();
    hero()->gs->set_local_rotation(70);
    frames(1);
    // Held still, the same frame ends the flight; game over lets go of `ship` but the held hero
    // kept its pose and face instead of the resting ones.
    EXPECT_TRUE(c->rebut_bool);
    EXPECT_FALSE(c->ship);
    EXPECT_EQ(hero_object()->position(), (engine::Vec3{at.x, at.y + 1.6f, at.z - 10}));
    EXPECT_EQ(hero()->gs->local_rotation(), 0);
    EXPECT_EQ(hero()->gs->get<engine::SpriteRenderer>()->sprite, c->mnogo_huev[0].pod_hui[face::caught]);
    EXPECT_FALSE(hero_object()->get<engine::BoxCollider>()->enabled());
    ASSERT_EQ(children_named(*hero_object(), "catch"), 1u);
    EXPECT_EQ(velocity(), (engine::Vec2{}));
    EXPECT_FALSE(c->game);
    EXPECT_EQ(hero_object()->get<engine::BoxCollider>()->size, (engine::Vec2{2.2f, 2.2f}));
}

// The contact frame is counted as the first, and the loop also counts the frame that restores the
// scale. A result of 15 therefore means that the scale reads 0 after frames 1 to 14 and no longer
// after the fifteenth.
TEST_F(Contacts, RowsFiveAndEightFreezeFifteenFramesWithAFlashOnlyInFlight) {
    for (std::int32_t row : {5, 8}) {
        SCOPED_TRACE(row);
        obstacle(row);
        frames(1);
        EXPECT_EQ(scene->time_scale(), 0);
        EXPECT_EQ(c->zasvet_full, 30);
        int frozen = 1;
        // The limit of 100 keeps a freeze that never ends from hanging the test.
        while (scene->time_scale() == 0 && frozen < 100) {
            frames(1);
            ++frozen;
        }
        EXPECT_EQ(frozen, 15);
    }
    // After the flight the same rows do nothing of the kind.
    c->game = false;
    // Cleared because the flashes above have written to it; otherwise the zero below would prove
    // nothing.
    c->zasvet_full = 0;
    obstacle(5);
    frames(1);
    EXPECT_EQ(scene->time_scale(), 1);
    EXPECT_EQ(c->zasvet_full, 0);
}

TEST_F(Contacts, TheSquashRowsSquashAHeroLyingAtRest) {
    // The equipped marks and `eq_pers` are changed together so that they agree; character 2 is
    // what makes `shmiak[2]` the expected sprite.
    c->account->all_pers[0].eqp = ff_records::equiping::not_eqip;
    c->account->all_pers[2].eqp = ff_records::equiping::eqip;
    c->eq_pers = &c->account->all_pers[2];
    come_to_rest();
    for (std::int32_t row : {3, 11, 24}) {
        SCOPED_TRACE(row);
        // A squash switches this collider off, so without this line the next row would not touch
        // the hero.
        hero_object()->get<engine::BoxCollider>()->set_enabled(true);
        obstacle(row, [](pref& o) { o.giv_coin = 5; });
        const std::int64_t coins = c->account->coin;
        frames(1);
        EXPECT_EQ(c->account->coin, coins + 5);
        EXPECT_EQ(hero_object()->find_in_children<engine::SpriteRenderer>()->sprite, c->shmiak[2]);
        EXPECT_FLOAT_EQ(hero_object()->position().y, -4);
        EXPECT_FLOAT_EQ(hero_object()->position().z, -8);
        EXPECT_FALSE(hero_object()->get<engine::BoxCollider>()->enabled());
        // Undoes the move to y -4 and z -8, so that the next row has to make it again.
        hero_object()->set_position({100, 200, 0});
    }
}

// With 5 shots the added one is the sixth, whose icon has index 5, so that icon turns from faint
// to white. With as many shots as icons there is no icon left for the new one, yet the count still
// rises.
TEST_F(Contacts, RowSeventeenAddsAShotAlsoPastTheIconsTheHudHas) {
    c->puls_ref[5]->color = {255, 255, 255, 50};
    c->eq_weap->to_pul = 5;
    obstacle(17);
    frames(1);
    EXPECT_EQ(c->eq_weap->to_pul, 6);
    EXPECT_EQ(c->puls_ref[5]->color, engine::Color::white());

    c->eq_weap->to_pul = static_cast<std::int32_t>(c->puls_ref.size());
    obstacle(17);
    frames(1);
    EXPECT_EQ(c->eq_weap->to_pul, static_cast<std::int32_t>(c->puls_ref.size()) + 1);
}

// The account is 64-bit and the flight's statistic 32-bit, and each stops at its own limit: max -
// 5 plus 100 gives max, and min + 3 minus 30 gives min. Zero is no floor for the account: 10 - 30
// gives -20.
TEST_F(Contacts, PayoutsSaturateAndNegativeOnesTakeAway) {
    c->account->coin = std::numeric_limits<std::int64_t>::max() - 5;
    obstacle(kPlainRow, [](pref& o) { o.giv_coin = 100; });
    frames(1);
    EXPECT_EQ(c->account->coin, std::numeric_limits<std::int64_t>::max());
    c->account->coin = 10;
    c->stat_coin = std::numeric_limits<std::int32_t>::min() + 3;
    obstacle(kPlainRow, [](pref& o) { o.giv_coin = -30; });
    frames(1);
    EXPECT_EQ(c->account->coin, -20);
    EXPECT_EQ(c->stat_coin, std::numeric_limits<std::int32_t>::min());
}

TEST_F(Contacts, ATriggerZoneWithoutAnObstacleIsIgnored) {
    engine::Object& zone = scene->create("zone", c->game_go.get());
    zone.set_position(hero_object()->position());
    auto& box = zone.add<engine::BoxCollider>();
    box.trigger = true;
    box.size = {4, 4};
    // Serves as a probe: a touch by a real obstacle clears this flag, so finding it still set
    // shows that the handler stopped early.
    c->alien = true;
    frames(2);
    EXPECT_TRUE(c->alien);  // nothing of the touch ran
    EXPECT_EQ(c->account->coin, 0);
}

// After the frame only the reference `o` may be used, because the obstacle that `p` belongs to is
// gone.
TEST_F(Contacts, ATouchEndsACarryAndDestroyingObstaclesStillPay) {
    pref& p = obstacle(kPlainRow, [](pref& o) {
        o.aft_activate = aft::уничтожается;
        o.giv_coin = 7;
    });
    engine::ObjRef o = &p.object();
    c->alien = true;
    frames(1);
    EXPECT_FALSE(c->alien);
    EXPECT_FALSE(o);
    EXPECT_EQ(c->account->coin, 7);
}

class AnimationEvents : public Contacts {
protected:
    // Works only while the picture is still the obstacle's first child. A grab moves that part to
    // the hero, so take what you need from it beforehand.
    prep_anim& receiver(pref& p) { return *p.object().child(0)->get<prep_anim>(); }
};

TEST_F(AnimationEvents, TheAlienTakesTheHeroOnceAndADropLetsAnotherTakeIt) {
    pref& first = obstacle(kPlainRow);
    pref& second = obstacle(kPlainRow);
    // With the triggers on, the touch itself would end the carry that this case sets up.
    first.object().get<engine::BoxCollider>()->set_enabled(false);
    second.object().get<engine::BoxCollider>()->set_enabled(false);
    frames(1);
    // Fetched before the grab, which takes the part away from `first`.
    engine::Object* part = first.object().child(0);
    const engine::ObjRef lights[] = {&scene->create("e1", &first.object()), &scene->create("e2", &first.object())};
    // These two lines set values other than the ones expected after the grab, so that the zeros
    // below are its doing.
    hero()->r = 9;
    hero()->gs->set_local_rotation(40);
    receiver(first).alien();
    EXPECT_TRUE(c->alien);
    EXPECT_EQ(part->parent(), hero_object());
    EXPECT_EQ(part->local_position(), (engine::Vec3{0.53f, -1.05f, -2}));
    EXPECT_EQ(hero()->r, 0);
    EXPECT_NEAR(hero()->gs->rotation(), 0, 1e-4);
    EXPECT_EQ(hero()->gs->get<engine::SpriteRenderer>()->sprite, c->mnogo_huev[0].pod_hui[face::start]);
    EXPECT_EQ(children_named(*part, "alien"), 1u);
    frames(1);
    for (const engine::ObjRef& light : lights) EXPECT_FALSE(light) << "the obstacle's lights go with its picture";

    engine::Object* other = second.object().child(0);
    // `c->alien` is still set from the first grab, so this call has to leave the second part where
    // it is.
    receiver(second).alien();
    EXPECT_EQ(other->parent(), &second.object());  // one holds the hero at a time

    c->alien_drop();
    EXPECT_EQ(part->parent(), c->game_go.get());
    receiver(second).alien();
    EXPECT_EQ(other->parent(), hero_object());
}

TEST_F(AnimationEvents, AGroundTouchWhileHeldDropsThePart) {
    pref& p = obstacle(kPlainRow);
    p.object().get<engine::BoxCollider>()->set_enabled(false);
    frames(1);
    receiver(p).alien();
    ASSERT_TRUE(c->alien);
    // Brings back the downward pull that `SetUp` removed; with the low position and the speed of
    // -20 the hero soon meets the ground.
    engine::PhysicsSettings normal = scene->physics().settings();
    normal.gravity = {0, -30};
    scene->physics().set_settings(normal);
    hero_object()->set_position({hero_object()->position().x, -2, 0});
    field()->ggrg->set_velocity({1, -20});
    run_until([&] { return !c->alien; }, 120);
    EXPECT_FALSE(c->alien);
    // The carried part is called "pr", so finding no such child means that the hero no longer
    // holds it.
    EXPECT_EQ(hero_object()->find_child("pr"), nullptr);
}

TEST_F(AnimationEvents, FreezeFlashExplosionAndSelfRemoval) {
    pref& p = obstacle(kPlainRow);
    p.object().get<engine::BoxCollider>()->set_enabled(false);
    frames(1);
    prep_anim& r = receiver(p);
    const engine::Vec3 h = hero_object()->position();
    r.slow_mo_wit_gg_exp(10);
    EXPECT_EQ(scene->time_scale(), 0);
    EXPECT_EQ(c->slow_time, 10);
    // Takes the newest root, so it has to be read right after the call, before anything else adds
    // a root.
    engine::Object* boom = scene->roots().back().get();
    ASSERT_EQ(boom->name(), "explosion");
    EXPECT_EQ(boom->position(), (engine::Vec3{h.x + 1.27f, h.y + 0.5f, h.z - 10}));
    EXPECT_EQ(boom->local_scale(), (engine::Vec3{4, 4, 2}));
    EXPECT_TRUE(boom->find_in_children<engine::Animator>()->get_bool("act"));

    r.zasvet();
    EXPECT_EQ(c->zasvet_full, 100);

    engine::ObjRef part = p.object().child(0);
    // Effect parts, as a row with an effect gives its obstacle.
    const engine::ObjRef lights[] = {&scene->create("e1", &p.object()), &scene->create("e2", &p.object())};
    r.self_destr();
    // Removal is deferred: the part outlives the call made on its own component and is gone after
    // the next frame.
    EXPECT_TRUE(part);
    frames(1);
    EXPECT_FALSE(part);
    for (const engine::ObjRef& light : lights) EXPECT_FALSE(light) << "no light is left of nothing";
    EXPECT_TRUE(p.object().get<pref>());  // the root and its trigger stay
}

// Checks one direction: each operation listed here occurs in some shipped clip, idle or active. It
// does not check that each operation in the clips has a receiver.
TEST_F(AnimationEvents, EveryReceiverOperationIsUsedByAShippedRowsAnimation) {
    std::set<std::string> used;
    for (const auto& controller : c->anim_pr)
        if (const engine::ControllerClips* clips = controller.get())
            for (const engine::AnimClip* clip : {&clips->idle, &clips->active})
                for (const auto& e : clip->events) used.insert(e.operation);
    for (const char* op : {"slow_mo_wit_gg_exp", "slow_mo", "zasvet", "self_destr", "alien"})
        EXPECT_TRUE(used.count(op)) << op;
}

TEST_F(AnimationEvents, TheShippedSaucerGrabsTheHeroWhenTouched) {
    // The row is looked up by its animation's name, so the test does not depend on its position in
    // the list; -1 means not found and is caught before it serves as an index.
    std::int32_t ufo = -1;
    for (std::size_t i = 0; i < c->anim_pr.size(); ++i)
        if (c->anim_pr[i].name() == "ufo_grab") ufo = static_cast<std::int32_t>(i);
    ASSERT_GE(ufo, 0);
    // Built by hand rather than with `obstacle()`, which clears `anim_pr`, and the grab comes from
    // that animation.
    engine::Object& o = scene->instantiate(c->prep_pref);
    o.set_name("prep");
    o.set_position(hero_object()->position() + engine::Vec3{0, 0, -10});
    o.set_parent(c->game_go.get(), true);
    pref& p = *o.get<pref>();
    p.index = ufo;
    p.show();
    // Keeps the saucer on the hero while its animation plays up to the event.
    p.speed_prep = 0;
    run_until([&] { return c->alien; }, 30);
    EXPECT_TRUE(c->alien);
    EXPECT_NE(hero_object()->find_child("pr"), nullptr);
}

TEST_F(Contacts, EachKindOfTouchStartsItsSoundInItsFrame) {
    struct Case {
        const char* what;
        std::function<void(pref&)> dress;
        std::vector<std::string_view> sounds;
    };
    const Case cases[] = {
        {"a push that pays",
         [](pref& o) {
             o.force = {2, 2, 0};
             o.giv_coin = 5;
         },
         {sfx::hit_push, sfx::coin}},
        {"a diamond", [](pref& o) { o.giv_diam = 1; }, {sfx::diamond}},
        {"a catch", [](pref& o) { o.stop = true; }, {sfx::hit_catch}},
        {"a fall", [](pref& o) { o.aft_activate = aft::падает; }, {sfx::hit_fall}},
        {"a destroyed one", [](pref& o) { o.aft_activate = aft::уничтожается; }, {sfx::hit_explode}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The catch case ends its flight, so each case resets and launches anew before its own
        // touch.
        c->rebut_canv();
        launch_at({100, 200}, {0.001f, 0});
        obstacle(kPlainRow, k.dress);
        frames(1);
        // The counter has already moved on when `frames(1)` returns, so the frame just run is the
        // current number minus one.
        const auto started = c->sound.started_in(scene->time().frame - 1);
        // Asks that the listed sounds are among those started; further sounds in the same frame do
        // not fail the case.
        for (std::string_view s : k.sounds) EXPECT_NE(std::find(started.begin(), started.end(), s), started.end()) << s;
    }
}

// A payout that lands on the resting hero after the panel's save (a bomb drifting in, say) is
// on the disk at once: nothing else saves before the next flight ends, and a fresh start of the
// same data folder reads it.
TEST_F(Contacts, APayoutAfterThePanelsSaveIsKeptByTheNextStart) {
    come_to_rest();
    // Waits for the panel, so that the payout below comes after its save and not before it.
    run_until([&] { return shown(c->game_over_canv); }, 400);
    ASSERT_TRUE(shown(c->game_over_canv));
    const std::int64_t coins = c->account->coin;
    const std::int64_t diamonds = c->account->diamond;
    obstacle(kPlainRow, [](pref& o) {
        o.giv_coin = 75;
        o.giv_diam = 2;
    });
    frames(1);
    ASSERT_EQ(c->account->coin, coins + 75);

    start_game();
    EXPECT_EQ(c->account->coin, coins + 75);
    EXPECT_EQ(c->account->diamond, diamonds + 2);
}

// A catching obstacle that reaches the resting hero holds it after the flight; the next flight
// starts free and ends in the resting pose.
TEST_F(Contacts, AHoldThatBeganAfterTheFlightEndsAtTheNextFlightReset) {
    come_to_rest();
    obstacle(kPlainRow, [](pref& o) { o.stop = true; });
    frames(1);
    // Here the hold stays, unlike a catch in flight, where the game over that follows lets go of
    // it.
    ASSERT_TRUE(c->ship);
    c->rebut_canv();
    EXPECT_FALSE(c->ship);

    launch_at({100, 200}, {0.001f, 0});
    frames(1);
    come_to_rest();
    // The resting face, and not the caught one, shows that the earlier hold left nothing behind in
    // the new flight.
    EXPECT_EQ(hero_object()->find_in_children<engine::SpriteRenderer>()->sprite,
              c->mnogo_huev[static_cast<std::size_t>(c->eq_pers->id)].pod_hui[face::resting]);
}

// Whole flights on the real scene with only steamrollers (row 3) spawning: once the hero has
// come to rest, the steamroller driving by squashes it and pays out.
class RestingHero : public GameFixture {};

TEST_F(RestingHero, ASteamrollerDrivingOverItSquashesItAndPays) {
    for (std::uint64_t seed : {1, 4, 8}) {
        SCOPED_TRACE(seed);
        start_game(seed);
        // The upper bound is exclusive: 3 and 4 together leave row 3 as the one that can spawn.
        c->min_test_pref = 3;
        c->max_test_pref = 4;
        frames(4);
        c->prc_canv();
        frames(25);
        c->boom();
        run_until([&] { return c->rebut_bool; }, 20000);
        ASSERT_TRUE(c->rebut_bool) << "the hero never came to rest";
        ASSERT_EQ(field()->ggrg->constraints(), engine::Constraints::all_frozen);
        // Read after the hero has come to rest, so what the flight itself earned is left out and
        // the difference at the end is exactly one payout of row 3.
        const std::int32_t paid = c->stat_coin;
        const engine::Sprite squashed = c->shmiak[static_cast<std::size_t>(c->eq_pers->id)];
        // Looks the sprite up anew on each call, because it changes while the frames run.
        auto face = [&] { return hero_object()->find_in_children<engine::SpriteRenderer>()->sprite; };
        run_until([&] { return face() == squashed; }, 3000);
        EXPECT_EQ(face(), squashed);
        EXPECT_FLOAT_EQ(hero_object()->position().y, -4);
        EXPECT_EQ(c->stat_coin, paid + c->giv_coin[3]);
    }
}
