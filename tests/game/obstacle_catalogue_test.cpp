// The catalogue file: the shipped one resolves and keeps its layout, a broken one is refused with
// a line naming the file, the row and the field, and the authoring operations write it back.
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include "engine/animation/animation_library.h"
#include "game/obstacles/catalogue_file.h"
#include "obstacle_fixture.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;

// Checks the obstacle catalogue in two ways: inside the test process, by loading text into
// obstacle_records and writing it back, and through the game's executable run as a child. The
// fixture puts the text under test into the test's own data folder, so the shipped file is read or
// copied but not edited. Rows refer to sprites and animation controllers by name, so the fixture
// loads both from the shipped assets before a catalogue is resolved. The authoring tests start the
// game on a copy of the catalogue, change rows through named calls, save, and compare the result
// with the shipped file line by line.
const std::string kShipped = std::string(FLIGHT_ASSET_DIR) + "/obstacles.json";

// std::getline drops the newline, and a last line with or without one gives the same list:
// "a\nb\n" and "a\nb" both become two entries.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class ObstacleCatalogue : public ObstacleFixture {
protected:
    // Loads `text` as a catalogue file with the shipped sprites and animations.
    std::vector<std::string> load_text(const std::string& text, obstacle_records& into) {
        const fs::path file = data_dir / "catalogue.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load_catalogue opens it.
        std::ofstream(file) << text;
        return load_catalogue(file.string(), library(), animations(), into);
    }
    engine::SpriteLibrary& library() {
        // The sprite "white" is taken as the sign that the manifest is already loaded, so repeated
        // calls do not load it again.
        if (!sprites.has("white")) sprites.load_manifest(FLIGHT_ASSET_DIR, "sprites.json");
        return sprites;
    }
    const engine::AnimationLibrary& animations() {
        if (!animations_loaded) {
            // The argument library() makes sure the sprites are there before the animations are
            // read. EXPECT is used because an ASSERT cannot stand in a function that returns a
            // value.
            EXPECT_TRUE(animation_library.load(std::string(FLIGHT_ASSET_DIR) + "/animations.json", library()).empty());
            // Set even when the load had problems, so a bad animation file is reported once per
            // test and not on each later call.
            animations_loaded = true;
        }
        return animation_library;
    }
    engine::AnimationLibrary animation_library;
    bool animations_loaded = false;
};

TEST_F(ObstacleCatalogue, TheShippedFileResolvesEveryRowAndIsWrittenBackByteForByte) {
    obstacle_records shipped;
    const auto problems = load_text(read_file(kShipped), shipped);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // Other tests here name rows by number up to 24, so they need at least 25 rows to be there.
    ASSERT_GE(shipped.scale.size(), 25u);
    for (std::size_t i = 0; i < shipped.scale.size(); ++i) {
        // The pointer is tested first, so a row whose sprite did not resolve fails with its number
        // instead of ending the test program on a null pointer.
        EXPECT_TRUE(shipped.sprt_prp[i] && sprites.has(shipped.sprt_prp[i]->name)) << "row " << i;
        EXPECT_TRUE(shipped.anim_pr[i]) << "row " << i;
    }
    const auto written = lines(catalogue_text(shipped));
    const auto file = lines(read_file(kShipped));
    // The loop below reads both lists with the same index, so unequal lengths have to stop the
    // test here.
    ASSERT_EQ(written.size(), file.size());
    // ASSERT ends the test at the first line that differs. One line too many near the top would
    // otherwise be followed by a failure for nearly the whole rest of the file.
    for (std::size_t i = 0; i < file.size(); ++i) ASSERT_EQ(written[i], file[i]) << "line " << i + 1;
}

