#pragma once
// A fresh data folder per test, for the save file's tests, with the log kept quiet and empty.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/base/log.h"
#include "game/core/account.h"
#include "game/save/save_file.h"

class SaveFolder : public testing::Test {
protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        engine::clear_log();
        char name[] = "/tmp/save_test.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string file(const std::string& name = "jop.jop") const { return folder + "/" + name; }
    std::shared_ptr<ff_records::acc> load() { return load_account(folder, account_def); }

    // `rounds` times: runs `saver(round)`, which saves without end, in a child process and kills
    // it with SIGKILL at a random moment; then `check(round)` looks at what is on the disk.
    static void kill_while_saving(int rounds, const std::function<void(int)>& saver,
                                  const std::function<void(int)>& check) {
        const unsigned seed = std::random_device{}();
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> delay_us(0, 15000);
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                saver(round);
                _exit(1);
            }
            usleep(static_cast<useconds_t>(delay_us(random)));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            check(round);
        }
    }

    std::string folder;
    std::shared_ptr<ff_records::acc> account_def = std::make_shared<ff_records::acc>(ff_records::default_account());
};
