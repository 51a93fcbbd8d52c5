// A save that fails on the real file system (a full disk) while the game runs: the player is
// told on screen, play goes on, and the next save writes everything.
#include "game_fixture.h"

#include "file_size_limit.h"
#include "game/save/save_file.h"

namespace {

class SaveNotice : public GameFixture {
protected:
    bool notice_shown() const { return c->save_notice && c->save_notice->active(); }
    ff_records::acc on_disk() const {
        c->finish_saves();
        return *load_account(data_dir.string(), std::make_shared<ff_records::acc>(ff_records::default_account()));
    }
};

TEST_F(SaveNotice, AFailedSaveIsShownPlayGoesOnAndTheNextSaveWritesIt) {
    start_game();
    frames(2);
    EXPECT_FALSE(notice_shown());
    const std::int64_t coins_before = on_disk().coin;
    {
        const file_size_limit disk_full(1000);
        c->account->coin = coins_before + 777;  // a purchase's change, say
        c->save();
        c->finish_saves();
        frames(1);
        EXPECT_TRUE(notice_shown());
        EXPECT_EQ(c->save_notice->find_child("text")->get<engine::Text>()->text(), "Progress could not be saved");
        launch_at({20, 30}, {8, 3});
        frames(30);
        EXPECT_TRUE(c->game);  // a flight goes on
        EXPECT_TRUE(notice_shown());
    }
    EXPECT_EQ(on_disk().coin, coins_before);  // the failed save left the last good one

    c->save();  // the next save, with the room back
    c->finish_saves();
    frames(1);
    EXPECT_FALSE(notice_shown());
    EXPECT_EQ(on_disk().coin, coins_before + 777);
}

}  // namespace