// A value no file can hold (JSON has no infinity, and the next start would refuse the file) is
// not written: the file stays as it was and one line names the row and the field.
TEST_F(ObstacleCatalogue, ANumberThatIsNotFiniteIsNeverWritten) {
    obstacle_records shipped;
    ASSERT_TRUE(load_text(read_file(kShipped), shipped).empty());
    const fs::path file = data_dir / "written.json";
    // A good save comes first, so that there is a real file whose text the refused saves must
    // leave alone.
    ASSERT_TRUE(save_catalogue(file.string(), shipped));
    const std::string kept = read_file(file);
    // The three cases differ in the bad value (plus infinity, minus infinity, not a number) and in
    // where it sits: a plain number, one part of a vector and one part of a rotation. `named` is
    // the text the log line must hold.
    const struct {
        std::function<void(obstacle_records&)> spoil;
        const char* named;
    } cases[] = {
        {[](obstacle_records& r) { r.speed_prep[14] = std::numeric_limits<float>::infinity(); },
         "row 14: field \"speed_prep\""},
        {[](obstacle_records& r) { r.bx_offset[3].y = -std::numeric_limits<float>::infinity(); },
         "row 3: field \"bx_offset\""},
        {[](obstacle_records& r) { r.effect_rot_1[0].w = std::numeric_limits<float>::quiet_NaN(); },
         "row 0: field \"effect_rot_1\""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.named);
        // A fresh copy for each case. If the same lists were spoilt again, the second case would
        // still carry the infinity in row 14 and the log could name the wrong row.
        obstacle_records spoilt = shipped;
        k.spoil(spoilt);
        // Cleared just before the save, so that the count of one below covers this refusal alone.
        engine::clear_log();
        EXPECT_FALSE(save_catalogue(file.string(), spoilt));
        EXPECT_EQ(read_file(file), kept);
        // Must hold before the next line reads entry 0.
        ASSERT_EQ(engine::log_lines().size(), 1u);
        EXPECT_NE(engine::log_lines()[0].text.find(k.named), std::string::npos) << engine::log_lines()[0].text;
    }
}

