/*
 * Plays a real game through GameFixture and checks what power-ups, the gun and taps do to the
 * hero. A test first writes an account to the data folder if it needs other counts, then starts
 * the game, which reads that account, and then launches the hero. After that it calls stuf_activ
 * or puff, or taps the screen, and compares counts in the live account, the hero's velocity and
 * the hero's child objects with values taken just before. Timed effects move on with frames(), so
 * a push checked without a frame in between is not mixed with gravity.
 */
#include <gtest/gtest.h>

#include "game/core/catalogue_ids.h"
#include "game/save/save_file.h"
#include "game/hero/bull.h"
#include "game_fixture.h"

namespace {

// Counts direct children by name, so an effect added twice shows as 2, which a single find_child
// would not reveal. A null child adds 0 because the pointer is tested before the name.
std::size_t children_named(const engine::Object& o, std::string_view name) {
    std::size_t n = 0;
    for (const auto& c : o.children()) n += c && c->name() == name;
    return n;
}

}  // namespace

class PowerUps : public GameFixture {
protected:
    // A player who owns `units` of every used-up power-up (slots 2 to 5).
    void start_with_units(std::int32_t units, std::uint64_t seed = 1) {
        // The account has to be on disk before start_game, since the game takes its counts from
        // there.
        auto account = ff_records::default_account();
        // Slots before the magnet keep the default account's charges, which refill instead of
        // being used up.
        for (std::size_t i = slot::magnet; i < account.all_stuf.size(); ++i) account.all_stuf[i].max_pul = units;
        ASSERT_TRUE(save_account(data_dir.string(), account));
        start_game(seed);
    }
    void fly() { launch_at({50, 40}, {10, 10}); }
    // A reference into the live account: a test reads the count as it is now, and can also set it,
    // as the test with nothing left does.
    ff_records::all_so& stuf(std::int32_t s) { return c->account->all_stuf[static_cast<std::size_t>(s)]; }
    bool slot_shown(std::int32_t s) const { return c->stuf_ref[static_cast<std::size_t>(s)]->active_self(); }
    engine::Vec2 velocity() const { return field()->ggrg->velocity(); }
};

TEST_F(PowerUps, TwoSmallBoostsAFlightThenTheSlotHidesUntilTheNextReset) {
    start_game();
    fly();
    ASSERT_TRUE(slot_shown(slot::small_boost));
    // Taken right before the push. With no frame run in between, the difference is the boost
    // alone: 8 / mass, so a mass of 2 would gain 4.
    const engine::Vec2 v0 = velocity();
    c->stuf_activ(slot::small_boost);
    EXPECT_NEAR(velocity().x - v0.x, 8 / field()->ggrg->mass, 1e-3);
    EXPECT_TRUE(slot_shown(slot::small_boost));
    c->stuf_activ(slot::small_boost);
    // to_pul counts down within the flight while max_pul stays at 2; the slot hides once to_pul
    // reaches 0.
    EXPECT_EQ(stuf(slot::small_boost).to_pul, 0);
    EXPECT_FALSE(slot_shown(slot::small_boost));
    EXPECT_EQ(stuf(slot::small_boost).max_pul, 2);  // charges come back, they are not spent units

    // The reset refills to_pul from max_pul and shows the slot again.
    c->rebut_canv();
    EXPECT_EQ(stuf(slot::small_boost).to_pul, 2);
    EXPECT_TRUE(slot_shown(slot::small_boost));
}

