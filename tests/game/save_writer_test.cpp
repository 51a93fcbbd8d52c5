// The save file's thread: the newest account handed over is what lands, flush waits for it,
// and a process killed while it writes still leaves one whole save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "account_print.h"
#include "save_folder.h"
#include "engine/base/log.h"
#include "game/core/account.h"
#include "game/save/save_file.h"
#include "game/save/save_writer.h"

namespace {

namespace fs = std::filesystem;
using acc = ff_records::acc;

acc with_coin(std::int64_t coin) {
    acc a = ff_records::default_account();
    a.coin = coin;
    a.record = 3 * coin;  // a torn mix of two saves would not match
    return a;
}

class SaveWriter : public SaveFolder {
protected:
    acc on_disk() { return *load_account(folder, std::make_shared<acc>(ff_records::default_account())); }
};

TEST_F(SaveWriter, FlushWaitsForTheNewestAccountHandedOver) {
    save_writer writer(folder);
    writer.load(account_def);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 200; ++i) writer.submit(with_coin(round * 1000 + i));
        writer.flush();
        EXPECT_EQ(on_disk(), with_coin(round * 1000 + 199));
    }
    writer.flush();  // nothing waiting: returns at once
    EXPECT_TRUE(engine::log_lines().empty());
}

TEST_F(SaveWriter, WhatIsWaitingIsWrittenBeforeTheThreadStops) {
    {
        save_writer writer(folder);
        writer.load(account_def);
        writer.submit(with_coin(1));
        writer.submit(with_coin(2));
    }
    EXPECT_EQ(on_disk(), with_coin(2));
}

TEST_F(SaveWriter, AFailedWriteIsLoggedAndDoesNotStopLaterOnes) {
    save_writer writer(folder);
    writer.load(account_def);
    fs::remove_all(folder);  // the data folder is gone for a while
    writer.submit(with_coin(1));
    writer.flush();
    EXPECT_EQ(engine::log_lines().size(), 1u);
    fs::create_directory(folder);
    writer.submit(with_coin(2));
    writer.flush();
    EXPECT_EQ(on_disk(), with_coin(2));
}

// Without threads (a web page) the writer writes on the caller's thread: each account is on disk
// when submit returns, and a failed write is logged without stopping the next.
TEST_F(SaveWriter, InlineWriterWritesEachAccountBeforeSubmitReturns) {
    save_writer writer(folder, false);
    writer.load(account_def);
    writer.submit(with_coin(1));
    EXPECT_EQ(on_disk(), with_coin(1));
    fs::remove_all(folder);
    writer.submit(with_coin(2));
    EXPECT_EQ(engine::log_lines().size(), 1u);
    fs::create_directory(folder);
    writer.submit(with_coin(3));
    writer.flush();  // nothing is ever waiting
    EXPECT_EQ(on_disk(), with_coin(3));
}

// As the direct saves' kill test, through the thread: a child hands over accounts as fast as it
// can and is killed at a random moment; the file holds one of them whole.
TEST_F(SaveWriter, ProcessKilledWhileTheThreadWritesLeavesOneOfTheAccounts) {
    constexpr std::int64_t kPerRound = 1'000'000'000;
    ASSERT_TRUE(save_account(folder, with_coin(0)));
    kill_while_saving(
        20,
        [&](int round) {
            save_writer writer(folder);
            writer.load(account_def);
            for (std::int64_t i = 0;; ++i) writer.submit(with_coin(round * kPerRound + i));
        },
        [&](int round) {
            const acc loaded = on_disk();
            EXPECT_LE(loaded.coin / kPerRound, round);
            EXPECT_EQ(loaded, with_coin(loaded.coin));
        });
    EXPECT_FALSE(fs::exists(folder + "/jop.jop.bad"));
}

}  // namespace
