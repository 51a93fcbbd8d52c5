/*
 * Runs the loading, saving and repair of settings against real files in a temporary folder. The
 * tests that touch files make a Folder, put a settings.json there or leave it out, call
 * load_settings, and then look at the value returned, the files left behind and the lines logged.
 * What load_settings meets decides the outcome: no file gets one with the defaults, a file with
 * damaged content is set aside and replaced, and one that cannot be read stays as it is. The log
 * is shared by the whole process, so the tests that read it clear it first.
 */
#include "game/settings/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace {

// The process id in the path keeps test programs running side by side apart. Within one process
// each Folder has the same path, so the constructor clears leftovers and two must not be alive at
// once.
struct Folder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
    Folder() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Quiet lines are still kept: the tests below find them in log_lines().
        engine::set_log_quiet(true);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    // A missing file reads as an empty string, so comparing with a text that is not empty also
    // proves that the file exists.
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
};

}  // namespace

TEST(Settings, AMissingFileIsWrittenWithTheDefaultsAndAChangeSurvivesAReload) {
    Folder f;
    EXPECT_EQ(load_settings(f.dir.string()), settings{});
    ASSERT_TRUE(std::filesystem::exists(f.dir / "settings.json"));
    settings s;
    s.music = false;
    s.reduced_flashes = true;
    s.ad_unit_rewarded = "unit-7";
    s.one_button = true;
    s.ghost = false;
    s.hints_done = {"aim_fire", "tap_to_shoot"};
    ASSERT_TRUE(save_settings(f.dir.string(), s));
    EXPECT_EQ(load_settings(f.dir.string()), s);
}

TEST(Settings, ADamagedFileIsReportedKeptAsideAndReplacedByTheDefaults) {
    struct Case {
        const char* what;
        const char* text;
    };
    for (const Case& c :
         {Case{"not json", "{sound: on"}, Case{"wrong type", R"({"sound": "loud"})"},
          Case{"hints not a list of names", R"({"hints_done": [1, 2]})"}, Case{"not an object", "[1, 2]"}}) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, as a second damaged file in the same one would be kept as
        // settings.json.bad.1.
        Folder f;
        f.write("settings.json", c.text);
        f.write("jop.jop", "the player's save");
        engine::clear_log();
        EXPECT_EQ(load_settings(f.dir.string()), settings{});
        EXPECT_EQ(f.read("settings.json.bad"), c.text);
        EXPECT_EQ(f.read("jop.jop"), "the player's save");
        std::string error;
        EXPECT_TRUE(settings_from_text(f.read("settings.json"), error).has_value());
        ASSERT_FALSE(engine::log_lines().empty());
        EXPECT_NE(engine::log_lines().back().text.find("damaged"), std::string::npos);
    }
}

TEST(Settings, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    std::string error;
    const auto s = settings_from_text(R"({"music": false, "from_a_newer_version": 3})", error);
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->music);
    EXPECT_TRUE(s->sound);
    EXPECT_EQ(s->ads, "desktop");
    // An older file without the play switches: one-button play off, the ghost on.
    EXPECT_FALSE(s->one_button);
    EXPECT_TRUE(s->ghost);
}

TEST(Settings, EveryDamagedFileIsKeptUnderItsOwnName) {
    Folder f;
    // Three different texts, so that each kept file can be told from the others and a later one
    // taking an earlier one's name would show.
    const char* damaged[] = {"{first", "{second", "[3]"};
    for (const char* text : damaged) {
        f.write("settings.json", text);
        EXPECT_EQ(load_settings(f.dir.string()), settings{});
    }
    EXPECT_EQ(f.read("settings.json.bad"), damaged[0]);
    EXPECT_EQ(f.read("settings.json.bad.1"), damaged[1]);
    EXPECT_EQ(f.read("settings.json.bad.2"), damaged[2]);
}

// A settings file we cannot see into may be good: the game runs on the defaults and leaves it,
// through the load and every later change of a setting.
TEST(Settings, AFileThatCannotBeReadOrIsNoFileIsLeftAloneAndNeverWrittenOver) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        // False for the case that rests on permission bits, which do not hold root back.
        bool as_root_too;
    };
    const Case cases[] = {
        {"a link that loops", [](const fs::path& p) { fs::create_symlink("settings.json", p); }, true},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, true},
        {"no permission to read",
         [](const fs::path& p) {
             std::ofstream(p) << R"({"music": false})";
             // Writing stays allowed and reading does not, so a save that merely tried to write
             // would succeed and wipe out the music setting.
             fs::permissions(p, fs::perms::owner_write);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.as_root_too && geteuid() == 0) continue;  // root reads anything
        Folder f;
        const fs::path path = f.dir / "settings.json";
        c.make(path);
        // symlink_status looks at the link itself; following the looping one would end in an error
        // instead of a type.
        const auto before = fs::symlink_status(path).type();
        engine::clear_log();

        EXPECT_EQ(load_settings(f.dir.string()), settings{});
        settings changed;
        changed.sound = false;
        EXPECT_FALSE(save_settings(f.dir.string(), changed));
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        EXPECT_FALSE(fs::exists(fs::symlink_status(f.dir / "settings.json.bad")));
        EXPECT_EQ(engine::log_lines().size(), 2u);  // the load's line and the refused write's
        std::error_code ignored;
        // The form with an error code does not throw, which the looping link needs, since
        // permissions are set on what a link leads to.
        fs::permissions(path, fs::perms::owner_all, ignored);
    }
}
