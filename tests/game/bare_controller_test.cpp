// The controller on a scene without the shipped content: what start-up, the launch and the
// save file's thread do when only the templates they need are there.
#include "bare_fixture.h"

#include "game/core/game_field.h"
#include "game/save/save_file.h"
#include "game/launcher/w2.h"

namespace {

ff_records::acc on_disk(const std::filesystem::path& dir) {
    return *load_account(dir.string(), std::make_shared<ff_records::acc>(ff_records::default_account()));
}

TEST_F(BareGame, StartUpSeatsTheHeroAndSavesTheAccount) {
    make_controller();
    start();
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->parent(), c->game_cmp->w2->p.get());
    c->finish_saves();
    EXPECT_EQ(on_disk(data_dir), ff_records::default_account());
}

TEST_F(BareGame, QuittingWaitsForTheLastSave) {
    make_controller();
    start();
    c->account->coin = 321;
    c->quite();  // no finish_saves() of the test's own: quitting waits
    EXPECT_EQ(on_disk(data_dir).coin, 321);
    EXPECT_TRUE(scene->quit_requested());
}

TEST_F(BareGame, ALaunchedHeroIsNotLaunchedAgainByTheFireButton) {
    auto account = ff_records::default_account();
    for (auto& s : account.all_canon)
        s.eqp = s.id == 2 ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;  // fires at once
    ASSERT_TRUE(save_account(data_dir.string(), account));
    make_controller();
    start();
    c->eq_cannon->vec = {1, 0, 0};
    c->prc_canv();
    c->boom();
    ASSERT_TRUE(c->game);
    const engine::Vec2 launched = c->game_cmp->ggrg->velocity();
    ASSERT_GT(launched.x, 0);
    for (int i = 0; i < 5; ++i) c->boom();
    EXPECT_EQ(c->game_cmp->ggrg->velocity(), launched);
}

}  // namespace