TEST_F(ObstacleCatalogue, TheShippedRowsCoverEveryKindAndKeepTheBandPlan) {
    start_game();
    // Sets gather the distinct values met over the whole catalogue. Comparing them with a full set
    // below fails both when a kind is no longer used and when a new one turns up.
    std::set<int> bands, directions, kinds, afters;
    bool third_wheel = false, second_effect = false;
    bool in_space = false;
    for (std::size_t i = 0; i < c->scale.size(); ++i) {
        bands.insert(static_cast<int>(c->tip_place[i]));
        directions.insert(static_cast<int>(c->napr[i]));
        kinds.insert(static_cast<int>(c->tip_prep[i]));
        afters.insert(static_cast<int>(c->aft_activate[i]));
        // A third wheel counts only on a row that has wheels and whose third position is away from
        // zero. A position left on a row without wheels proves nothing. The second effect is
        // judged in the same way.
        third_wheel = third_wheel || (c->wheel[i] && !engine::nearly_equal(c->wheel_pos_3[i], {}));
        second_effect = second_effect || (c->effect[i] && !engine::nearly_equal(c->effect_pos_2[i], {}));
        // Space rows come last: below the threshold the draw reaches only the rows before them.
        EXPECT_FALSE(in_space && c->tip_place[i] != tip_places::cosm) << "row " << i << " follows a space row";
        // Updated after the check, so the check sees the row before. With the bands ground, space,
        // ground, the third row fails, because in_space was set by the second.
        in_space = c->tip_place[i] == tip_places::cosm;
    }
    EXPECT_EQ(bands, (std::set<int>{0, 2, 3})) << "ground, space, sky-and-space; no sky-only rows";
    EXPECT_EQ(directions, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(afters, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(third_wheel && second_effect);
    // The rows that squash a resting hero drive along the ground to reach it.
    for (std::size_t row : {3u, 11u, 24u}) {
        EXPECT_EQ(c->tip_place[row], tip_places::zeml) << row;
        EXPECT_EQ(c->napr[row], napravlenie::лево_право) << row;
    }
    // These rows have roles of their own, such as the ammunition pickup at 17. As space rows they
    // would be out of the draw's reach below the threshold.
    for (std::size_t row : {5u, 8u, 17u}) EXPECT_NE(c->tip_place[row], tip_places::cosm) << row;
}

TEST_F(ObstacleCatalogue, ABrokenFileIsRefusedWithALineNamingTheFileTheRowAndTheField) {
    const std::string good = read_file(kShipped);
    // Gives a copy of the shipped text with the first match changed, which is why the cases expect
    // rows 0 and 1. If `from` is no longer in the file, the expectation names it before replace
    // throws at the position npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    struct Case {
        std::string text, expected;
    };
    // The cases go from the outside in: text that is not JSON, JSON that is not a list, then a row
    // with one field missing, of the wrong type, misspelt, too large, naming something unknown, or
    // too short.
    const std::vector<Case> cases{
        {"[{", "catalogue.json: not valid JSON"},
        {"{}", "catalogue.json: must be a list of rows"},
        {replaced("\"giv_coin\": 15,\n", ""), "catalogue.json: row 0: field \"giv_coin\" is missing"},
        {replaced("\"giv_coin\": 15,", "\"giv_coin\": \"many\","), "row 0: field \"giv_coin\" must be a whole number"},
        {replaced("\"giv_coin\": 15,", "\"giv_coins\": 15,"), "row 0: field \"giv_coins\" is not a catalogue list"},
        // Past a 64-bit signed number: it once wrapped round to -1 coins.
        {replaced("\"giv_coin\": 15,", "\"giv_coin\": 18446744073709551615,"),
         "row 0: field \"giv_coin\" is too large"},
        {replaced("\"obst_balloon\"", "\"obst_baloon\""),
         "row 1: field \"sprt_prp\" no sprite is named \"obst_baloon\""},
        {replaced("\"balloon_pop\"", "\"balloon_popp\""), "row 1: field \"anim_pr\" no animation controller is named"},
        {replaced("\"napr\": \"лево_право\"", "\"napr\": \"left\""),
         "row 0: field \"napr\" must be one of \"лево_право\""},
        {replaced("\"scale\": [1, 1, 1]", "\"scale\": [1, 1]"), "row 0: field \"scale\" must be a list of 3 numbers"},
    };
    for (const Case& k : cases) {
        // New lists for each case, so that the check for emptiness at the end speaks of this load
        // and not of an earlier one.
        obstacle_records into;
        const auto problems = load_text(k.text, into);
        ASSERT_FALSE(problems.empty()) << k.expected;
        bool found = false;
        // One and the same line must both hold the expected words and begin with the path of the
        // data folder. Other lines may stand beside it, since one edit can cause more than one
        // problem.
        for (const auto& p : problems)
            found = found || (p.find(k.expected) != std::string::npos && p.find(data_dir.string()) == 0);
        EXPECT_TRUE(found) << k.expected << " in " << ::testing::PrintToString(problems);
        EXPECT_TRUE(into.scale.empty() && into.name_prp.empty()) << "nothing is taken from a broken file";
    }
}

TEST_F(ObstacleCatalogue, TheGameDoesNotStartOnABrokenCatalogueAndSaysWhy) {
    const fs::path broken = data_dir / "broken.json";
    // A single row with a good scale and nothing else, so the refusal has to come from a missing
    // field and not from the JSON.
    std::ofstream(broken) << "[{\"scale\": [1, 1, 1]}]";
    fs::create_directories(data_dir / "data");
    const fs::path err = data_dir / "stderr.txt";
    // Runs the real executable for three frames and leaves its stderr in `err`, which the next run
    // overwrites. A `--catalogue` in `args` takes the place of the default file.
    auto run = [&](const std::string& args) {
        const std::string cmd = std::string(FLIGHT_BIN) + " --headless --frames 3 --data-dir " +
                                (data_dir / "data").string() + " " + args + " 2>" + err.string() + " >/dev/null";
        const int raw = std::system(cmd.c_str());
        // WEXITSTATUS has a meaning only when WIFEXITED holds. Another ending gives -1, which no
        // expectation here accepts.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    // Status 1 is for a catalogue that was read and refused. Status 2, used below, is for an
    // argument that is wrong in itself.
    EXPECT_EQ(run("--catalogue " + broken.string()), 1);
    EXPECT_NE(read_file(err).find("flight: " + broken.string() + ": row 0: field \"force\" is missing"),
              std::string::npos)
        << read_file(err);
    // A path that names no file is a bad argument, found before the game is built.
    EXPECT_EQ(run("--catalogue " + (data_dir / "none.json").string()), 2);
    EXPECT_NE(read_file(err).find("cannot read the catalogue " + (data_dir / "none.json").string()), std::string::npos);
    EXPECT_EQ(run("--obstacle-rows 3"), 2);
    EXPECT_NE(read_file(err).find("--obstacle-rows takes MIN:MAX"), std::string::npos);
    // The good form of the same option must run to the end, so the refusal above is about the
    // missing colon and not about the option.
    EXPECT_EQ(run("--obstacle-rows 3:4 --catalogue " + kShipped), 0);
}

TEST_F(ObstacleCatalogue, ACatalogueWithoutTheRowsThatHaveRolesSaysSoInOneLineAndTheGameRuns) {
    const auto shipped = nlohmann::ordered_json::parse(read_file(kShipped));
    // `rows` is how many rows are left from the start of the file. The roles sit at rows 3, 5, 8,
    // 11, 17 and 24, so 25 rows still hold them all, 24 rows lose the last, 10 rows keep 3, 5 and
    // 8, and one row has none.
    const struct {
        std::size_t rows;
        std::vector<std::string> missing, kept;  // the role rows the line names, and those it must not
    } cases[] = {
        {shipped.size(), {}, {}},
        {25, {}, {}},
        {24, {"24 (squashes a resting hero)"}, {"17 ", "11 "}},
        {10, {"11 (squashes", "17 (the ammunition pickup)", "24 ("}, {"3 (", "5 (", "8 ("}},
        {1, {"3 (", "5 (freezes the game)", "8 (", "11 (", "17 (", "24 ("}, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rows);
        auto rows = shipped;
        // With `rows` equal to the full size the range is empty and nothing is cut. The cast is
        // there because iterator arithmetic takes a signed distance.
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(k.rows), rows.end());
        const fs::path file = data_dir / "short.json";
        std::ofstream(file, std::ios::trunc) << rows.dump(2);
        // Has to be set before start_game, which builds the game from these options.
        options.catalogue_file = file.string();
        engine::clear_log();
        start_game();
        // Missing role rows are a warning and must not count as an error of the scene.
        ASSERT_TRUE(game_scene.errors.empty());
        std::vector<std::string> warnings;
        for (const auto& l : engine::log_lines())
            if (l.level == engine::LogLevel::warning) warnings.push_back(l.text);
        // A single warning has to name all the missing rows together. The cases that expect no
        // warning have both lists empty, so the reads of warnings[0] below are not reached for
        // them.
        ASSERT_EQ(warnings.size(), k.missing.empty() ? 0u : 1u) << ::testing::PrintToString(warnings);
        for (const std::string& m : k.missing)
            EXPECT_NE(warnings[0].find(m), std::string::npos) << m << " in " << warnings[0];
        // A row in the warning follows either ": " or ", ", so both are searched. The bare text "3
        // (" would also match the end of a longer number such as "13 (".
        for (const std::string& m : k.kept) EXPECT_EQ(warnings[0].find(": " + m), std::string::npos) << warnings[0];
        for (const std::string& m : k.kept) EXPECT_EQ(warnings[0].find(", " + m), std::string::npos) << warnings[0];
        // It flies, with only the rows there are.
        EXPECT_EQ(c->scale.size(), k.rows);
        launch_at({0, 5}, {60, 30});
        frames(600);
        EXPECT_GT(hero_object()->position().x, 100.0f);
        // Turned into an unsigned number, a negative index becomes huge and fails this check as
        // well.
        for (const pref* p : live()) EXPECT_LT(static_cast<std::size_t>(p->index), k.rows);
    }
}

TEST_F(ObstacleCatalogue, EditsByTheAuthoringOperationsAreSavedAndLoadAgainAsTheSameLists) {
    const fs::path file = data_dir / "edited.json";
    // The save further down writes to this copy, and the shipped file stays as the text to compare
    // with.
    fs::copy_file(kShipped, file);
    options.catalogue_file = file.string();
    start_game();
    // The set_ calls change the placed obstacle, `rewrite` puts its values back into row 5, and
    // `creat` adds the second obstacle as a new row. The file on disk changes at `catalogue_save`.
    pref& coins = place(5);
    ASSERT_TRUE(coins.object().call("set_giv_coin", 999));
    ASSERT_TRUE(coins.object().call("set_napr", 2));
    ASSERT_TRUE(coins.object().call("rewrite"));
    pref& copy = place(0);
    ASSERT_TRUE(copy.object().call("set_tip_place", 3));
    ASSERT_TRUE(copy.object().call("creat"));
    ASSERT_TRUE(c->object().call("catalogue_save"));

    // The saved file is read back into separate lists, so what is compared is what reached the
    // disk and not what the game still holds in memory.
    obstacle_records again;
    ASSERT_TRUE(load_text(read_file(file), again).empty());
    EXPECT_TRUE(catalogue_text(again) == catalogue_text(*c));
    EXPECT_EQ(again.giv_coin, c->giv_coin);
    EXPECT_EQ(again.sprt_prp, c->sprt_prp);
    EXPECT_EQ(again.tip_place, c->tip_place);

    // The diff: two lines of row 5 changed, a row added at the end (with a comma after the last
    // one), nothing else.
    const auto before = lines(read_file(kShipped));
    const auto after = lines(read_file(file));
    // The 29 extra lines are the one added row. Its insertion moves the closing bracket of the
    // list down, but no earlier line.
    ASSERT_EQ(after.size(), before.size() + 29);
    std::vector<std::string> changed;
    // Leaves out the last shipped line, the closing bracket, because the new row now stands at
    // that place. The remaining lines still match by index.
    for (std::size_t i = 0; i + 1 < before.size(); ++i)
        if (before[i] != after[i]) changed.push_back(after[i]);
    EXPECT_EQ(changed, (std::vector<std::string>{"    \"giv_coin\": 999,",
                                                 "    \"napr\": \"слева_снизу_вправо_вверх\",", "  },"}));
}

TEST_F(ObstacleCatalogue, AnInputScriptDrivesTheAuthoringOperationsHeadless) {
    const fs::path file = data_dir / "scripted.json";
    fs::copy_file(kShipped, file);
    const fs::path script = data_dir / "script.txt";
    // One call per frame, in an order that matters: the obstacle is placed before it is edited,
    // and the edit is put back into the row before the save at frame 7. The run lasts ten frames,
    // so the save is reached.
    std::ofstream(script) << "2 call obstacle_place 7\n3 call set_giv_coin 321\n4 call rewrite\n5 call show\n"
                             "6 call zero\n7 call catalogue_save\n";
    fs::create_directories(data_dir / "data");
    const std::string cmd = std::string(FLIGHT_BIN) + " --headless --frames 10 --data-dir " +
                            (data_dir / "data").string() + " --catalogue " + file.string() + " --input " +
                            script.string() + " 2>/dev/null >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto before = lines(read_file(kShipped));
    const auto after = lines(read_file(file));
    // An equal count shows that `rewrite` changed a row in place and added none.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    // Each comparison adds 0 or 1, so the sum is the number of lines that differ. It must be 1:
    // neither showing nor clearing the placed obstacle may alter anything else.
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    EXPECT_EQ(changed, 1);
    EXPECT_NE(read_file(file).find("\"giv_coin\": 321"), std::string::npos);
}

}  // namespace
