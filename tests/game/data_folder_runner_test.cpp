// The game executable and the save tool, run as child processes, and the files they write: one
// game per data folder, a catalogue the designer's script cannot write ends the run as a
// failure, and the tool's help, folder and failures.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "game/core/account.h"
#include "game/save/hex_text.h"
#include "game/save/save_file.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;

// Directory iteration has no set order, so the names are sorted and a test can compare the whole
// list. A stray temporary or lock file then shows up as one name too many.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a scratch folder of its own. The game's files go in `data` below it, while
// captured output and input scripts stay beside `data`, so they never count among the names the
// game wrote.
class DataFolderRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("flight-files-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        // Only one test makes `catalogue`, so the error for a missing folder is swallowed. Where
        // it exists, it must be writable again before its content can be removed.
        std::error_code ignored;
        fs::permissions(dir / "catalogue", fs::perms::owner_all, ignored);
        fs::remove_all(dir);
    }

    // A status of -1 means that the shell did not exit normally.
    struct result {
        int status = -1;
        std::string out, err;
    };
    // A command line run by the shell, its output kept.
    result run_command(const std::string& command) const {
        const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
        // The inner shell keeps a `ulimit` in the command away from the outer one, and the
        // redirections cover all that the command prints. The command sits in double quotes, so it
        // may hold single quotes but no double ones.
        const int raw = std::system(("sh -c \"" + command + "\" >" + out + " 2>" + err).c_str());
        // `system` gives a wait status, not the exit code: an exit with 1 arrives as 256 on Linux
        // and has to be unpacked.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
    }
    // The game headless, through a shell whose `limits` (ulimit arguments) it inherits.
    result run(const std::string& args, const std::string& limits = "") const {
        std::string command =
            std::string(FLIGHT_BIN) + " --headless --data-dir " + (dir / "data").string() + " " + args;
        // Writing past a file size limit normally kills the process with SIGXFSZ. An ignored
        // signal stays ignored across `exec`, so the game sees a failed write instead and can
        // report it.
        if (!limits.empty()) command = "trap '' XFSZ; ulimit " + limits + "; exec " + command;
        return run_command(command);
    }
    result prepare_save(const std::string& args) const {
        return run_command(std::string(PREPARE_SAVE_BIN) + " " + args);
    }
    static std::size_t lines(const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    // The temporary stream closes at the end of its statement, so the script is complete before a
    // game reads it. A second call in the same test replaces the first script.
    std::string script(const std::string& text) const {
        const fs::path p = dir / "input.txt";
        std::ofstream(p) << text;
        return p.string();
    }

    fs::path dir;
};

TEST_F(DataFolderRun, ASecondGameOnTheSameDataFolderSaysSoAndWritesNothingThere) {
    ff_records::acc account = ff_records::default_account();
    account.coin = 5;
    ASSERT_TRUE(save_account((dir / "data").string(), account));
    const std::string saved = read_file(dir / "data/jop.jop");

    // This process is the first game: it has loaded the folder and holds it.
    save_slot first((dir / "data").string());
    ASSERT_EQ(first.load(std::make_shared<ff_records::acc>(ff_records::default_account()))->coin, 5);

    const result second = run("--frames 120 --input " + script("5 call save\n6 call toggle_sound\n"));
    EXPECT_EQ(second.status, 0) << second.err;
    const std::string said = "is in use by another game";
    const auto at = second.err.find(said);
    ASSERT_NE(at, std::string::npos) << second.err;
    EXPECT_EQ(second.err.find(said, at + 1), std::string::npos) << "said once: " << second.err;
    // The exact list also rules out a settings file, a temporary or a lock file left by the second
    // game.
    EXPECT_EQ(names_in(dir / "data"), std::vector<std::string>{"jop.jop"});
    EXPECT_EQ(read_file(dir / "data/jop.jop"), saved);

    // Once the first game lets go, a game writes there again.
    account.coin = 6;
    // `first` is still alive here, so its own save has to work after the second game has come and
    // gone.
    EXPECT_TRUE(first.save(account));
}

