/*
 * Runs an animator inside a scene, frame by frame, and watches the sprite it sets and the
 * operations its events call on a counter. The "act" flag moves it from the idle clip to the
 * active one. Time reaches it through scene.frame(), so the time scale and the `enabled` switch
 * both hold it. Expected counts follow from the number of frames at 60 a second.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace {
struct Counter : engine::ComponentOf<Counter> {
    // The argument is kept as well, to show that the event's number reaches the operation.
    int fired = 0, last_arg = 0;
    static const engine::OperationTable<Counter>& operations() {
        static const engine::OperationTable<Counter> ops{{"ping", [](Counter& c, int a) {
                                                              ++c.fired;
                                                              c.last_arg = a;
                                                          }}};
        return ops;
    }
};
constexpr float kFrame = 1.0f / 60.0f;

// An object whose animation pings its counter once, `at` seconds into a clip of `length`.
struct PingingObject {
    // Declared in order of need: the object lives in the scene, and the counter and animator on
    // the object. The tests unpack these four by position, so a member added or moved here changes
    // their bindings.
    engine::Scene scene;
    engine::Object& o = scene.create("pinging");
    Counter& counter = o.add<Counter>();
    engine::Animator& anim = o.add<engine::Animator>();
    void ping_in(engine::AnimClip& clip, float length, float at) {
        clip.length = length;
        clip.events = {{at, "ping", 0}};
    }
};
}  // namespace

TEST(Animator, TheFlagStartsTheClipWhoseEventsFireOnceAndTimeScaleZeroHoldsIt) {
    engine::Scene scene;
    engine::SpriteAsset a{"a", "", {1, 1}}, b{"b", "", {1, 1}};
    engine::Object& o = scene.create("cannon");
    auto& drawer = o.add<engine::SpriteRenderer>();
    auto& counter = o.add<Counter>();
    auto& anim = o.add<engine::Animator>();
    anim.active.length = 0.5f;
    anim.active.sprites = {{0, &a}, {0.25f, &b}};
    anim.active.events = {{0.3f, "ping", 7}};

    for (int i = 0; i < 60; ++i) scene.frame(kFrame);
    EXPECT_EQ(counter.fired, 0);  // idle until "act"
    anim.set_bool("act", true);
    // One frame is about 0.017 s, well before the change to the second sprite at 0.25.
    scene.frame(kFrame);
    EXPECT_EQ(drawer.sprite, &a);
    scene.set_time_scale(0);
    // A second of frames at scale 0 would carry the clip past both the event and its end if it
    // took any notice of them.
    for (int i = 0; i < 60; ++i) scene.frame(kFrame);
    EXPECT_EQ(drawer.sprite, &a);
    EXPECT_EQ(counter.fired, 0);
    scene.set_time_scale(1);
    // A second is twice the clip's length. It doesn't loop, so it stays on its last sprite and the
    // event at 0.3 fires just once.
    for (int i = 0; i < 60; ++i) scene.frame(kFrame);
    EXPECT_EQ(drawer.sprite, &b);
    EXPECT_EQ(counter.fired, 1);
    EXPECT_EQ(counter.last_arg, 7);
}

TEST(Animator, ASwitchedOffControllerHoldsUntilSwitchedOn) {
    PingingObject fuse;
    auto& [scene, o, counter, anim] = fuse;
    fuse.ping_in(anim.idle, 0.1f, 0.05f);
    anim.idle.loop = true;
    anim.enabled = false;
    for (int i = 0; i < 30; ++i) scene.frame(kFrame);
    EXPECT_EQ(counter.fired, 0);
    anim.enabled = true;
    // The events fall at 0.05, 0.15, 0.25, 0.35 and 0.45 s. The last is far enough from the end at
    // 0.5 that rounding can't change the count.
    for (int i = 0; i < 30; ++i) scene.frame(kFrame);  // half a second: five loops
    EXPECT_EQ(counter.fired, 5);
}

TEST(Animator, AClipPlayedToItsEndPlaysAgainWhenTheFlagTurnsOnAgain) {
    PingingObject door;
    auto& [scene, o, counter, anim] = door;
    door.ping_in(anim.active, 0.1f, 0.05f);
    for (const int expected : {1, 2}) {
        anim.set_bool("act", true);
        // Half a second is five times the clip's length, yet the count goes up by one: an active
        // clip without `loop` stops at its end and waits for the flag to turn on anew.
        for (int i = 0; i < 30; ++i) scene.frame(kFrame);  // long past its end
        EXPECT_EQ(counter.fired, expected);
        anim.set_bool("act", false);
        scene.frame(kFrame);
    }
}
