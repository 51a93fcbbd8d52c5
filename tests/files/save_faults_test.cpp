// The save file when the file system fails under it: a rename that fails, a folder that cannot
// be synced, hard links across two file systems.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fault.h"
#include "save_folder.h"
#include "test_helpers.h"
#include "game/core/account.h"
#include "game/save/account_json.h"
#include "game/save/hex_text.h"
#include "game/save/save_file.h"

namespace {

namespace fs = std::filesystem;
using acc = ff_records::acc;

acc with_coins(std::int64_t coin) {
    acc a = ff_records::default_account();
    a.coin = coin;
    return a;
}

// Whether the file at `path` is the save of an account with `coin` coins.
bool holds(const std::string& path, std::int64_t coin) {
    return read_file(path) == bytes_to_hex(account_to_json(with_coins(coin)).dump(4));
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void write_file(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

const std::vector<std::string> kSaveAndBackup = {"jop.jop", "jop.jop.bak"};

class SaveFaults : public SaveFolder {};

TEST_F(SaveFaults, ASaveWhoseRenameFailsLeavesTheSaveAndItsBackupAsTheyWere) {
    save_slot slot(folder);
    slot.load(account_def);
    ASSERT_TRUE(slot.save(with_coins(1)));
    ASSERT_TRUE(slot.save(with_coins(2)));
    {
        const fault rename_fails("FAULT_RENAME_TO", "/jop.jop");
        EXPECT_FALSE(slot.save(with_coins(3)));
    }
    EXPECT_TRUE(holds(file(), 2));
    EXPECT_TRUE(holds(file("jop.jop.bak"), 1));
    EXPECT_FALSE(fs::equivalent(file(), file("jop.jop.bak")));
    EXPECT_EQ(names_in(folder), kSaveAndBackup);

    ASSERT_TRUE(slot.save(with_coins(4)));
    EXPECT_TRUE(holds(file(), 4));
    EXPECT_TRUE(holds(file("jop.jop.bak"), 2));
    EXPECT_EQ(names_in(folder), kSaveAndBackup);
}

// A folder left by a game that made the backup another name of the save: the next save still
// keeps the file it replaces as the backup, and leaves nothing behind.
TEST_F(SaveFaults, ABackupThatIsTheSaveItselfBecomesThePreviousSave) {
    ASSERT_TRUE(save_account(folder, with_coins(1)));
    fs::create_hard_link(file(), file("jop.jop.bak"));
    ASSERT_TRUE(save_account(folder, with_coins(2)));
    EXPECT_TRUE(holds(file("jop.jop.bak"), 1));
    EXPECT_EQ(names_in(folder), kSaveAndBackup);
}

// The new save is in place once renamed: a folder that cannot be synced is said in the log, and
// the save counts as made.
TEST_F(SaveFaults, ASaveWhoseFolderCannotBeSyncedIsMadeAndSaidInTheLog) {
    save_slot slot(folder);
    slot.load(account_def);
    ASSERT_TRUE(slot.save(with_coins(1)));
    {
        const fault sync_fails("FAULT_FOLDER_FSYNC", "1");
        EXPECT_TRUE(slot.save(with_coins(2)));
    }
    EXPECT_TRUE(holds(file(), 2));
    EXPECT_TRUE(holds(file("jop.jop.bak"), 1));
    ASSERT_FALSE(engine::log_lines().empty());
    EXPECT_NE(engine::log_lines().back().text.find("fsync folder " + folder), std::string::npos);
}

// Where the backup cannot be another name of the save (its name leads to another file system),
// it is a copy.
TEST_F(SaveFaults, ABackupThatCannotBeLinkedIsACopy) {
    const fault links_cross("FAULT_LINK", "EXDEV");
    save_slot slot(folder);
    slot.load(account_def);
    ASSERT_TRUE(slot.save(with_coins(1)));
    ASSERT_TRUE(slot.save(with_coins(2)));
    EXPECT_TRUE(holds(file(), 2));
    EXPECT_TRUE(holds(file("jop.jop.bak"), 1));
    EXPECT_EQ(names_in(folder), kSaveAndBackup);
    EXPECT_EQ(engine::log_lines().size(), 0u);
}

// A damaged file set aside under a name another game took a moment before keeps that one and
// goes to the next; the move reaches the disk with a folder sync.
TEST_F(SaveFaults, ADamagedFileSetAsideNeverReplacesOneTakenInBetween) {
    const std::string damaged = std::string(4000, 'Z');
    write_file(file(), damaged);
    const fault taken("FAULT_TAKEN_BEFORE", "/jop.jop.bad");
    const int syncs = fault_shim_folder_syncs();
    save_slot slot(folder);
    slot.load(account_def);
    EXPECT_EQ(read_file(file("jop.jop.bad")), "set aside by another game");
    EXPECT_EQ(read_file(file("jop.jop.bad.1")), damaged);
    EXPECT_GE(fault_shim_folder_syncs(), syncs + 1);
}

}  // namespace