// A data folder the game may read but not write from the start: it plays with the notice on the
// screen, says so once on stderr, and nothing in the folder changes.
TEST_F(DataFolderRun, AReadOnlyDataFolderIsPlayedFromWithTheNoticeAndLeftAsItWas) {
    const fs::path data = dir / "data";
    ff_records::acc account = ff_records::default_account();
    account.coin = 5;
    ASSERT_TRUE(save_account(data.string(), account));
    account.coin = 6;
    ASSERT_TRUE(save_account(data.string(), account));
    std::vector<std::string> before;
    for (const std::string& name : names_in(data)) before.push_back(name + ": " + read_file(data / name));
    fs::create_directories(dir / "out");
    fs::permissions(dir / "out", fs::perms::all);
    const fs::path state = dir / "out/state.json";
    using fs::perms;
    fs::permissions(data, perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                              perms::others_read | perms::others_exec);
    // Root writes anywhere: the game runs as nobody then.
    const std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const result r = run_command(as + FLIGHT_BIN + " --headless --data-dir " + data.string() + " --frames 60 --input " +
                                 script("5 call save\n") + " --state-out " + state.string());
    fs::permissions(data, perms::owner_all);
    ASSERT_EQ(r.status, 0) << r.err;
    // Said once, and nothing else goes wrong.
    const std::string said = "ERROR: data folder " + data.string() + " cannot be written";
    const auto at = r.err.find(said);
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ERROR", at + 1), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ERROR"), at) << r.err;
    std::vector<std::string> after;
    for (const std::string& name : names_in(data)) after.push_back(name + ": " + read_file(data / name));
    EXPECT_EQ(after, before);

    const auto end = nlohmann::json::parse(read_file(state));
    bool notice = false;
    for (const auto& o : end.at("objects")) notice = notice || (o.at("name") == "save_notice" && o.at("active"));
    EXPECT_TRUE(notice);
}

TEST_F(DataFolderRun, ACatalogueSaveThatCannotBeWrittenEndsTheRunWithStatusOneAndOneLine) {
    fs::create_directories(dir / "catalogue");
    const fs::path catalogue = dir / "catalogue/obstacles.json";
    // The test works on a copy, so the shipped asset is never at risk.
    fs::copy_file(fs::path(FLIGHT_ASSET_DIR) / "obstacles.json", catalogue);
    const std::string shipped = read_file(catalogue);
    const std::string args =
        "--frames 30 --catalogue " + catalogue.string() + " --input " + script("2 call catalogue_save\n");

    struct failure_case {
        const char* name;
        std::string limits;
        bool as_root_too;
    };
    // Room for the save file (the default account's, about 20 kB) but not for the catalogue.
    const std::uintmax_t blocks = (fs::file_size(catalogue) - 1) / 512;
    ASSERT_GT(blocks * 512, 20'500u) << "the catalogue is no longer larger than the save";
    const failure_case cases[] = {
        {"a folder it may not write", "", false},
        {"a full disk", "-f " + std::to_string(blocks), true},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.as_root_too && geteuid() == 0) continue;  // root writes anywhere
        // The folder can still be listed and the catalogue read, but no new name can be made in
        // it. The file's own mode is untouched.
        if (c.limits.empty()) fs::permissions(dir / "catalogue", fs::perms::owner_read | fs::perms::owner_exec);
        const result r = run(args, c.limits);
        fs::permissions(dir / "catalogue", fs::perms::owner_all);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("catalogue: cannot write " + catalogue.string()), std::string::npos) << r.err;
        EXPECT_EQ(read_file(catalogue), shipped);
        EXPECT_EQ(names_in(dir / "catalogue"), std::vector<std::string>{"obstacles.json"});
    }
    // The same arguments without an obstacle succeed, so the failures above came from the limits
    // and permissions.
    const result written = run(args);
    EXPECT_EQ(written.status, 0) << written.err;
}

