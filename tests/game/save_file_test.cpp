/*
 * Tests how a player's account is saved to and loaded from jop.jop, a file of JSON text spelled as
 * hex digits. The helpers build accounts and file contents, and the tests write them into the
 * fixture's folder, load or save, then compare the account, the files left behind and the errors
 * logged. Files are read back byte for byte, so the tests pin down the format as well as the
 * values. The log is shared state: error counts cover what was logged since it was last cleared,
 * so a loop over cases clears it before the step it measures. Copies beside the save matter too:
 * .bak holds the save before the last one, .bad a damaged file moved aside, and .tmp names belong
 * to writes under way.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account_print.h"
#include "file_size_limit.h"
#include "save_folder.h"
#include "test_helpers.h"
#include "engine/base/log.h"
#include "game/core/account.h"
#include "game/save/account_json.h"
#include "game/save/save_file.h"

namespace {

namespace fs = std::filesystem;
using acc = ff_records::acc;
using enum ff_records::equiping;

void write_file(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Two digits per byte, upper case unless asked otherwise. The loop variable is unsigned char so
// that a byte such as 0xFF in the UTF-8 case is passed as 255 and not as a negative int.
std::string hex(std::string_view bytes, bool lower_case = false) {
    std::string text;
    // Two digits and the terminating null that snprintf writes.
    char pair[3];
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, lower_case ? "%02x" : "%02X", byte);
        text += pair;
    }
    return text;
}

// Takes the digits in pairs, so "0A0B" gives the bytes 10 and 11. An odd last digit is dropped
// without a word, and stoi throws on a pair that starts with no digit, so the caller checks the
// digits separately.
std::string unhex(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

// A JSON text stretched with trailing spaces to exactly `bytes` bytes.
std::string padded(std::string json, std::size_t bytes) {
    // resize also cuts, so the text passed in must be no longer than `bytes`. The spaces become
    // part of the hex: 4000 bytes here make a file of 8000 digits.
    json.resize(bytes, ' ');
    return json;
}

// The exact text a save is expected to write: JSON indented by four, then upper-case hex with no
// newline at the end. Tests compare whole files with it, so a change of indent or case in the
// writer shows up here.
std::string save_text_of(const acc& account) { return hex(account_to_json(account).dump(4)); }

acc default_with_coin(std::int64_t coin) {
    acc a = ff_records::default_account();
    a.coin = coin;
    return a;
}

// Every field of every entry differs from the defaults and from the other entries.
acc account_with_every_field_set() {
    acc a = ff_records::default_account();
    a.coin = std::numeric_limits<std::int64_t>::max();
    // 2^53 + 1, the first whole number a double cannot hold. A reader going through double would
    // give back 9007199254740992.
    a.diamond = 9007199254740993;  // not a double
    a.record = 4'294'967'296;      // past what 32 bits hold
    a.rekl = 2;
    // k runs on across the four lists, so equal positions in two lists get different numbers and a
    // mix-up of lists is noticed. The order of the lists also settles which max_pul values the
    // guns get, so keep all_weap early.
    int k = 0;
    for (auto* list : {&a.all_stuf, &a.all_weap, &a.all_canon, &a.all_pers}) {
        for (ff_records::all_so& e : *list) {
            ++k;
            // Multiples of 0.1f have no short exact decimal form, so they test that floats are
            // written with enough digits to come back bit for bit.
            e.power = 0.1f * k;
            e.pricel = k % 2 == 0;
            e.in_pers = {1.5f * k, -0.3f * k, 1e-3f * k};
            e.price = 1'000'000'000'000LL * k;
            e.rot = -1.25f * k;
            e.vec = {0.7f / k, -0.7f / k, 3.0f * k};
            e.pow = 3.3f * k;
            e.max_pul = k;  // at most 16 for a gun: the HUD's icons
            e.to_pul = 50 + k;
            // Cycles through the values 0 to 3, whatever list the entry is in, so the type must
            // come from the file and not from the list.
            e.tip_Item = static_cast<ff_records::tip_item>(k % 4);
        }
    }
    // The default has gun 0 equipped. Moving that to gun 3 changes the state while still leaving
    // one equipped gun.
    a.all_weap[0].eqp = not_eqip;
    a.all_weap[3].eqp = eqip;
    return a;
}

// The names in a folder, sorted.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator gives names in no set order; sorting lets tests compare the result with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Files of a write still under way, or of one that went wrong and left them.
std::size_t temporaries_in(const std::string& folder) {
    const auto names = names_in(folder);
    // Matches ".tmp" anywhere in the name, so it finds both the plain and the numbered forms.
    return static_cast<std::size_t>(std::count_if(
        names.begin(), names.end(), [](const std::string& n) { return n.find(".tmp") != std::string::npos; }));
}

// Counts only lines of level error; a test that wants no message of any level checks that
// log_lines() is empty instead.
std::size_t error_lines() {
    const auto& lines = engine::log_lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.level == engine::LogLevel::error; }));
}

class SaveFile : public SaveFolder {};

// Position of the first equipped entry, or -1 if none is, which no expected index can match.
std::ptrdiff_t equipped_index(const std::vector<ff_records::all_so>& list) {
    auto it = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.eqp == eqip; });
    return it == list.end() ? -1 : it - list.begin();
}

TEST_F(SaveFile, NewPlayerGetsTheDefaultAccountItselfAndAnEmptyFile) {
    const std::shared_ptr<acc> account = load();
    // Compares pointers, not values: with no save to read, the load hands out the shared default
    // object itself. Later tests use the same check to tell "fell back to the default" from
    // "loaded an account that equals it".
    EXPECT_EQ(account.get(), account_def.get());
    EXPECT_EQ(account->coin, 0);
    EXPECT_EQ(account->diamond, 0);
    EXPECT_EQ(account->record, 0);
    EXPECT_EQ(equipped_index(account->all_canon), 0);
    EXPECT_EQ(equipped_index(account->all_weap), 0);
    EXPECT_EQ(equipped_index(account->all_pers), 0);
    EXPECT_EQ(account->all_stuf[0].max_pul, 2);
    ASSERT_TRUE(fs::exists(file()));
    // The first load leaves an empty file behind, which must not count as damage on a later load.
    EXPECT_EQ(fs::file_size(file()), 0u);

    // The start-up save fills the empty file; the next run reads it back.
    ASSERT_TRUE(save_account(folder, *account));
    EXPECT_EQ(read_file(file()), save_text_of(*account_def));
    const std::shared_ptr<acc> next_run = load();
    // Now the account was read from the file, so it is a separate object with equal contents.
    EXPECT_NE(next_run.get(), account_def.get());
    EXPECT_EQ(*next_run, *account_def);
    EXPECT_TRUE(engine::log_lines().empty());
}

TEST_F(SaveFile, RoundTripKeepsEveryField) {
    const acc written = account_with_every_field_set();
    ASSERT_TRUE(save_account(folder, written));

    const std::string text = read_file(file());
    // Checks the spelling before decoding: upper-case digits only, with no whitespace or line end.
    EXPECT_TRUE(
        std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }));
    EXPECT_EQ(unhex(text), account_to_json(written).dump(4));

    EXPECT_EQ(*load(), written);
    EXPECT_TRUE(engine::log_lines().empty());
}

// No length makes a file damaged: what decodes to an account is loaded, what does not is kept
// aside; only the empty file a first load makes is nothing.
TEST_F(SaveFile, AFileOfAnyLengthThatDecodesIsLoadedAndOneThatDoesNotIsKeptAside) {
    acc compact_account = default_with_coin(777'777);
    compact_account.record = 1234;
    // dump() without an indent gives the shortest spelling, so the file is well below the 8000
    // digits of the full case.
    const std::string compact = hex(account_to_json(compact_account).dump());
    ASSERT_LT(compact.size(), 8000u);
    // 4000 bytes of JSON and padding make 8000 digits, the length that the 7999 case then misses
    // by one.
    const std::string full = hex(padded(R"({"coin": 77})", 4000));
    ASSERT_EQ(full.size(), 8000u);
    struct length_case {
        const char* name;
        std::string content;
        std::optional<acc> loaded;  // none: the default account
        bool damaged;
    };
    // The damaged cases fail in different ways: 7999 digits leave half a byte at the end, 3000
    // digits are 1500 whole bytes of unfinished JSON, and "0A0B" decodes to a newline and a
    // vertical tab, which are no JSON value. A few members are enough for a good file, as the
    // missing ones take their defaults.
    const length_case cases[] = {
        {"the empty file of a first load", "", std::nullopt, false},
        {"a compact account", compact, compact_account, false},
        {"a few members", hex(R"({"coin": 5})"), default_with_coin(5), false},
        {"8000 bytes", full, default_with_coin(77), false},
        {"cut off at 7999 bytes", full.substr(0, 7999), std::nullopt, true},
        {"cut off inside the JSON", compact.substr(0, 3000), std::nullopt, true},
        {"two bytes that are no JSON", "0A0B", std::nullopt, true},
    };
    for (const length_case& c : cases) {
        SCOPED_TRACE(c.name);
        // With an earlier copy still there, the next damaged file would be kept as jop.jop.bad.1
        // and the checks below would look at the wrong one.
        fs::remove(file("jop.jop.bad"));
        write_file(file(), c.content);
        engine::clear_log();
        const std::shared_ptr<acc> account = load();
        if (c.loaded) {
            EXPECT_NE(account.get(), account_def.get());
            EXPECT_EQ(*account, *c.loaded);
            // Loading a good file does not rewrite it, not even into the usual indent.
            EXPECT_EQ(read_file(file()), c.content);
        } else {
            EXPECT_EQ(account.get(), account_def.get());
            // A damaged file has been moved away by now and an empty one stands in its place, as
            // after a first load.
            EXPECT_EQ(fs::file_size(file()), 0u);
        }
        EXPECT_EQ(fs::exists(file("jop.jop.bad")), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(read_file(file("jop.jop.bad")), c.content);
        }
        EXPECT_EQ(error_lines(), c.damaged ? 1u : 0u);
    }
}

// The text below spells the same kinds of value in several ways, such as "price": 1e2 beside 100.
// Nearly all entries hold the default values, so a number misread anywhere makes the comparison at
// the end fail.
TEST_F(SaveFile, ReadsAnotherWritersSpellingAndLowerCaseHex) {
    // Other member order, two-space indent, whole floats as 12, whole numbers as 12.0 or 1e2.
    const std::string json = R"({
  "rekl": 1,
  "record": 1500.0,
  "coin": 12.0,
  "diamond": 3,
  "all_pers": [
    {"id": 0, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 0, "eqp": 1, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 0},
    {"id": 1, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 1e2, "eqp": 0, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 0},
    {"id": 2, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 100, "eqp": 2, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 0}
  ],
  "all_canon": [
    {"id": 0, "power": 12, "pricel": false, "in_pers": {"x": 1, "y": 1.0, "z": 1}, "price": 0, "eqp": 2, "rot": 0, "vec": {"x": 0.5, "y": -0.25, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 1},
    {"id": 1, "power": 30.0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 100000, "eqp": 0, "rot": -3, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 1},
    {"id": 2, "power": 70, "pricel": true, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 5000000.0, "eqp": 0, "rot": -2.0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 1},
    {"id": 3, "power": 150, "pricel": true, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 10000000, "eqp": 0, "rot": -3, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 1},
    {"id": 4, "power": 400, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 50000000, "eqp": 0, "rot": -3, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 1},
    {"id": 5, "power": 500, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 10000000, "eqp": 0, "rot": -3, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 1}
  ],
  "all_weap": [
    {"tip_Item": 2, "id": 0, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 0, "eqp": 2, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 8, "max_pul": 6, "to_pul": 0},
    {"tip_Item": 2, "id": 1, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 10000, "eqp": 1, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 14.0, "max_pul": 6, "to_pul": 0},
    {"tip_Item": 2, "id": 2, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 50000, "eqp": 0, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 40, "max_pul": 10, "to_pul": 0},
    {"tip_Item": 2, "id": 3, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 500000, "eqp": 0, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 60, "max_pul": 16, "to_pul": 0},
    {"tip_Item": 2, "id": 4, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 10000000, "eqp": 0, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 150, "max_pul": 6, "to_pul": 0}
  ],
  "all_stuf": [
    {"id": 0, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 100000, "eqp": 2, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 2, "to_pul": 0, "tip_Item": 3},
    {"id": 1, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 200000, "eqp": 2, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 3},
    {"id": 2, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 500, "eqp": 2, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 4, "to_pul": 0, "tip_Item": 3},
    {"id": 3, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 5000000, "eqp": 2, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 3},
    {"id": 4, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 200, "eqp": 2, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 3},
    {"id": 5, "power": 0, "pricel": false, "in_pers": {"x": 0, "y": 0, "z": 0}, "price": 500, "eqp": 2, "rot": 0, "vec": {"x": 0, "y": 0, "z": 0}, "pow": 0, "max_pul": 0, "to_pul": 0, "tip_Item": 3}
  ]
}
)";
    // Lower-case digits, which the game's own writer never produces.
    write_file(file(), hex(json, true));
    ASSERT_GE(fs::file_size(file()), 8000u);

    // Starts from the default and lists just the places where the text above differs from it.
    acc expected = ff_records::default_account();
    expected.rekl = 1;
    expected.record = 1500;
    expected.coin = 12;
    expected.diamond = 3;
    // In the file, eqp 1 stands for not_eqip and 2 for eqip, as these two lines and the entries
    // with id 0 and 2 show.
    expected.all_pers[0].eqp = not_eqip;
    expected.all_pers[2].eqp = eqip;
    expected.all_canon[0].vec = {0.5f, -0.25f, 0};
    expected.all_weap[1].eqp = not_eqip;
    expected.all_stuf[2].max_pul = 4;
    EXPECT_EQ(*load(), expected);
    EXPECT_TRUE(engine::log_lines().empty()) << engine::log_lines().front().text;
}

// A number past the end of its type that the repair mends, and a member no account has (a newer
// game's), are no damage: the save loads, mended, and stays where it is.
TEST_F(SaveFile, ANumberTheRepairMendsOrAMemberNoAccountHasKeepsTheSave) {
    nlohmann::ordered_json j = account_to_json(default_with_coin(77));
    // 1e300 fits a double but is far past the largest float, about 3.4e38.
    j["all_weap"][2]["pow"] = 1e300;
    // 2^32, which would turn into 0 if it were simply cut to 32 bits.
    j["rekl"] = 4294967296LL;
    j["ghost_colour"] = "red";
    const std::string text = hex(j.dump(4));
    write_file(file(), text);
    // Both broken numbers come back as their defaults, while the good coin value of 77 is kept:
    // the mend touches the bad members and not the whole account.
    EXPECT_EQ(*load(), default_with_coin(77));
    // The mend happens in memory; the load leaves the file's text alone, ghost_colour included.
    EXPECT_EQ(read_file(file()), text);
    EXPECT_FALSE(fs::exists(file("jop.jop.bad")));
    EXPECT_EQ(error_lines(), 0u);
}

TEST_F(SaveFile, DamagedFileIsMovedAsideAndTheBackupOrDefaultLoaded) {
    const std::string good = save_text_of(ff_records::default_account());
    std::string with_bad_digit = good;
    // Replaces a digit in place, so the length stays even and only the digit check can object.
    with_bad_digit[100] = 'G';
    struct damage_case {
        const char* name;
        std::string content;
    };
    // Each case gets past the checks before it: the later ones are proper hex of even length, and
    // the last is even valid JSON whose coin has the wrong type. Padding to 4000 bytes keeps the
    // short ones from differing in length.
    const damage_case cases[] = {
        {"odd length", good + "A"},
        {"not a hex digit", with_bad_digit},
        {"cut off inside the JSON", good.substr(0, 10000)},
        {"bytes that are not UTF-8", hex(padded("{\"coin\": 5, \"note\": \"\xFF\xFE\"}", 4000))},
        {"not JSON", hex(padded("coin = 5", 4000))},
        {"member of the wrong type", hex(padded(R"({"coin": "many"})", 4000))},
    };
    // 444 occurs in none of the damaged files and is not the default, so finding it proves that
    // the backup was the source.
    const acc backup = default_with_coin(444);
    for (const damage_case& c : cases) {
        for (const bool has_backup : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (has_backup ? ", with backup" : ", no backup"));
            // Clears both copies, so that the backup is there only when the case asks for it and
            // the damaged file gets the plain .bad name.
            fs::remove(file("jop.jop.bak"));
            fs::remove(file("jop.jop.bad"));
            if (has_backup) write_file(file("jop.jop.bak"), save_text_of(backup));
            write_file(file(), c.content);
            engine::clear_log();

            const std::shared_ptr<acc> account = load();

            // One message per damaged load, whether or not a backup steps in.
            EXPECT_EQ(error_lines(), 1u);
            EXPECT_EQ(read_file(file("jop.jop.bad")), c.content);
            if (has_backup) {
                EXPECT_EQ(*account, backup);
            } else {
                EXPECT_EQ(account.get(), account_def.get());
                EXPECT_EQ(fs::file_size(file()), 0u);
            }
        }
    }
}

TEST_F(SaveFile, CutOffOrMissingSaveFallsBackToTheBackup) {
    struct cut_case {
        const char* name;
        std::function<void(const std::string& path)> cut;
        // Decides whether a .bad copy and an error are expected. An empty or missing file holds
        // nothing worth keeping, so falling back to the backup is then silent.
        bool kept_aside;  // a file with something in it is the player's, damaged or not
    };
    const cut_case cases[] = {
        {"cut to 5000 bytes", [](const std::string& p) { fs::resize_file(p, 5000); }, true},
        {"emptied", [](const std::string& p) { fs::resize_file(p, 0); }, false},
        {"missing", [](const std::string& p) { fs::remove(p); }, false},
    };
    for (const cut_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two saves are needed to get a backup: the second turns the first into .bak, leaving coin
        // 2 in the save and coin 1 in the backup.
        ASSERT_TRUE(save_account(folder, default_with_coin(1)));
        ASSERT_TRUE(save_account(folder, default_with_coin(2)));
        c.cut(file());
        // Read before the load, which moves the file away. A missing file counts as empty text
        // here.
        const std::string cut = fs::exists(file()) ? read_file(file()) : "";
        engine::clear_log();

        EXPECT_EQ(*load(), default_with_coin(1));
        EXPECT_EQ(error_lines(), c.kept_aside ? 1u : 0u);
        if (c.kept_aside) {
            EXPECT_EQ(read_file(file("jop.jop.bad")), cut);
        }
        fs::remove(file("jop.jop.bad"));

        // The next save starts a new file and leaves the backup alone.
        ASSERT_TRUE(save_account(folder, default_with_coin(3)));
        EXPECT_EQ(*load(), default_with_coin(3));
        EXPECT_EQ(read_file(file("jop.jop.bak")), save_text_of(default_with_coin(1)));
        // Lets the next case start without a backup from this one.
        fs::remove(file("jop.jop.bak"));
    }
}

TEST_F(SaveFile, AFailedSaveKeepsTheSaveAndTheLastGoodBackupAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(save_account(folder, default_with_coin(1)));
    ASSERT_TRUE(save_account(folder, default_with_coin(2)));
    {
        // While this object lives, files cannot grow past 1000 bytes, far less than a save needs,
        // so writes fail partway as on a full disk. The inner scope ends the limit before the save
        // that must succeed.
        const file_size_limit disk_full(1000);
        EXPECT_FALSE(save_account(folder, default_with_coin(3)));
        // A second failure in a row matters: if the first had already moved the save to .bak, this
        // one could push the last good backup out.
        EXPECT_FALSE(save_account(folder, default_with_coin(4)));
    }
    EXPECT_EQ(error_lines(), 2u);
    EXPECT_EQ(read_file(file()), save_text_of(default_with_coin(2)));
    EXPECT_EQ(read_file(file("jop.jop.bak")), save_text_of(default_with_coin(1)));
    // The exact list of names proves that the failed writes removed their temporary files.
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"jop.jop", "jop.jop.bak"}));

    ASSERT_TRUE(save_account(folder, default_with_coin(5)));
    // The backup is the last save that succeeded, coin 2, and neither of the failed ones.
    EXPECT_EQ(read_file(file("jop.jop.bak")), save_text_of(default_with_coin(2)));
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"jop.jop", "jop.jop.bak"}));
}

// A temporary name left by a crash, or in use by another writer, is not ours: a save goes
// through beside it and leaves it as it is.
TEST_F(SaveFile, WhateverAnotherWritersTemporaryNameHoldsTheSaveGoesThroughAndLeavesIt) {
    struct leftover_case {
        const char* name;
        std::function<void(const std::string& temp)> leave;
    };
    const leftover_case cases[] = {
        {"a folder with a file in it",
         [](const std::string& t) {
             // A folder that is not empty can be neither overwritten by a rename nor removed by a
             // plain delete, so a save relying on this name would fail.
             fs::create_directory(t);
             write_file(t + "/x", "x");
         }},
        {"a half-written file", [](const std::string& t) { write_file(t, "0A0B"); }},
        {"a link to a file of someone else's",
         [this](const std::string& t) {
             // Opening the link for writing would truncate the file it points to; "keep" must
             // survive.
             write_file(file("other"), "keep");
             fs::create_symlink(file("other"), t);
         }},
    };
    // Has the form of a numbered temporary name, with the process id of the parent, which is not
    // this process's own id.
    const std::string another_writers = "jop.jop.tmp." + std::to_string(getppid()) + ".0";
    for (const std::string& temp : {std::string("jop.jop.tmp"), std::string("jop.jop.bak.tmp"), another_writers}) {
        for (const leftover_case& c : cases) {
            SCOPED_TRACE(temp + ": " + c.name);
            ASSERT_TRUE(save_account(folder, default_with_coin(1)));
            c.leave(file(temp));
            engine::clear_log();
            EXPECT_TRUE(save_account(folder, default_with_coin(2)));
            EXPECT_EQ(error_lines(), 0u);
            // symlink_status looks at the link itself and not its target. The check stands before
            // load(), since a load may clear numbered temporary files.
            EXPECT_TRUE(fs::exists(fs::symlink_status(file(temp))));
            if (fs::exists(file("other"))) {
                EXPECT_EQ(read_file(file("other")), "keep");
            }
            EXPECT_EQ(*load(), default_with_coin(2));
            EXPECT_EQ(read_file(file("jop.jop.bak")), save_text_of(default_with_coin(1)));
            fs::remove(file("other"));
            // remove_all deals with the folder and its content, and for the link it removes the
            // link only.
            fs::remove_all(file(temp));
        }
    }
}

// The folder's one writer clears what writers killed mid-write left, and only that.
TEST_F(SaveFile, TheLoadClearsTheTemporaryFilesOfKilledWritersAndNothingElse) {
    // Names ending in .tmp and two numbers are cleared, whatever file they belonged to. The kept
    // names lack that ending: one has no numbers, one has "x" for the second, one ends in "jpg".
    const std::vector<std::string> left = {"jop.jop.tmp.123456.0", "jop.jop.bak.tmp.77.12", "settings.json.tmp.8.0"};
    const std::vector<std::string> kept = {"jop.jop.tmp", "notes.tmp.1.x", "photo.tmp.jpg"};
    for (const auto& name : left) write_file(file(name), "0A");
    for (const auto& name : kept) write_file(file(name), "keep");
    // The folder and the link below have matching names but are not regular files, so they stay.
    fs::create_directory(file("folder.tmp.5.5"));
    fs::create_symlink("notes.tmp.1.x", file("link.tmp.5.6"));
    load();
    std::vector<std::string> expected = kept;
    expected.push_back("folder.tmp.5.5");
    expected.push_back("link.tmp.5.6");
    // Not a leftover: the load itself makes this empty file because there was no save.
    expected.push_back("jop.jop");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(folder), expected);
}

// A save that exists but cannot be read, or is not a file at all, is the player's progress
// that we cannot see: it is never replaced in that run, and the game plays on in memory.
TEST_F(SaveFile, ASaveThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    struct unreadable_case {
        const char* name;
        std::function<void(const std::string& path)> make;
        // False for the case that rests on file permissions, which do not stop root.
        bool as_root_too;
    };
    // Each makes reading fail in its own way. Opening a FIFO for reading normally waits for a
    // writer, so the load must not hang on it; the looping link points to its own name and can
    // never be resolved.
    const unreadable_case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, true},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, true},
        {"a link that loops", [](const std::string& p) { fs::create_symlink("jop.jop", p); }, true},
        {"no permission to read",
         [](const std::string& p) {
             write_file(p, save_text_of(default_with_coin(9)));
             fs::permissions(p, fs::perms::none);
         },
         false},
    };
    for (const bool has_backup : {false, true}) {
        for (const unreadable_case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (has_backup ? ", with backup" : ""));
            if (!c.as_root_too && geteuid() == 0) continue;  // root reads anything
            // remove_all, because the case before may have left a folder here.
            fs::remove_all(file());
            fs::remove(file("jop.jop.bak"));
            if (has_backup) write_file(file("jop.jop.bak"), save_text_of(default_with_coin(444)));
            c.make(file());
            // Taken with symlink_status, as following the looping link would fail.
            const auto before = fs::symlink_status(file()).type();
            engine::clear_log();

            // One slot is used for the load and both saves, since it is the slot that remembers
            // that this save must not be written.
            save_slot slot(folder);
            const std::shared_ptr<acc> account = slot.load(account_def);
            if (has_backup) EXPECT_EQ(*account, default_with_coin(444));
            else EXPECT_EQ(account.get(), account_def.get());
            // The load reports the unreadable save once, also when the backup supplies the
            // account.
            EXPECT_EQ(error_lines(), 1u);

            EXPECT_FALSE(slot.save(default_with_coin(5)));
            EXPECT_FALSE(slot.save(default_with_coin(6)));
            EXPECT_EQ(error_lines(), 2u);  // the refusal is said once
            // The FIFO, folder, link or file is still what it was, and no copy was moved aside
            // either.
            EXPECT_EQ(fs::symlink_status(file()).type(), before);
            EXPECT_FALSE(fs::exists(file("jop.jop.bad")));
            EXPECT_EQ(temporaries_in(folder), 0u);
            if (has_backup) {
                EXPECT_EQ(read_file(file("jop.jop.bak")), save_text_of(default_with_coin(444)));
            }
            // Gives the owner access back for later cleanup. The error code is ignored because the
            // looping link has no target whose permissions could be set.
            std::error_code ignored;
            fs::permissions(file(), fs::perms::owner_all, ignored);
        }
    }
}

TEST_F(SaveFile, ALinkedSaveIsReadAndWrittenThroughTheLink) {
    const std::string elsewhere = folder + "/cloud";
    fs::create_directory(elsewhere);
    for (const bool target_exists : {true, false}) {
        SCOPED_TRACE(target_exists ? "link to a save" : "link to nothing yet");
        fs::remove(file());
        fs::remove_all(elsewhere);
        fs::create_directory(elsewhere);
        if (target_exists) write_file(elsewhere + "/real.jop", save_text_of(default_with_coin(7)));
        // The target is relative, so it is resolved from the folder that holds the link.
        fs::create_symlink("cloud/real.jop", file());
        engine::clear_log();

        save_slot slot(folder);
        const std::shared_ptr<acc> account = slot.load(account_def);
        // A link to nothing yet acts like a missing save: the player starts from the default with
        // coin 0.
        EXPECT_EQ(account->coin, target_exists ? 7 : 0);
        ASSERT_TRUE(slot.save(default_with_coin(8)));
        ASSERT_TRUE(slot.save(default_with_coin(9)));

        // Renaming a new file onto jop.jop would replace the link by a plain file. The write must
        // go to the link's target, so the backup also lands beside real.jop, with coin 8 from the
        // first of the two saves.
        EXPECT_TRUE(fs::is_symlink(file()));
        EXPECT_EQ(read_file(elsewhere + "/real.jop"), save_text_of(default_with_coin(9)));
        EXPECT_EQ(read_file(elsewhere + "/real.jop.bak"), save_text_of(default_with_coin(8)));
        EXPECT_EQ(*load(), default_with_coin(9));
        EXPECT_EQ(error_lines(), 0u);
    }
}

// The folder that holds a linked save's real file is locked as the data folder is (two data
// folders linked to one save would undo each other's progress), and its writer clears the
// temporaries that save's killed writers left there, and nothing of anyone else's.
TEST_F(SaveFile, ALinkedSaveLocksTheRealFilesFolderAndClearsItsLeftovers) {
    const std::string cloud = folder + "/cloud";
    fs::create_directory(cloud);
    write_file(cloud + "/real.jop", save_text_of(default_with_coin(7)));
    fs::create_symlink("cloud/real.jop", file());
    const std::vector<std::string> leftovers = {"real.jop.tmp.123456.0", "real.jop.bak.tmp.77.1"};
    // notes.tmp.5.5 has the numbered form and would be cleared in the data folder, but here only
    // names belonging to real.jop count. real.jopx checks that a name merely starting the same way
    // is not taken for one.
    const std::vector<std::string> others = {"notes.tmp.5.5", "real.jop", "real.jopx.tmp.1.1"};
    for (const auto& name : leftovers) write_file(cloud + "/" + name, "0A");
    for (const auto& name : others) {
        // real.jop already holds the save with coin 7 and must not be overwritten.
        if (name != "real.jop") write_file(cloud + "/" + name, "keep");
    }
    std::vector<std::string> everything = leftovers;
    everything.insert(everything.end(), others.begin(), others.end());
    std::sort(everything.begin(), everything.end());
    {
        // Another game, started on another data folder linked to the same save.
        const int other_game = ::open(cloud.c_str(), O_RDONLY | O_DIRECTORY);
        // A flock lock belongs to the opened file, not to the process, so this second open of the
        // folder shuts out the slot below just as another process would. LOCK_NB makes it fail at
        // once instead of waiting.
        ASSERT_EQ(::flock(other_game, LOCK_EX | LOCK_NB), 0);
        save_slot slot(folder);
        // Without the lock the game still reads the save; it only gives up writing.
        EXPECT_EQ(slot.load(account_def)->coin, 7);
        EXPECT_FALSE(slot.writes());
        EXPECT_FALSE(slot.save(default_with_coin(8)));
        EXPECT_EQ(read_file(cloud + "/real.jop"), save_text_of(default_with_coin(7)));
        // A slot without the lock clears nothing, as the temporaries might belong to the writer
        // that holds it.
        EXPECT_EQ(names_in(cloud), everything);
        ::close(other_game);
    }
    // Closing the descriptor released the lock, so a new slot can take it and become the writer.
    save_slot slot(folder);
    EXPECT_EQ(slot.load(account_def)->coin, 7);
    EXPECT_TRUE(slot.save(default_with_coin(8)));
    std::vector<std::string> kept = others;
    // The one new name is the backup made by the save; both leftovers are gone.
    kept.push_back("real.jop.bak");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names_in(cloud), kept);
}

TEST_F(SaveFile, EveryDamagedFileIsKeptUnderItsOwnName) {
    // Three different contents, so the checks can tell which load each copy came from.
    const std::string damaged[] = {hex(padded("first", 4000)), hex(padded("second", 4000)), hex(padded("third", 4000))};
    for (const std::string& content : damaged) {
        write_file(file(), content);
        load();
    }
    EXPECT_EQ(read_file(file("jop.jop.bad")), damaged[0]);
    EXPECT_EQ(read_file(file("jop.jop.bad.1")), damaged[1]);
    EXPECT_EQ(read_file(file("jop.jop.bad.2")), damaged[2]);
    // The log is not cleared between the loads, so this is one error for each.
    EXPECT_EQ(error_lines(), 3u);
}

// The copies kept are bounded, and saving never stops for good: once every name is taken, the
// newest damaged file takes the last one and the next save writes the file again.
TEST_F(SaveFile, OnceEveryDamagedNameIsTakenTheNewestTakesTheLastAndSavingGoesOn) {
    write_file(file("jop.jop.bad"), "kept 0");
    // With the plain .bad this fills all 1000 names, .bad and .bad.1 to .bad.999.
    for (int n = 1; n < 1000; ++n) write_file(file("jop.jop.bad." + std::to_string(n)), "kept " + std::to_string(n));
    for (const char* damage : {"first", "second"}) {
        SCOPED_TRACE(damage);
        const std::string damaged = hex(padded(damage, 4000));
        write_file(file(), damaged);
        engine::clear_log();
        save_slot slot(folder);
        EXPECT_EQ(slot.load(account_def).get(), account_def.get());
        // The second round puts its file over the one from the first, so .999 holds the newest
        // damage both times.
        EXPECT_EQ(read_file(file("jop.jop.bad.999")), damaged);
        // What was replaced, and that the damaged file was moved aside.
        ASSERT_EQ(error_lines(), 2u);
        EXPECT_NE(engine::log_lines()[0].text.find("1000 damaged copies are kept at most"), std::string::npos);
        EXPECT_NE(engine::log_lines()[1].text.find("moved aside to " + file("jop.jop.bad.999")), std::string::npos);
        // Moving the damaged file aside succeeded, so unlike an unreadable save it does not stop
        // the slot from writing.
        EXPECT_TRUE(slot.save(default_with_coin(5)));
        EXPECT_EQ(*load(), default_with_coin(5));
    }
    const auto names = names_in(folder);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find(".bad") != n.npos; }),
              1000);
    // The older copies, up to .998, are never touched; only the last name is reused.
    EXPECT_EQ(read_file(file("jop.jop.bad")), "kept 0");
    EXPECT_EQ(read_file(file("jop.jop.bad.998")), "kept 998");
}

TEST_F(SaveFile, AFileFarLongerThanAnyAccountIsDamagedWithoutBeingRead) {
    write_file(file(), save_text_of(default_with_coin(3)));
    // One byte past 16 MiB: 16,777,217. The file starts with a good save and goes on with zero
    // bytes.
    fs::resize_file(file(), (16u << 20) + 1);  // sparse: no time or memory spent making it
    const std::shared_ptr<acc> account = load();
    EXPECT_EQ(account.get(), account_def.get());
    EXPECT_EQ(error_lines(), 1u);
    // The file is kept aside at its full length, not cut to what a save could need.
    EXPECT_EQ(fs::file_size(file("jop.jop.bad")), (16u << 20) + 1);
}

TEST_F(SaveFile, TrailingWhitespaceOfAnEditorIsNoDamage) {
    const std::string good = save_text_of(default_with_coin(12));
    // These characters follow the hex digits in the file itself, unlike the spaces of padded(),
    // which are encoded. "\n" makes the length odd, so the tail has to be dropped before the
    // digits are counted.
    for (const char* tail : {"\n", "\r\n", " \t\n\n"}) {
        // PrintToString shows the characters as escapes, so a failure message stays readable.
        SCOPED_TRACE(testing::PrintToString(tail));
        write_file(file(), good + tail);
        EXPECT_EQ(*load(), default_with_coin(12));
        EXPECT_EQ(error_lines(), 0u);
        EXPECT_FALSE(fs::exists(file("jop.jop.bad")));
    }
}

TEST_F(SaveFile, SaveIntoAMissingFolderIsReported) {
    EXPECT_FALSE(save_account(folder + "/gone", ff_records::default_account()));
    EXPECT_EQ(error_lines(), 1u);
}

// A child process saves as fast as it can, each save with a new coin value, until it is killed
// at a random moment; whatever the moment, the file must hold one of the saves whole.
TEST_F(SaveFile, ProcessKilledWhileSavingLeavesOneOfTheWrittenAccounts) {
    // Room for one round's counter: in round 2 with i = 5, coin is 2,000,000,005 and record
    // 6,000,000,015, and coin / kPerRound gives the round back as 2.
    constexpr std::int64_t kPerRound = 1'000'000'000;
    acc account = ff_records::default_account();
    // Puts a whole save in place before the first round, so even a child killed before it saved
    // anything leaves a file to load.
    ASSERT_TRUE(save_account(folder, account));

    kill_while_saving(
        30,
        [&](int round) {
            // Has no end of its own; the kill stops it.
            for (std::int64_t i = 0;; ++i) {
                account.coin = round * kPerRound + i;
                account.record = 3 * account.coin;  // a torn mix of two saves would not match
                save_account(folder, account);
            }
        },
        [&](int round) {
            const std::shared_ptr<acc> loaded = load();
            ASSERT_NE(loaded.get(), account_def.get());
            // May be lower than the current round, if the child was killed before its first save
            // and an older one still stands.
            EXPECT_LE(loaded->coin / kPerRound, round);
            EXPECT_EQ(loaded->record, 3 * loaded->coin);
            acc rest = *loaded;
            // The child's changes to `account` stay in the child, so here it still has its
            // starting values. Copying coin and record over leaves the other fields to be compared
            // with it.
            rest.coin = account.coin;
            rest.record = account.record;
            EXPECT_EQ(rest, account);
        });
    // Counts errors logged in this process, thus by the loads after each kill; a message logged in
    // a child is not seen here.
    EXPECT_EQ(error_lines(), 0u);
    EXPECT_FALSE(fs::exists(file("jop.jop.bad")));
}

}  // namespace
