// The rules every file the game writes follows, for each of its writers (the save, the settings,
// the obstacle catalogue): through links, never over what is no regular file or cannot be read,
// and two writers of one file never tear it; and each damaged file of the player's is set aside
// by one rule.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "save_folder.h"
#include "test_helpers.h"
#include "engine/files/durable_file.h"
#include "game/core/account.h"
#include "game/ghost/ghost_file.h"
#include "game/obstacles/catalogue_file.h"
#include "game/save/save_file.h"
#include "game/settings/settings.h"

namespace {

namespace fs = std::filesystem;

void write_file(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// One of the game's writers: the name it writes in the data folder and a write of it.
struct writer {
    const char* name;
    const char* file;
    std::function<bool(const std::string& folder)> write;
};

const writer kWriters[] = {
    {"save", "jop.jop", [](const std::string& f) { return save_account(f, ff_records::default_account()); }},
    {"settings", "settings.json", [](const std::string& f) { return save_settings(f, settings{}); }},
    {"catalogue", "obstacles.json",
     [](const std::string& f) { return save_catalogue(f + "/obstacles.json", obstacle_records{}); }},
};

class DurableFile : public SaveFolder {
protected:
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(folder)) all.push_back(e.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
};

// One of the player's files: its name in the data folder and a load of it by the folder's writer.
struct reader {
    const char* name;
    const char* file;
    std::function<void(const std::string& folder)> load;
};

const reader kReaders[] = {
    {"save", "jop.jop",
     [](const std::string& f) { save_slot(f).load(std::make_shared<ff_records::acc>(ff_records::default_account())); }},
    {"settings", "settings.json", [](const std::string& f) { load_settings(f); }},
    {"ghost", "ghost.json", [](const std::string& f) { load_ghost(f, true); }},
};

// A damaged file behind a link is kept beside itself, and the link stays for the next write.
TEST_F(DurableFile, EveryDamagedFileBehindALinkIsSetAsideWhereItIs) {
    fs::create_directory(file("elsewhere"));
    for (const reader& r : kReaders) {
        SCOPED_TRACE(r.name);
        const std::string target = file("elsewhere") + "/" + r.file;
        write_file(target, "{ damaged");
        fs::create_symlink(std::string("elsewhere/") + r.file, file(r.file));
        engine::clear_log();

        r.load(folder);
        EXPECT_TRUE(fs::is_symlink(file(r.file)));
        EXPECT_EQ(read_file(target + ".bad"), "{ damaged");
        EXPECT_FALSE(fs::exists(fs::symlink_status(file(r.file) + ".bad")));
        EXPECT_EQ(engine::log_lines().size(), 1u);
    }
}

TEST_F(DurableFile, EveryWriterWritesThroughALinkToTheFileItNames) {
    fs::create_directory(file("elsewhere"));
    for (const writer& w : kWriters) {
        for (const bool target_exists : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (target_exists ? ", to a file" : ", to no file yet"));
            const std::string target = file("elsewhere") + "/" + w.file;
            fs::remove(target);
            if (target_exists) write_file(target, "before");
            fs::create_symlink(std::string("elsewhere/") + w.file, file(w.file));

            EXPECT_TRUE(w.write(folder));
            EXPECT_TRUE(fs::is_symlink(file(w.file)));
            const std::string written = read_file(target);
            EXPECT_FALSE(written.empty());
            EXPECT_NE(written, "before");
            fs::remove(file(w.file));
        }
    }
}

// A player who made a file private (or shared it with a group) keeps it so through every write.
TEST_F(DurableFile, EveryWriterKeepsTheModeOfTheFileItReplaces) {
    for (const writer& w : kWriters) {
        for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                     fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
            SCOPED_TRACE(std::string(w.name) + ", mode " + std::to_string(static_cast<int>(mode)));
            ASSERT_TRUE(w.write(folder));
            fs::permissions(file(w.file), mode);
            ASSERT_TRUE(w.write(folder));
            EXPECT_EQ(fs::status(file(w.file)).permissions(), mode);
        }
    }
}

// What sits at the name is someone's: a FIFO must not be opened for writing (it would hang with
// no reader) nor replaced, a folder or a link that leads nowhere kept, a file we cannot read
// not written over.
TEST_F(DurableFile, EveryWriterLeavesWhatIsNoRegularFileOrCannotBeReadAlone) {
    struct occupant {
        const char* name;
        std::function<void(const std::string& path)> make;
        bool as_root_too;
    };
    const occupant occupants[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, true},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, true},
        {"a link that loops", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }, true},
        {"a file without read permission",
         [](const std::string& p) {
             write_file(p, "kept");
             fs::permissions(p, fs::perms::owner_write);
         },
         false},
    };
    for (const writer& w : kWriters) {
        for (const occupant& o : occupants) {
            SCOPED_TRACE(std::string(w.name) + ", " + o.name);
            if (!o.as_root_too && geteuid() == 0) continue;  // root reads anything
            o.make(file(w.file));
            const auto before = fs::symlink_status(file(w.file)).type();
            engine::clear_log();

            EXPECT_FALSE(w.write(folder));
            EXPECT_EQ(fs::symlink_status(file(w.file)).type(), before);
            EXPECT_EQ(names(), std::vector<std::string>{w.file});  // no temporary left either
            EXPECT_EQ(engine::log_lines().size(), 1u);
            std::error_code ignored;
            fs::permissions(file(w.file), fs::perms::owner_all, ignored);
            fs::remove_all(file(w.file));
        }
    }
}

// Two processes replace one file as fast as they can while this one reads it: each read is one
// of the two versions whole, and neither writer ever finds its own temporary file gone.
TEST_F(DurableFile, TwoWritersOfOneFileNeverTearIt) {
    const std::string path = file("shared.json");
    const std::string versions[] = {std::string(200'000, 'a'), std::string(30'000, 'b')};
    engine::replace_file(path, versions[0]);
    pid_t writers[2];
    for (int k = 0; k < 2; ++k) {
        writers[k] = fork();
        ASSERT_GE(writers[k], 0);
        if (writers[k] == 0) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
            try {
                while (std::chrono::steady_clock::now() < end) engine::replace_file(path, versions[k]);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
    }
    int reads = 0, torn = 0;
    int status[2] = {0, 0};
    bool done[2] = {false, false};
    while (!done[0] || !done[1]) {
        const std::string seen = read_file(path);
        ++reads;
        if (seen != versions[0] && seen != versions[1]) ++torn;
        for (int k = 0; k < 2; ++k)
            if (!done[k]) done[k] = waitpid(writers[k], &status[k], WNOHANG) == writers[k];
    }
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(WIFEXITED(status[k]) && WEXITSTATUS(status[k]) == 0) << "writer " << k << "'s save failed";
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(names(), std::vector<std::string>{"shared.json"});
}

}  // namespace