TEST_F(DataFolderRun, PrepareSaveHelpsMakesItsFolderAndSaysWhatWentWrong) {
    const result help = prepare_save("--help");
    EXPECT_EQ(help.status, 0);
    // `rfind` with position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(help.out.rfind("usage: prepare_save DATA_DIR", 0), 0u) << help.out;
    EXPECT_TRUE(help.err.empty()) << help.err;
    // The tool inherits this process's working directory, so a folder made from the option's name
    // would appear here.
    EXPECT_FALSE(fs::exists("--help"));

    const fs::path fresh = dir / "new/nested";
    const result made = prepare_save(fresh.string() + " --coins 42 --rekl 2");
    EXPECT_EQ(made.status, 0) << made.err;
    const auto loaded = load_account(fresh.string(), std::make_shared<ff_records::acc>(ff_records::default_account()));
    EXPECT_EQ(loaded->coin, 42);
    EXPECT_EQ(loaded->rekl, 2);

    // A regular file cannot be a parent folder, so making `a_file/data` fails even for root.
    std::ofstream(dir / "a_file") << "x";
    struct failure_case {
        const char* name;
        std::string args;
        int status;
        const char* says;
    };
    // A command line that makes no sense ends with 2, a folder that cannot be made with 1.
    const failure_case failures[] = {
        {"no folder", "", 2, "no data folder given"},
        {"an option first", "--coins 5", 2, "the data folder comes first"},
        {"an option without its value", fresh.string() + " --coins", 2, "an option without its value"},
        {"an unknown option", fresh.string() + " --gold 5", 2, "unknown option --gold"},
        {"a bad value", fresh.string() + " --rekl 3", 2, "bad --rekl 3"},
        {"a file where the folder goes", (dir / "a_file/data").string(), 1, "cannot make the data folder"},
    };
    for (const failure_case& f : failures) {
        SCOPED_TRACE(f.name);
        const result r = prepare_save(f.args);
        EXPECT_EQ(r.status, f.status);
        EXPECT_EQ(lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(f.says), std::string::npos) << r.err;
        // Three of the cases name `fresh`, which already holds a save; their one line must be
        // about the arguments, not about that save.
        EXPECT_EQ(r.err.find("previous save"), std::string::npos) << r.err;
    }

    // A running game holds its folder: the tool leaves it and says why.
    save_slot game(fresh.string());
    // The slot stays alive to the end of the test, so the folder is still held while the tool
    // runs.
    game.load(std::make_shared<ff_records::acc>(ff_records::default_account()));
    const result busy = prepare_save(fresh.string() + " --coins 7");
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(lines(busy.err), 1u) << busy.err;
    EXPECT_NE(busy.err.find("in use by a running game"), std::string::npos) << busy.err;
    // Still 42 and not 7: the refused run changed nothing.
    EXPECT_EQ(load_account(fresh.string(), std::make_shared<ff_records::acc>(ff_records::default_account()))->coin, 42);
}

// A number too large for the game (past a double's range, or past a float's) in the player's
// files: the file is set aside as damaged and play goes on.
TEST_F(DataFolderRun, ANumberTooLargeInThePlayersFilesSetsThemAsideAndPlayGoesOn) {
    const std::string ghost_head = R"({"ghost": "flight", "version": 1, "every": 2, "points": )";
    const struct {
        const char* file;
        std::string text;
    } cases[] = {
        {"ghost.json", ghost_head + "[[1e400, 0]]}"},
        {"ghost.json", "1e999"},
        {"ghost.json", ghost_head + "[[0, 0], [4e38, 1]]}"},
        {"settings.json", R"({"sound": 1e400})"},
        {"jop.jop", bytes_to_hex(R"({"coin": 1e400, "diamond": 4e38})")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.file) + ": " + k.text);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / k.file) << k.text;
        const result r = run("--frames 3");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read_file(dir / "data" / (std::string(k.file) + ".bad")), k.text);
    }
}