TEST_F(PowerUps, ASecondShieldRestartsTheOneCopyAndItGoesOnTheFrameAfterItsTime) {
    auto account = ff_records::default_account();
    // Two charges, so that the shield can be raised again while the first one is still up.
    account.all_stuf[slot::shield].max_pul = 2;
    ASSERT_TRUE(save_account(data_dir.string(), account));
    start_game();
    fly();
    c->stuf_activ(slot::shield);
    frames(100);
    c->stuf_activ(slot::shield);
    EXPECT_EQ(children_named(*hero_object(), "sh_ef"), 1u);
    EXPECT_FALSE(slot_shown(slot::shield));  // both charges used

    // Paused, the timer still runs: it counts frames, not game time.
    c->paused_canv();
    // Had the second use not restarted the timer, the shield would have ended 200 frames into this
    // wait, as 100 had already passed. It lasts all 300 and goes on the 301st.
    frames(300);
    EXPECT_TRUE(c->stuf_rez[slot::shield]);
    EXPECT_EQ(children_named(*hero_object(), "sh_ef"), 1u);
    frames(1);
    EXPECT_FALSE(c->stuf_rez[slot::shield]);
    EXPECT_EQ(children_named(*hero_object(), "sh_ef"), 0u);
}

TEST_F(PowerUps, MagnetShowsItsPictureOnTheHeroAndRunsTwoHundredFrames) {
    start_with_units(1);
    fly();
    c->stuf_activ(slot::magnet);
    // Kept as a pointer so the same renderer can be looked at again after the magnet ends.
    const engine::SpriteRenderer* overlay = hero()->stuf_st.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->flip_x);
    EXPECT_EQ(overlay->sprite, c->stuf_pic[slot::magnet]);
    EXPECT_EQ(overlay->color, (engine::Color{255, 255, 255, 219}));
    // The unit is spent at the moment of use, 1 to 0, so the slot hides while the effect still has
    // its 200 frames to run.
    EXPECT_EQ(stuf(slot::magnet).max_pul, 0);
    EXPECT_FALSE(slot_shown(slot::magnet));
    frames(200);
    EXPECT_TRUE(c->stuf_rez[slot::magnet]);
    // Frame 201 ends the effect, the same boundary as the shield's.
    frames(1);
    EXPECT_FALSE(c->stuf_rez[slot::magnet]);
    EXPECT_EQ(overlay->sprite, c->stuf_pic[slot::magnet]);  // the picture stays after the magnet
}

TEST_F(PowerUps, BlueFireAndBigBoostUnderTheAlienSpendAUnitForNothing) {
    start_with_units(2);
    fly();
    c->alien = true;
    const engine::Vec2 v0 = velocity();
    // Both units go from 2 to 1 although the alien flag blocks the effect and the push.
    c->stuf_activ(slot::blue_fire);
    c->stuf_activ(slot::big_boost);
    EXPECT_EQ(stuf(slot::blue_fire).max_pul, 1);
    EXPECT_EQ(stuf(slot::big_boost).max_pul, 1);
    EXPECT_FALSE(c->stuf_rez[slot::blue_fire]);
    EXPECT_EQ(children_named(*hero_object(), "blue_fire"), 0u);
    // Exact equality works here because no frame runs and no push is added.
    EXPECT_EQ(velocity(), v0);

    c->alien = false;
    // v0 still holds, as the blocked calls left the velocity alone. The second units now act, and
    // the whole gain in x is the big boost's 25 / mass.
    c->stuf_activ(slot::blue_fire);
    c->stuf_activ(slot::big_boost);
    EXPECT_TRUE(c->stuf_rez[slot::blue_fire]);
    EXPECT_EQ(children_named(*hero_object(), "blue_fire"), 1u);
    EXPECT_NEAR(velocity().x - v0.x, 25 / field()->ggrg->mass, 1e-3);
}

TEST_F(PowerUps, SlotsWithoutAnActionDoNothing) {
    start_with_units(3);
    fly();
    // A full copy, so a change to any compared part of the account is noticed, not just to the
    // counts.
    const auto before = *c->account;
    const engine::Vec2 v0 = velocity();
    // The spare shot is a real slot, but it is the gun that uses it. The others lie outside the
    // list: 6 is just past slot 5, and -1 would turn into a huge index if cast unchecked.
    for (std::int32_t id : {slot::spare_shot, 6, -1, 1000}) c->stuf_activ(id);
    EXPECT_EQ(*c->account, before);
    EXPECT_EQ(velocity(), v0);
}

