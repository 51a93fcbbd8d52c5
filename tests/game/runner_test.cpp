// The game executable's command line, scripts and replays, run as a child process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/files/folder_lock.h"
#include "game/save/save_file.h"

namespace fs = std::filesystem;

namespace {

// Runs the game's executable as a child process and judges it from outside: by its exit status,
// its stderr and the files it leaves. The fixture gives each test a folder of its own with a
// `data` folder inside, turns text into script files there, and returns status and stderr together
// in a Result. The tests usually go the same way: clear the data folder, run with some options,
// then read the trace, the state or the save. Clearing matters because a save or settings left by
// one run change how the next one starts. The stop signal test starts its child itself, since it
// needs the process id while the game is running.
struct Result {
    // Stays at -1 for a run that did not end with an exit status, a value no test expects.
    int status = -1;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of one
        // another's files.
        dir = fs::temp_directory_path() / ("flight-runner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that was killed leaves its folder behind, and a later one may get the same id.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Waits until the child has ended. The shell splits `args` at spaces, so one string can hold
    // several options. Stdout is thrown away, and stderr.txt is written anew by each run.
    Result run(const std::string& args) {
        const std::string err_file = (dir / "stderr.txt").string();
        const std::string cmd = std::string(FLIGHT_BIN) + " " + args + " 2>" + err_file + " >/dev/null";
        const int raw = std::system(cmd.c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read(err_file);
        return r;
    }
    // Replaces a file of the same name and returns its path, ready to be put into the arguments.
    // `name` may lead into a subfolder that exists, as in "data/settings.json". The stream closes
    // at the end of its statement, before a child can read the file.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    // A file that cannot be opened gives an empty string and no error, so callers check the run's
    // status or the text itself.
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string headless() const { return "--headless --data-dir " + (dir / "data").string(); }

    fs::path dir;
};

}  // namespace

TEST_F(RunnerTest, BadOptionsAndValuesStopWithStatusTwoAndOneLine) {
    // Covers options that are unknown, that lack their value, or whose value is not wholly right.
    // "0x10" has the shape of a size but means zero by ten, and "12x" has no height.
    const char* cases[] = {"--nosuch",      "--frames",      "--frames ten",      "--frames -3", "--seed x",
                           "--screen 100",  "--screen 0x10", "--screen 12x",      "--data-dir",  "--ads banner",
                           "--ads script:", "--ads",         "--ad-unit-rewarded"};
    for (const char* args : cases) {
        const Result r = run(std::string("--headless ") + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
        // Counting newlines proves one whole line: a second message or a usage text after the
        // first would raise the count.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
    // Asking for help is not a mistake, so it must not share status 2 with the bad options.
    EXPECT_EQ(run("--help").status, 0);
}

// Whatever is wrong with a path, it is found before the first frame: nothing is written, the run
// stops with status 2 and one line naming the problem.
TEST_F(RunnerTest, EveryUnusablePathOrBadCombinationStopsBeforeTheFirstFrame) {
    const std::string folder = (dir / "folder").string();
    fs::create_directories(folder);
    const std::string a_file = write("plain.txt", "x");
    // The folders above the file do not exist either, so opening it for writing has to fail.
    const std::string nowhere = (dir / "no" / "such" / "folder" / "out.json").string();
    // Nothing ever writes to it: a run that opens it to read or write waits for good.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The game's assets with one picture a FIFO, and the same behind a link.
    const fs::path assets = dir / "assets";
    // A real copy and not links, because one picture inside it is about to be replaced.
    fs::copy(FLIGHT_ASSET_DIR, assets, fs::copy_options::recursive);
    // mkfifo fails when the name is already taken, so the picture has to go first.
    fs::remove(assets / "sprites/ui/shop_row.svg");
    ASSERT_EQ(::mkfifo((assets / "sprites/ui/shop_row.svg").c_str(), 0600), 0);
    const fs::path linked_assets = dir / "linked_assets";
    fs::copy(FLIGHT_ASSET_DIR, linked_assets, fs::copy_options::recursive);
    fs::remove(linked_assets / "tuning.json");
    // The check has to look through the link to find the FIFO, yet the message is expected to name
    // tuning.json, the file the game asked for.
    fs::create_symlink(fifo, linked_assets / "tuning.json");
    struct Case {
        std::string args;
        const char* named;  // a word the line must hold
        int status = 2;     // 1: a write that fails during the run, found at its first frame
    };
    // The cases with status 1 write to /dev/full, which opens without trouble and refuses the
    // first write, so the failure can be seen only once the run has something to write. /dev/zero
    // has no end, so reading it needs a limit on length. The script files named here are written
    // while the array is built, before the first run.
    const Case cases[] = {
        {"--input " + folder, "folder"},
        {"--input /dev/zero", "longer than"},
        {"--input " + (dir / "missing.txt").string(), "missing.txt"},
        {"--input " + write("nan.txt", "3 down nan 10\n"), "finite"},
        {"--input " + write("inf.txt", "3 move 1 -inf\n"), "finite"},
        {"--trace " + folder, "folder"},
        {"--trace " + nowhere, "trace"},
        {"--trace /dev/full --trace-keys flags", "writing the trace", 1},
        {"--record " + nowhere, "record"},
        {"--record /dev/full --input " + write("calls.txt", "3 call prc_canv\n"), "writing the record", 1},
        {"--state-out " + nowhere, "state"},
        {"--state-out " + folder, "folder"},
        {"--data-dir " + a_file, "data folder"},
        {"--screenshot " + (dir / "shot.png").string(), "--headless"},
        {"--frame-times " + folder, "folder"},
        {"--frame-times /dev/full", "writing the frame times", 1},
        {"--trace-keys flags", "--trace"},
        {"--input " + fifo, "FIFO"},
        {"--trace " + fifo, "FIFO"},
        {"--record " + fifo, "FIFO"},
        {"--state-out " + fifo, "FIFO"},
        {"--ads script:" + fifo, "FIFO"},
        {"--ads script:" + folder, "folder"},
        {"--catalogue " + folder, "folder"},
        {"--catalogue " + fifo, "FIFO"},
        {"--catalogue " + (dir / "missing.json").string(), "missing.json"},
        {"--editor --catalogue " + fifo, "FIFO"},
        {"--frame-times " + fifo, "FIFO"},
        {"--assets " + assets.string(), "shop_row.svg, a FIFO"},
        {"--assets " + linked_assets.string(), "tuning.json, a FIFO"},
        {"--trace " + (dir / "t.jsonl").string() + " --trace-keys flags,,hero", "commas"},
        {"--trace " + (dir / "t.jsonl").string() + " --trace-keys flags,nosuch", "nosuch"},
        {"--watch " + folder, "folder"},
        {"--watch " + fifo, "FIFO"},
        {"--watch " + (dir / "missing.txt").string(), "missing.txt"},
        {"--watch " + a_file + " --input " + fifo, "FIFO"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args);
        // With the folder gone, a save found after the run can come only from this case.
        fs::remove_all(dir / "data");
        // A case's own --data-dir comes later and wins.
        const Result r = run("--headless --frames 30 --data-dir " + (dir / "data").string() + " " + k.args);
        EXPECT_EQ(r.status, k.status) << r.err;
        // The search starts one before the closing newline. For "a\nb\n" it begins at index 2,
        // finds the newline at 1 and leaves "b\n". With a single line it finds nothing, npos + 1
        // becomes 0, and the whole text is taken.
        const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
        // rfind with position 0 can match only at the very start, so this asks whether the line
        // begins with the program's name.
        EXPECT_EQ(last.rfind("flight: ", 0), 0u) << r.err;
        EXPECT_NE(last.find(k.named), std::string::npos) << r.err;
        if (k.status == 2) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            const fs::path save = dir / "data" / "jop.jop";
            // An empty save file is allowed. One with content would mean that the game got as far
            // as saving.
            EXPECT_FALSE(fs::exists(save) && fs::file_size(save) > 0) << "the game ran a frame";
        }
    }
}

TEST_F(RunnerTest, TraceKeysKeepEachLineToTheMembersNamed) {
    const std::string out = (dir / "t.jsonl").string();
    const Result r = run(headless() + " --frames 20 --trace " + out + " --trace-keys flags,camera,hero");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(out);
    int lines = 0;
    // `lines` goes up after the body, so inside it is the zero-based number of the current line.
    for (std::string line; std::getline(in, line); ++lines) {
        const auto j = nlohmann::json::parse(line);
        std::vector<std::string> keys;
        for (const auto& [key, value] : j.items()) keys.push_back(key);
        // Sorted so that the comparison does not depend on the order in which the object hands out
        // its members.
        std::sort(keys.begin(), keys.end());
        // "frame" was not asked for and is there all the same, so a shortened line can still be
        // matched to its frame.
        EXPECT_EQ(keys, (std::vector<std::string>{"camera", "flags", "frame", "hero"}));
        // Frames count from 1: the first line, with `lines` at 0, must hold frame 1.
        EXPECT_EQ(j.at("frame"), lines + 1);
    }
    EXPECT_EQ(lines, 20);
}

TEST_F(RunnerTest, HeadlessFrameTimesGiveEachFramesCpuMicrosecondsOnALine) {
    const std::string out = (dir / "times.txt").string();
    const Result r = run(headless() + " --frames 40 --frame-times " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(out);
    int lines = 0;
    long long total = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        std::size_t used = 0;
        const long long us = std::stoll(line, &used);
        // stoll stops at the first character that is no digit. For "12us" it would report 2 of 4
        // characters used, so equality proves that the line holds the number and nothing else.
        EXPECT_EQ(used, line.size()) << line;
        // Zero is allowed, because a frame may take less than a whole microsecond. The sum is
        // checked after the loop instead.
        EXPECT_GE(us, 0) << line;
        total += us;
    }
    EXPECT_EQ(lines, 40);
    EXPECT_GT(total, 0) << "the start-up frame alone takes some CPU";
}

TEST_F(RunnerTest, AMalformedScriptLineStopsTheRunNamingTheLine) {
    const std::string script = write("bad.txt", "# fine\n10 call rebut_canv\n20 wiggle 1 2\n");
    const Result r = run(headless() + " --frames 5 --input " + script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, TheSameSeedAndInputGiveByteIdenticalTraces) {
    const std::string script = write("play.txt", "5 call prc_canv\n40 call boom\n");
    auto trace = [&](const std::string& name, int seed) {
        // The first run leaves a save behind. Without clearing it the second run would start from
        // another account, and the traces could differ for that reason alone.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const std::string out = (dir / name).string();
        const Result r =
            run(headless() + " --frames 400 --seed " + std::to_string(seed) + " --input " + script + " --trace " + out);
        EXPECT_EQ(r.status, 0) << r.err;
        return read(out);
    };
    const std::string a = trace("a.jsonl", 11), b = trace("b.jsonl", 11);
    EXPECT_FALSE(a.empty());
    // One line per frame. This rules out two traces that are equal because both were cut short.
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 400);
    EXPECT_EQ(a, b);
}

TEST_F(RunnerTest, ARecordedRunReplaysToTheSameState) {
    const std::string script = write("play.txt", "5 call prc_canv\n30 call boom\n");
    const std::string rec = (dir / "rec.txt").string();
    const std::string s1 = (dir / "s1.json").string(), s2 = (dir / "s2.json").string();
    ASSERT_EQ(
        run(headless() + " --frames 200 --seed 3 --input " + script + " --record " + rec + " --state-out " + s1).status,
        0);
    // The replay must start from the same empty folder as the recorded run, not from the save that
    // run left.
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    // The record is given back as --input, so it has to be written in the format of the scripts.
    // The seed is passed again, and both runs get 3.
    ASSERT_EQ(run(headless() + " --frames 200 --seed 3 --input " + rec + " --state-out " + s2).status, 0);
    EXPECT_EQ(read(s1), read(s2));
    // Shows that the record holds the call together with its frame. Without it the states would be
    // compared with no proof that the input was recorded.
    EXPECT_NE(read(rec).find("30 call boom"), std::string::npos);
}

TEST_F(RunnerTest, TheStateObjectDescribesTheScene) {
    const std::string out = (dir / "state.json").string();
    // The run is started with --mute, yet the state is expected to say "muted": false, so that key
    // does not report the option.
    ASSERT_EQ(run(headless() + " --mute --frames 3 --screen 2400x1080 --state-out " + out).status, 0);
    const std::string s = read(out);
    for (const char* key : {"\"frame\": 3", "\"time_scale\"", "\"screen\"", "\"camera\"", "\"half_height\"",
                            "\"objects\"", "\"path\"", "\"log\"", "\"flags\"", "\"account\"", "\"labels\"",
                            "\"visible\"", "\"sound\"", "\"muted\": false", "\"playing\""})
        EXPECT_NE(s.find(key), std::string::npos) << key;
    // The width given to --screen must come back in the state, written as a number with a
    // fraction.
    EXPECT_NE(s.find("2400.0"), std::string::npos);
}

TEST_F(RunnerTest, AnAdvertScriptPlaysTheNetworkAndABadOneStopsTheRun) {
    // A line gives a frame, an advert and what happens to it. The rewarded one loads at frame 5,
    // the input asks for it at 10, and it opens at 11. Its reward is sent twice at frame 14 on
    // purpose.
    const std::string network = write("ads.txt",
                                      "5 rewarded loaded\n"
                                      "5 interstitial failed No fill\n"
                                      "11 rewarded#1 opening\n"
                                      "14 rewarded#1 reward\n"
                                      "14 rewarded#1 reward\n"
                                      "15 rewarded#1 closed\n");
    const std::string input = write("in.txt", "10 call r_watch_prize\n");
    const std::string out = (dir / "state.json").string();
    const Result r =
        run(headless() + " --frames 30 --ads script:" + network + " --input " + input + " --state-out " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string s = read(out);
    // Two reward events must pay one diamond. The comma belongs to the search, so that 10 or 12
    // does not pass for 1.
    EXPECT_NE(s.find("\"diamond\": 1,"), std::string::npos);
    EXPECT_NE(s.find("HandleFailedToReceiveAd event received with message: No fill"), std::string::npos);
    EXPECT_NE(r.err.find("HandleRewardedAdClosed event received"), std::string::npos);

    const std::string bad = write("bad.txt", "5 rewarded loaded\n7 rewarded exploded\n");
    // A script with a bad line and a script that is not there are treated alike: status 2 and one
    // line, before the game runs.
    for (const std::string& network_arg : {"script:" + bad, "script:" + (dir / "missing.txt").string()}) {
        const Result failed = run(headless() + " --frames 5 --ads " + network_arg);
        EXPECT_EQ(failed.status, 2) << network_arg;
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
    }
    // The first line of that script is good, so the message has to point at the second.
    EXPECT_NE(run(headless() + " --frames 5 --ads script:" + bad).err.find("line 2"), std::string::npos);
}

TEST_F(RunnerTest, SettingsAreWrittenWhenMissingAndABadNetworkThereOnlyTurnsAdvertsOff) {
    // The first run finds an empty data folder and has to write the settings file with its default
    // network.
    ASSERT_EQ(run(headless() + " --frames 2").status, 0);
    const std::string written = read((dir / "data" / "settings.json").string());
    EXPECT_NE(written.find("\"ads\": \"desktop\""), std::string::npos) << written;
    // On the command line an unknown network stops the run with status 2. The same mistake in the
    // settings file is logged and the game goes on, as the status of 0 below requires.
    write("data/settings.json", "{\"ads\": \"carrier-pigeon\"}");
    const std::string out = (dir / "state.json").string();
    const Result r = run(headless() + " --frames 10 --state-out " + out);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("unknown advertising network \"carrier-pigeon\""), std::string::npos) << r.err;
    EXPECT_NE(read(out).find("\"objects\": 1"), std::string::npos);
}

// The settings are read once as the game starts: a file that cannot be used is said once, and a
// damaged one is set aside once, or, while another game holds the folder, left as it is.
TEST_F(RunnerTest, SettingsAreReadOnceAtStartUpSoTheirProblemIsSaidOnce) {
    const fs::path data = dir / "data";
    const fs::path file = data / "settings.json";
    const std::string damaged = "{\"sound\": tru";
    const struct {
        const char* name;
        bool folder;        // settings.json is a folder, else the damaged text
        bool another_game;  // another game holds the data folder
        const char* said;
        bool set_aside;
    } cases[] = {
        {"a folder", true, false, "settings.json is not a regular file; using the defaults", false},
        {"damaged", false, false, "settings.json is damaged (not valid JSON", true},
        {"damaged, the folder held", false, true, "settings.json is damaged (not valid JSON", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Removes what the case before left, above all a settings.json.bad that would spoil the
        // check for a file set aside.
        fs::remove_all(data);
        fs::create_directories(data);
        if (k.folder) fs::create_directories(file);
        else write("data/settings.json", damaged);
        // Takes the lock in this process, as another game would. The variable keeps it to the end
        // of this pass, so it is still held while the child runs.
        const auto holder = k.another_game ? engine::folder_lock::take(data.string()) : nullptr;
        const Result r = run(headless() + " --frames 3");
        EXPECT_EQ(r.status, 0) << r.err;
        std::size_t said = 0;
        // Counts how often the message occurs by searching on from one past the last match. A
        // second reading of the settings would show up as 2.
        for (auto at = r.err.find(k.said); at != std::string::npos; at = r.err.find(k.said, at + 1)) ++said;
        EXPECT_EQ(said, 1u) << r.err;
        EXPECT_EQ(fs::is_directory(file), k.folder);
        EXPECT_EQ(fs::exists(data / "settings.json.bad"), k.set_aside);
        // A second file under the next name would mean that the settings were set aside twice.
        EXPECT_FALSE(fs::exists(data / "settings.json.bad.1"));
        if (!k.folder) {
            // Left in place, the file must still hold the damaged text. Once set aside, it is
            // either gone, which reads as an empty string, or written anew, and both differ from
            // that text.
            EXPECT_EQ(read(file.string()) == damaged, !k.set_aside);
        }
    }
}

TEST_F(RunnerTest, TheEditorRunsFromAScriptAndOpensACatalogueTheGameRefuses) {
    std::ifstream shipped(std::string(FLIGHT_ASSET_DIR) + "/obstacles.json");
    std::stringstream rows;
    // The shipped rows are read as text and written to the test's folder, so the editor's save
    // does not touch the assets.
    rows << shipped.rdbuf();
    const struct {
        const char* what;
        std::string catalogue;
        const char* said;
        bool kept;  // the file is left exactly as it was
    } cases[] = {
        {"a sound catalogue", rows.str(), "rows saved to", false},
        {"a damaged catalogue", "[{\"scale\": 3}]", "not saved: the catalogue file could not be read", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string file = write("catalogue.json", k.catalogue);
        const std::string state = (dir / "state.json").string();
        // Selects a row, saves and leaves in three successive frames. The same script runs for
        // both catalogues, so the one that could not be read is asked to save as well.
        const std::string script =
            write("edit.txt", "3 call editor_select_row 0\n4 call editor_save\n5 call editor_leave\n");
        const Result r = run("--editor " + headless() + " --catalogue " + file + " --frames 600 --input " + script +
                             " --state-out " + state);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(k.said), std::string::npos) << r.err;
        const auto s = nlohmann::json::parse(read(state));
        // The call to leave comes at frame 5 and the run ends at 6, far short of the 600 allowed.
        // A later frame would mean that the request was not followed.
        EXPECT_EQ(s["frame"], 6) << "the editor leaves when asked";
        // Load errors must be listed for the damaged catalogue and for no other case.
        EXPECT_EQ(s["editor"]["load_errors"].empty(), !k.kept);
        EXPECT_EQ(s["ads"]["interstitial"]["state"], "failed") << "no advert comes between a designer's trial flights";
        // A save after a failed load would replace the designer's file with an empty or partial
        // list, so the bytes must be the same. For the good catalogue, the stage shows the row the
        // script selected.
        if (k.kept) EXPECT_EQ(read(file), k.catalogue);
        else EXPECT_EQ(s["editor"]["stage"]["name_prp"], "hay cart");
    }
    // The same damaged text without --editor stops the start with status 1. Opening it is a right
    // of the editor alone.
    EXPECT_EQ(run(headless() + " --catalogue " + write("catalogue.json", "[{\"scale\": 3}]") + " --frames 5").status,
              1);
}

// Bytes that are not UTF-8, in a save's key or in an advert network's message, reach the log as
// U+FFFD: the state, the trace and stderr stay valid UTF-8 and the run ends normally.
TEST_F(RunnerTest, BytesThatAreNotUtf8ReachTheLogAndTheStateAsReplacementMarks) {
    // The three bytes that encode U+FFFD in UTF-8.
    const std::string mark = "\xEF\xBF\xBD";
    // The byte FF cannot occur in UTF-8 at all, so this key is bad wherever it is read.
    std::string account = "{\"co\xFFins\": 5}";
    account.resize(4100, ' ');  // long enough to be read as a save, not cut off as a torn one
    std::string save;
    // The save is written as two hex digits per byte. As an unsigned char the byte FF prints as
    // "FF"; a negative char would be widened to an int and print as eight digits.
    for (unsigned char byte : account) {
        // Two digits and the closing null that snprintf writes.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        save += pair;
    }
    // In the advert's message, C3 opens a sequence of two bytes, but 28 is a plain bracket and
    // cannot continue it. `said` ends before the bad byte, so the search does not depend on how
    // that byte is shown.
    const struct {
        const char* what;
        std::string args;
        bool bad_save;
        const char* said;  // the line that quotes the bad byte
    } cases[] = {
        {"a bad byte in a save's key", "", true, "is damaged, moved aside"},
        {"a bad byte in an advert's message",
         " --ads script:" + write("ads.txt", "2 interstitial failed No \xC3\x28 fill\n"), false,
         "HandleFailedToReceiveAd event received with message: No "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        if (k.bad_save) write("data/jop.jop", save);
        const std::string state = (dir / "state.json").string(), trace = (dir / "trace.jsonl").string();
        const Result r = run(headless() + " --frames 5 --state-out " + state + " --trace " + trace + k.args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The strict parser refuses text that is not UTF-8.
        EXPECT_NO_THROW((void)nlohmann::json(r.err).dump());
        nlohmann::json s;
        ASSERT_NO_THROW(s = nlohmann::json::parse(read(state)));
        // The mark must stand in the line that quotes the bad text. A mark somewhere else in the
        // log would not count.
        bool quoted = false;
        for (const auto& line : s["log"])
            if (line.get<std::string>().find(k.said) != std::string::npos)
                quoted = line.get<std::string>().find(mark) != std::string::npos;
        EXPECT_TRUE(quoted) << s["log"].dump();
        std::ifstream in(trace);
        // Each trace line is parsed by itself, and the count shows that the bad text did not cut
        // the trace short.
        int lines = 0;
        for (std::string line; std::getline(in, line); ++lines)
            EXPECT_NO_THROW(std::ignore = nlohmann::json::parse(line));
        EXPECT_EQ(lines, 5);
    }
}

// A headless run without --frames goes on until it is told to stop; SIGTERM or SIGINT ends it at
// the end of a frame, with the save finished and the run's files written, and status 0.
TEST_F(RunnerTest, AStopSignalEndsAHeadlessRunAtTheEndOfAFrameWithItsSaveAndFiles) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        // The second signal gets an empty folder too, so the save checked at the end was written
        // by its own run.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const std::string trace = (dir / "trace.jsonl").string(), state = (dir / "state.json").string();
        const std::string data = (dir / "data").string();
        // Without this, the second pass would find the long trace of the first and send its signal
        // before the new run has reached a frame.
        fs::remove(trace);
        // The array points into `data`, `trace` and `state`, which therefore have to outlive the
        // spawn, and it must end with a null pointer.
        const char* argv[] = {FLIGHT_BIN,     "--headless", "--data-dir",  data.c_str(),  "--trace", trace.c_str(),
                              "--trace-keys", "flags",      "--state-out", state.c_str(), nullptr};
        // Whatever this test was started with, the run begins with the signals' default handling.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGINT);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        // The set of signals has no effect unless this flag is given as well. A signal ignored by
        // the parent stays ignored in the child, and the run would then not hear it.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        // The program is started without a shell, so `pid` is the game's own process and the
        // signal goes straight to it. posix_spawn returns an error number, with 0 for success.
        ASSERT_EQ(posix_spawn(&pid, FLIGHT_BIN, nullptr, &attr, const_cast<char* const*>(argv), environ), 0);
        posix_spawnattr_destroy(&attr);

        // Tries the condition first and sleeps ten milliseconds after a failed try: 1000 tries
        // make about ten seconds. A condition that already holds costs no wait.
        auto wait_until = [](auto done) {  // for at most ten seconds
            for (int i = 0; i < 1000; ++i, ::usleep(10'000))
                if (done()) return true;
            return false;
        };
        // Frames are running once the trace has lines.
        EXPECT_TRUE(wait_until([&] { return fs::exists(trace) && fs::file_size(trace) > 200; }));
        ::kill(pid, sig);
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child still runs and its id once it has ended.
        // That one success also fills `status` and clears the process away, so it must not be
        // waited for again.
        const bool ended = wait_until([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
        // A child that did not stop is killed and collected before the assertion below leaves the
        // test, so it does not go on writing into a folder that TearDown removes.
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "the run went on after the signal";
        // A process ended by the signal's default action has no exit status. It must have caught
        // the signal and returned by itself.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);

        std::ifstream lines(trace);
        std::string line, last;
        while (std::getline(lines, line)) last = line;
        // The state is written as the run ends, so an equal frame number shows that the run
        // stopped between frames and lost no trace line.
        const auto s = nlohmann::json::parse(read(state));
        EXPECT_EQ(s["frame"], nlohmann::json::parse(last)["frame"]) << "the state is of the last frame traced";
        // The save is loaded in this process, whose log would otherwise mix with the test's
        // output.
        engine::set_log_quiet(true);
        engine::clear_log();
        // This account is what load_account is given to fall back on. Getting the same pointer
        // back would mean that no save could be read, so the check below compares the pointers and
        // not their contents.
        auto fresh = std::make_shared<ff_records::acc>(ff_records::default_account());
        const auto saved = load_account(data, fresh);
        engine::set_log_quiet(false);
        EXPECT_NE(saved, fresh) << "the save was finished and reads back";
        // A save that was cut off or repaired would be reported above the level of info, even if
        // an account came back.
        for (const auto& l : engine::log_lines()) EXPECT_EQ(l.level, engine::LogLevel::info) << l.text;
        engine::clear_log();
    }
}

// --assets DIR plays another assets folder; a tuning.json there that the game cannot be built on
// stops the run (the editor's too) with status 1 and one line per problem.
TEST_F(RunnerTest, TheAssetsOptionReadsAnotherFolderAndItsTuningIsCheckedAtStartUp) {
    const fs::path shipped = FLIGHT_ASSET_DIR;
    const nlohmann::ordered_json numbers = nlohmann::ordered_json::parse(read((shipped / "tuning.json").string()));
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    // The other assets are links to the shipped ones, so tuning.json is the one thing in which
    // this folder differs.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "tuning.json")
            fs::create_symlink(entry.path(), assets / entry.path().filename());
    // Writes the tuning file and returns the option that selects its folder. Each call replaces
    // the text, so it belongs in the arguments of the run that is to read it.
    auto with_tuning = [&](const std::string& text) {
        std::ofstream(assets / "tuning.json", std::ios::trunc) << text;
        return " --assets " + assets.string();
    };
    // Starts from a fresh copy of the shipped numbers and changes the members named in the patch.
    // By the rules of a JSON merge patch a null removes a member and a list replaces the old one
    // whole.
    auto patched = [&](const char* patch) {
        auto doc = numbers;
        doc.merge_patch(nlohmann::ordered_json::parse(patch));
        return doc.dump(2);
    };

    // Where several numbers are wrong, the lines must come in a fixed order: "air_drag" stands
    // first in its patch, yet "air_damping" is expected first, as in the case with nothing set.
    // Zero, negative, fractional and quoted values are tried, and also the lowest 32-bit integer.
    const struct {
        const char* what;
        std::string tuning;
        std::vector<const char*> named;  // one line each, in this order
    } cases[] = {
        {"a list", "[1,2,3]", {"must be an object"}},
        {"nothing set",
         "{}",
         {"\"gravity\" is missing", "\"hero_mass\"", "\"hero_bounce\"", "\"hero_friction\"", "\"ground_friction\"",
          "\"physics_steps\"", "\"bounce_threshold\"", "\"air_damping\"", "\"air_drag\"", "\"r_random\"",
          "\"power_swing_step\"", "\"camera_half_height\"", "\"min_test_pref\"", "\"max_test_pref\"",
          "\"launchers\" is missing"}},
        {"not JSON", "{\"gravity\": ", {"not valid JSON"}},
        {"gravity upward",
         patched(R"({"gravity": -1e30})"),
         {"\"gravity\" must be a number more than 0 and at most 1000, not -1e+30"}},
        {"a weightless hero", patched(R"({"hero_mass": 0})"), {"\"hero_mass\""}},
        {"air that pushes", patched(R"({"air_drag": -0.001, "air_damping": -1})"), {"\"air_damping\"", "\"air_drag\""}},
        {"a camera turned inside out", patched(R"({"camera_half_height": -3})"), {"\"camera_half_height\""}},
        {"the swing step at the int's end",
         patched(R"({"power_swing_step": -2147483648})"),
         {"\"power_swing_step\" must be a whole number from 1 to 1000, not -2147483648"}},
        {"a swing step in parts", patched(R"({"power_swing_step": 2.5})"), {"\"power_swing_step\""}},
        {"a number in quotes",
         patched(R"({"hero_bounce": "0.3", "r_random": true})"),
         {"\"hero_bounce\"", "\"r_random\""}},
        {"a name spelled wrong", patched(R"({"gravty": 9})"), {"\"gravty\" is not a tuning number"}},
        {"rows reversed", patched(R"({"min_test_pref": 5, "max_test_pref": 2})"), {"\"min_test_pref\" is above"}},
        {"five launchers", patched(R"({"launchers": [{}, {}, {}, {}, {}]})"), {"\"launchers\" must be a list of 6"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Game and editor are both built on these numbers, so both must refuse them with the same
        // lines.
        for (const char* mode : {"", " --editor"}) {
            const Result r = run(headless() + mode + " --frames 3" + with_tuning(k.tuning));
            EXPECT_EQ(r.status, 1) << mode << r.err;
            std::istringstream lines(r.err);
            std::size_t n = 0;
            for (std::string line; std::getline(lines, line); ++n) {
                // Stops before `named` is read past its end when the run prints more lines than
                // expected.
                ASSERT_LT(n, k.named.size()) << r.err;
                EXPECT_EQ(line.rfind("flight: " + (assets / "tuning.json").string() + ": ", 0), 0u) << line;
                EXPECT_NE(line.find(k.named[n]), std::string::npos) << line;
            }
            // The loop catches lines too many, and this catches lines too few.
            EXPECT_EQ(n, k.named.size()) << r.err;
        }
    }
    // The null takes "launchers" out of the file, so it must be reported as missing and not as a
    // list of the wrong kind.
    const auto launchers = patched(R"({"launchers": null})");
    EXPECT_NE(run(headless() + " --frames 3" + with_tuning(launchers)).err.find("\"launchers\" is missing"),
              std::string::npos);

    // The folder's own numbers are the ones played.
    const std::string state = (dir / "state.json").string();
    // A valid number that differs from the shipped one has to reach the camera. This tells reading
    // the folder apart from merely checking it.
    const Result r =
        run(headless() + " --frames 3 --state-out " + state + with_tuning(patched(R"({"camera_half_height": 14})")));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(read(state))["camera"]["half_height"], 14.0);
    // A folder that does not exist is a bad argument, hence status 2, while bad numbers in a
    // folder that does exist give 1.
    const Result missing = run(headless() + " --frames 3 --assets " + (dir / "nowhere").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("the assets folder"), std::string::npos) << missing.err;
}

// The touch flight of the web check, shared at rest (tests/data): the code plays the flight's hero
// through the same positions, frame for frame, as its original run's trace, whatever the run's
// own seed, each time.
TEST_F(RunnerTest, AWatchedFlightFliesThroughTheOriginalsPositionsFrameForFrame) {
    const std::string data = std::string(FLIGHT_ASSET_DIR) + "/../tests/data/";
    const std::string code = data + "touch-flight-106m.txt";
    std::vector<nlohmann::json> original;
    std::istringstream lines(read(data + "touch-flight-106m-hero.jsonl"));
    for (std::string line; std::getline(lines, line);) original.push_back(nlohmann::json::parse(line));
    // A missing file reads as empty, and the loop over it would then pass without comparing a
    // position. The fixed count rules that out.
    ASSERT_EQ(original.size(), 791u);
    // Two seeds, because a flight that drew on the run's own random numbers could match by luck
    // with one of them.
    for (int seed : {1, 2}) {
        SCOPED_TRACE(seed);
        fs::remove_all(dir / "data");
        const std::string trace = (dir / "watch.jsonl").string(), state = (dir / "state.json").string();
        const Result r = run(headless() + " --seed " + std::to_string(seed) + " --frames 1000 --watch " + code +
                             " --trace " + trace + " --trace-keys hero --state-out " + state);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("watch: a friend's flight of 106 m, 15 inputs over 790 frames"), std::string::npos);
        std::istringstream watched(read(trace));
        std::string line;
        // Both files are read in step. The run goes on to frame 1000, and the trace lines after
        // the last one of the original are not compared.
        for (const nlohmann::json& want : original) {
            ASSERT_TRUE(std::getline(watched, line));
            const auto got = nlohmann::json::parse(line);
            // Checked before the position, so that a trace shifted by a line is reported as that
            // and not as a wrong flight.
            ASSERT_EQ(got["frame"], want["frame"]);
            // The numbers are compared exactly, with no tolerance: the same inputs must give the
            // same positions.
            ASSERT_EQ(got["hero"]["position"], want["position"]) << "frame " << want["frame"];
        }
        const auto end = nlohmann::json::parse(read(state));
        // The whole object is compared, so an extra or missing member fails too. The frame counts
        // on to 1000 after the hero has come to rest.
        EXPECT_EQ(end["watch"],
                  (nlohmann::json{{"code_chars", 162}, {"metres", 106}, {"frame", 1000}, {"beaten", false}}));
        EXPECT_EQ(end["labels"]["n_dist"], "106m");
    }
}

// A code that cannot be played is one line in the log, and the game starts as ever at its title.
TEST_F(RunnerTest, AWatchedCodeThatCannotBePlayedIsOneLineAndTheTitleOpens) {
    const std::string good = read(std::string(FLIGHT_ASSET_DIR) + "/../tests/data/touch-flight-106m.txt");
    // Each text fails at a different check. The good code is 162 characters long, so 100 of them
    // cut it short, and 9000 characters are just past the limit of 8 KB, or 8192. Exchanging the
    // first two characters alone must be read as a newer version, not as damage.
    const struct {
        std::string text, why;
    } cases[] = {
        {good.substr(0, 100), "it is damaged or cut short"},
        {std::string(9000, 'A'), "it is longer than 8 KB"},
        {std::string(100000, 'A'), "it is longer than 8 KB"},  // far longer than the file the game reads
        {"SGVsbG8sIGZyaWVuZA", "it is not a flight code"},     // someone else's text
        {"Ag" + good.substr(2), "it was made by a newer version of the game"},
        {"#flight=" + good, "it holds characters no flight code has"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        fs::remove_all(dir / "data");
        const std::string state = (dir / "state.json").string();
        const Result r = run(headless() + " --frames 5 --watch " + write("code.txt", k.text) + " --state-out " + state);
        // A code that is bad inside its file does not stop the run. A path that cannot be read
        // does, with status 2.
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string line = "This flight link cannot be played: " + k.why + "\n";
        ASSERT_NE(r.err.find(line), std::string::npos) << r.err;
        // The first and the last place where the words occur are the same, so they were said once.
        EXPECT_EQ(r.err.find("cannot be played"), r.err.rfind("cannot be played"));
        const auto end = nlohmann::json::parse(read(state));
        // Nothing is being watched, and the menu below is visible, so the refused code left no
        // half-started flight.
        EXPECT_EQ(end["watch"], nullptr);
        EXPECT_EQ(end["visible"]["menu"], true);
    }
}

// A script with --watch: a shot it fires during the friend's flight waits for the flight's rest
// (the flight plays back as it was flown), then the script races it, a small boost helping, and
// shares the race.
TEST_F(RunnerTest, AScriptWithAWatchedFlightRacesItOnceItIsAtRest) {
    const std::string data = (dir / "data").string(), tests = std::string(FLIGHT_ASSET_DIR) + "/../tests/";
    // The save is made by a separate program before the game first opens the folder.
    ASSERT_EQ(std::system((std::string(PREPARE_SAVE_BIN) + " " + data + " --units 5 >/dev/null").c_str()), 0);
    // The touch at frames 300 to 302 falls into the friend's flight and must not disturb it. At
    // 1000 the script takes up the race, at 1210 it uses the boost, and at 2600, with the race
    // flown, it shares it.
    std::vector<std::pair<int, std::string>> actions{{300, "down 640 300"},
                                                     {302, "up 640 300"},
                                                     {1000, "call beat_it"},
                                                     {1210, "call stuf_activ 0"},
                                                     {2600, "call share"}};
    // The shots of the race are taken from the script of the friend's own flight. Its lines before
    // frame 40 press Play on the title, which "beat_it" replaces here. Moved by 980, an action at
    // frame 40 comes at 1020, twenty frames after the race was asked for.
    std::istringstream touch(read(tests + "web/touch-flight.txt"));
    // The touch flight's aim, fire and shots, after the title's Play.
    for (std::string line; std::getline(touch, line);)
        if (!line.empty() && line[0] != '#' && std::stoi(line) >= 40)
            actions.emplace_back(std::stoi(line) + 980, line.substr(line.find(' ') + 1));
    // The added actions have to be merged with the boost and the share, since they were appended
    // after them. A stable sort keeps actions of the same frame in the order they were added.
    std::stable_sort(actions.begin(), actions.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string script;
    for (const auto& [frame, action] : actions) script += std::to_string(frame) + " " + action + "\n";
    const std::string trace = (dir / "race.jsonl").string(), state = (dir / "state.json").string();
    const Result r =
        run(headless() + " --seed 4 --frames 2700 --watch " + tests + "data/touch-flight-106m.txt --input " +
            write("race.txt", script) + " --trace " + trace + " --trace-keys hero,watch,ghost --state-out " + state);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> lines;
    std::istringstream traced(read(trace));
    for (std::string line; std::getline(traced, line);) lines.push_back(nlohmann::json::parse(line));
    // One line per frame, so the line of frame n is at index n - 1, as the lookups below rely on.
    ASSERT_EQ(lines.size(), 2700u);
    std::istringstream original(read(tests + "data/touch-flight-106m-hero.jsonl"));
    for (std::string line; std::getline(original, line);) {
        const auto want = nlohmann::json::parse(line);
        // The same positions as in the flight watched without a script: the touch at frame 300
        // changed nothing.
        ASSERT_EQ(lines.at(want["frame"].get<std::size_t>() - 1)["hero"]["position"], want["position"])
            << "frame " << want["frame"];
    }
    // Builds the whole expected object, so that only the frame and the result vary between the
    // checks.
    auto watch = [](std::uint64_t frame, bool beaten) {
        return nlohmann::json{{"code_chars", 162}, {"metres", 106}, {"frame", frame}, {"beaten", beaten}};
    };
    // Watched to rest, the panel; raced from the frame after Beat it, toward the friend's flag.
    EXPECT_EQ(lines[999]["watch"], watch(1000, false));
    // Index 1000 is frame 1001, the first after "beat_it" at 1000, and the count has begun again
    // at 1.
    EXPECT_EQ(lines[1000]["watch"], watch(1, false));
    // The flag for 106 metres is expected at 106 * 2 - 3 = 209 in the scene's own units.
    EXPECT_EQ(lines[1100]["ghost"]["record_flag"][0], 106 * 2 - 3);
    const auto end = nlohmann::json::parse(read(state));
    // The race counts from frame 1001, so at the end of the run it is at 2700 - 1000 = 1700.
    EXPECT_EQ(end["watch"], watch(1700, true));
    const std::int64_t flown = end["account"]["record"];  // the race is a record as usual
    // The distance is not fixed in the test. It has to be more than the friend's 106, in line with
    // `beaten` being true, and the name of the shared file must carry the same number.
    EXPECT_GT(flown, 106);
    // The name is checked in two pieces, its beginning here and its distance below. What stands
    // between them is left open.
    EXPECT_NE(r.err.find("share: the flight's code is in " + data + "/flight-"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("-" + std::to_string(flown) + "m.txt\n"), std::string::npos) << r.err;
    // The race is the player's own flight, so unlike the friend's it leaves a ghost file behind.
    EXPECT_TRUE(fs::exists(dir / "data" / "ghost.json"));
}

// A player's folder of real play (a flight to rest, its record, ghost, backup and settings) is
// the same to the byte after a friend's flight watched and its panel closed, though the friend's
// hero lies at rest where payouts land.
TEST_F(RunnerTest, AWatchedFlightAndItsPanelLeaveThePlayersFolderAsItWas) {
    const std::string tests = std::string(FLIGHT_ASSET_DIR) + "/../tests/";
    // The player's own flight comes first, and closing the app at frame 1100 comes before the end
    // of the run at 1200.
    const std::string played = write("played.txt", read(tests + "web/touch-flight.txt") + "1100 call app_close\n");
    ASSERT_EQ(run(headless() + " --seed 155 --frames 1200 --input " + played).status, 0);
    // Maps each file's name to its bytes. Comparing two such maps finds a file that was changed,
    // added or removed.
    auto folder = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir / "data")) files[e.path().filename().string()] = read(e.path());
        return files;
    };
    const auto before = folder();
    // Without these four files the comparison at the end would hold for a folder in which there
    // was little to spoil.
    ASSERT_TRUE(before.count("jop.jop") && before.count("jop.jop.bak") && before.count("ghost.json") &&
                before.count("settings.json"));
    // Runs on the same data folder, which is not cleared here. The prize is asked for at frame
    // 1000, with the friend's hero already at rest, and the app is closed at 1100. Neither may
    // write the friend's result into the player's files.
    const Result r =
        run(headless() + " --seed 5 --frames 1200 --watch " + tests + "data/touch-flight-106m.txt --input " +
            write("close.txt", "1000 call r_watch_prize\n1100 call app_close\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder(), before);
}
