#include "game/settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace {

struct Folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
    Folder() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::set_log_quiet(true);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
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
    ASSERT_TRUE(save_settings(f.dir.string(), s));
    EXPECT_EQ(load_settings(f.dir.string()), s);
}

TEST(Settings, ADamagedFileIsReportedKeptAsideAndReplacedByTheDefaults) {
    struct Case {
        const char* what;
        const char* text;
    };
    for (const Case& c : {Case{"not json", "{sound: on"}, Case{"wrong type", R"({"sound": "loud"})"},
                          Case{"not an object", "[1, 2]"}}) {
        SCOPED_TRACE(c.what);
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