TEST_F(PowerUps, TheGunDimsItsIconsFromTheLastThenSpareShotsThenNothing) {
    start_with_units(1);
    fly();
    ASSERT_EQ(c->eq_weap->max_pul, 6);
    const auto dimmed = engine::Color{255, 255, 255, 50};
    for (int shot = 1; shot <= 6; ++shot) {
        // Read again for each shot, because the pushes add up.
        const engine::Vec2 v0 = velocity();
        c->puff();
        // Shot 1 dims icon 5 and shot 6 dims icon 0. After shot 2, icon 4 is dim and icon 3 is
        // still white.
        EXPECT_EQ(c->puls_ref[static_cast<std::size_t>(6 - shot)]->color, dimmed) << "shot " << shot;
        if (shot < 6) {
            EXPECT_EQ(c->puls_ref[static_cast<std::size_t>(5 - shot)]->color, engine::Color::white());
        }
        EXPECT_NEAR(velocity().x - v0.x, c->eq_weap->pow / field()->ggrg->mass, 1e-3);
    }
    // No frame has run since the first shot, so all six are still on their way and can be counted.
    EXPECT_EQ(children_named(*hero_object(), "DDDD"), 6u);

    // The seventh press takes the spare shot, the eighth does nothing at all.
    const engine::Vec2 v6 = velocity();
    // With the gun at 0 the press falls back on the spare shot slot, whose one unit goes to 0.
    c->puff();
    EXPECT_EQ(stuf(slot::spare_shot).max_pul, 0);
    EXPECT_FALSE(slot_shown(slot::spare_shot));
    EXPECT_NE(velocity(), v6);
    const engine::Vec2 v7 = velocity();
    c->puff();
    EXPECT_EQ(velocity(), v7);
    EXPECT_EQ(children_named(*hero_object(), "DDDD"), 7u);
}

TEST_F(PowerUps, ATapOnThePlayAreaDuringAFlightFiresTheGun) {
    start_game();
    fly();
    frames(1);
    pointer.position = {900, 300};
    // Both flags are set for one frame, as when a finger first lands, and release ends the press.
    // One tap costs one shot.
    pointer.down = pointer.held = true;
    frames(1);
    release();
    EXPECT_EQ(c->eq_weap->to_pul, c->eq_weap->max_pul - 1);
}

TEST_F(PowerUps, AShotFliesIntoTheHeroAndAtTimeScaleZeroItWaits) {
    start_game();
    fly();
    c->bullet_fly();
    engine::Object* shot = hero_object()->find_child("DDDD");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->rotation(), 144, 1e-3);
    EXPECT_EQ(shot->find_in_children<engine::SpriteRenderer>()->sprite,
              c->bulet[static_cast<std::size_t>(c->eq_weap->id)]);

    scene->set_time_scale(0);
    c->slow_time = 1000;
    const engine::Vec3 at = shot->local_position();
    frames(5);
    // Comparing the pointer shows it is the same shot, not a new one under the same name.
    ASSERT_EQ(hero_object()->find_child("DDDD"), shot);
    EXPECT_EQ(shot->local_position(), at);

    // One placed on its target goes in its first frame.
    shot->set_local_position({0, 0, -1});
    // The time scale is still 0, so it is arrival that removes the shot and not any movement.
    frames(1);
    EXPECT_EQ(hero_object()->find_child("DDDD"), nullptr);
}

TEST_F(PowerUps, SpentUnitsAreInTheSaveFileAfterTheNextSave) {
    start_with_units(2);
    fly();
    c->stuf_activ(slot::magnet);
    c->stuf_activ(slot::blue_fire);
    c->stuf_activ(slot::big_boost);
    c->puff();  // a gun shot: the spare shot is kept
    c->save();
    // Completes the write before the file is read back below.
    c->finish_saves();
    auto def = std::make_shared<ff_records::acc>(ff_records::default_account());
    const auto saved = load_account(data_dir.string(), def);
    for (std::int32_t s : {slot::magnet, slot::blue_fire, slot::big_boost})
        EXPECT_EQ(saved->all_stuf[static_cast<std::size_t>(s)].max_pul, 1) << "slot " << s;
    EXPECT_EQ(saved->all_stuf[slot::spare_shot].max_pul, 2);
}

