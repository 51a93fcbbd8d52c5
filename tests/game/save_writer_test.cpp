// The save file's thread: the newest account handed over is what lands, flush waits for it,
// and a process killed while it writes still leaves one whole save.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "account_print.h"
#include "engine/log.h"
#include "game/core/account.h"
#include "game/core/save/save_file.h"
#include "game/core/save/save_writer.h"

namespace {

namespace fs = std::filesystem;
using acc = ff_records::acc;

acc with_coin(std::int64_t coin) {
    acc a = ff_records::default_account();
    a.coin = coin;
    a.record = 3 * coin;  // a torn mix of two saves would not match
    return a;
}

class SaveWriter : public testing::Test {
protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        engine::clear_log();
        char name[] = "/tmp/save_writer_test.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }
    acc on_disk() { return *load_account(folder, std::make_shared<acc>(ff_records::default_account())); }

    std::string folder;
    std::shared_ptr<acc> account_def = std::make_shared<acc>(ff_records::default_account());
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

// As the direct saves' kill test, through the thread: a child hands over accounts as fast as it
// can and is killed at a random moment; the file holds one of them whole.
TEST_F(SaveWriter, ProcessKilledWhileTheThreadWritesLeavesOneOfTheAccounts) {
    constexpr int kRounds = 20;
    constexpr std::int64_t kPerRound = 1'000'000'000;
    ASSERT_TRUE(save_account(folder, with_coin(0)));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 15000);

    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            save_writer writer(folder);
            writer.load(account_def);
            for (std::int64_t i = 0;; ++i) writer.submit(with_coin(round * kPerRound + i));
        }
        usleep(static_cast<useconds_t>(delay_us(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const acc loaded = on_disk();
        EXPECT_LE(loaded.coin / kPerRound, round);
        EXPECT_EQ(loaded, with_coin(loaded.coin));
    }
    EXPECT_FALSE(fs::exists(folder + "/jop.jop.bad"));
}

}  // namespace