// The same in the designers' files stops the start (the editor's too) with status 1 and one line
// naming the file and where in it the number stands; the editor opens a catalogue with one to
// show what is wrong, as it opens any broken catalogue.
TEST_F(DataFolderRun, ANumberTooLargeInADesignersFileStopsTheStartWithOneLine) {
    const fs::path shipped = FLIGHT_ASSET_DIR;
    const fs::path assets = dir / "assets";
    // The shipped file with the number at `where` in the place of what was there.
    auto with_number = [&](const char* file, const char* where, const char* number) {
        auto doc = nlohmann::ordered_json::parse(read_file(shipped / file));
        doc[nlohmann::ordered_json::json_pointer(where)] = 1234567.25;
        std::string text = doc.dump(2);
        text.replace(text.find("1234567.25"), 10, number);
        return text;
    };
    const struct {
        const char* file;
        const char* where;
        const char* number;
        const char* shown;
        bool as_catalogue;  // given with --catalogue rather than in the assets folder
    } cases[] = {
        {"tuning.json", "/gravity", "1e400", "1e400", false},
        {"obstacles.json", "/14/speed_prep", "1e400", "1e400", false},
        {"obstacles.json", "/3/bx_offset/1", "4e38", "4e+38", true},
        {"animations.json", "/fx_propeller/idle/length", "1e400", "1e400", false},
        {"sounds.json", "/sounds/cannon_boom/length", "-4e38", "-4e+38", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.file) + " " + k.where + " " + k.number);
        fs::remove_all(assets);
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != k.file) fs::create_symlink(entry.path(), assets / entry.path().filename());
        const fs::path broken = k.as_catalogue ? dir / "catalogue.json" : assets / k.file;
        if (k.as_catalogue) fs::create_symlink(shipped / k.file, assets / k.file);
        std::ofstream(broken) << with_number(k.file, k.where, k.number);
        const std::string files =
            " --assets " + assets.string() + (k.as_catalogue ? " --catalogue " + broken.string() : "");
        const std::string line =
            "flight: " + broken.string() + ": the number " + k.shown + " at " + k.where + " is too large\n";

        // Without its animations, the catalogue's rows name controllers that are not there.
        const bool alone = std::string(k.file) != "animations.json";
        const bool in_editor = std::string(k.file) == "obstacles.json" || !alone;

        const result game = run("--frames 3" + files);
        EXPECT_EQ(game.status, 1);
        EXPECT_EQ(game.err.substr(0, line.size()), line);
        if (alone) {
            EXPECT_EQ(game.err, line);
        }
        const std::string state = (dir / "state.json").string();
        const result editor = run("--editor --frames 3 --state-out " + state + files);
        if (in_editor) {
            ASSERT_EQ(editor.status, 0) << editor.err;
            const auto shown = nlohmann::json::parse(read_file(state))["editor"]["load_errors"];
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown[0], line.substr(8, line.size() - 9));
        } else {
            EXPECT_EQ(editor.status, 1);
            EXPECT_EQ(editor.err, line);
        }
    }
}

// The soak's random script presses and lets go keys and controller buttons too, by names the
// runner takes, and the game plays it through.
TEST_F(DataFolderRun, TheSoaksRandomInputPressesKeysAndButtonsTheGamePlaysThrough) {
    const std::string script = (dir / "soak.txt").string();
    ASSERT_EQ(run_command(std::string(SOAK_INPUT_BIN) + " 3 3000 >" + script).status, 0);
    std::size_t keys = 0, buttons = 0;
    std::istringstream lines(read_file(script));
    for (std::string line; std::getline(lines, line);) {
        keys += line.find(" key ") != std::string::npos;
        buttons += line.find(" pad ") != std::string::npos;
    }
    EXPECT_GT(keys, 20u);
    EXPECT_GT(buttons, 20u);
    // A call of catalogue_save writes this copy, never the checkout's catalogue.
    fs::copy_file(fs::path(FLIGHT_ASSET_DIR) / "obstacles.json", dir / "obstacles.json");
    const result r =
        run("--frames 3000 --seed 3 --catalogue " + (dir / "obstacles.json").string() + " --input " + script);
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