// Taps as a player makes them: on a panel beside its buttons, on the play area while the flight
// is over, on a power-up slot during the pause. None of them reaches the gun or a power-up.
TEST_F(PowerUps, NoTapActsWhileAPanelLiesOverTheFlightOrTheFlightIsOver) {
    start_with_units(3);
    fly();
    frames(1);
    auto tap_at = [this](engine::Vec2 screen) {
        pointer.position = screen;
        pointer.down = pointer.held = true;
        frames(1);
        release();
    };
    const engine::Vec2 play_area{900, 300};
    // The title is part of the panel but not a button, so its centre is a spot where a tap could
    // slip through to the game beneath.
    auto beside_the_buttons = [this](engine::Object& panel) { return screen_centre(*panel.find_child("title")); };

    // Paused: the panel, then a power-up slot beside it.
    tap(*button_for(*c->pause, "paused_canv"));
    ASSERT_TRUE(c->paus_bool);
    const engine::Vec2 held = velocity();
    tap_at(beside_the_buttons(*c->paus_menu->find_child("panel")));
    EXPECT_EQ(c->eq_weap->to_pul, c->eq_weap->max_pul);
    EXPECT_EQ(velocity(), held);
    tap(*c->stuf_ref[slot::magnet]);
    EXPECT_EQ(stuf(slot::magnet).max_pul, 3);
    EXPECT_FALSE(c->stuf_rez[slot::magnet]);
    tap(*button_for(*c->paus_menu, "paused_canv"));
    // The same tap as during the pause. That it works now shows the earlier one was held back by
    // the pause and had not missed the slot.
    tap(*c->stuf_ref[slot::magnet]);
    EXPECT_EQ(stuf(slot::magnet).max_pul, 2);  // the flight runs again: the slot acts

    // The hero comes to rest: the 3 s before the game-over panel, then the panel itself.
    field()->ggrg->set_constraints(engine::Constraints::all_frozen);
    frames(1);
    ASSERT_TRUE(c->rebut_bool);
    tap_at(play_area);
    EXPECT_EQ(stuf(slot::spare_shot).max_pul, 3);
    run_until([&] { return c->game_over_canv->active(); }, 200);
    ASSERT_TRUE(c->game_over_canv->active());
    tap_at(beside_the_buttons(*c->game_over_canv));
    tap_at(play_area);
    EXPECT_EQ(stuf(slot::spare_shot).max_pul, 3);
}

// A call for a power-up with nothing left (a script's, or a slot button the scene left shown)
// does nothing: no push, no effect, and the count stays at 0.
TEST_F(PowerUps, NothingLeftNothingHappensAndTheCountStaysAtZero) {
    start_game();
    fly();
    // These two start a flight with charges, so they are emptied by hand. The other three rely on
    // the default account owning none.
    stuf(slot::small_boost).to_pul = 0;
    stuf(slot::shield).to_pul = 0;
    const auto before = *c->account;
    const engine::Vec2 v0 = velocity();
    // A plain count of children catches an effect under any name.
    const std::size_t hero_children = hero_object()->children().size();
    for (std::int32_t s : {slot::small_boost, slot::shield, slot::magnet, slot::blue_fire, slot::big_boost})
        c->stuf_activ(s);
    EXPECT_EQ(*c->account, before);
    EXPECT_EQ(velocity(), v0);
    EXPECT_EQ(hero_object()->children().size(), hero_children);
    for (std::int32_t s : {slot::shield, slot::magnet, slot::blue_fire})
        EXPECT_FALSE(c->stuf_rez[static_cast<std::size_t>(s)]);
    c->save();
    c->finish_saves();
    auto def = std::make_shared<ff_records::acc>(ff_records::default_account());
    const auto saved = load_account(data_dir.string(), def);
    // A count taken below zero would come back from the file as -1.
    for (const auto& e : saved->all_stuf) EXPECT_GE(e.max_pul, 0);
}
