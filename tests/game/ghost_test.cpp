// The best flight on screen: the ghost of the record flight kept in ghost.json and flown again
// in the next flights, the record flag, and a ghost file that is damaged, foreign or too long.
#include <csignal>
#include <fstream>
#include <limits>
#include <random>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include "game_fixture.h"
#include "game/ghost/best_flight.h"
#include "game/ghost/ghost_file.h"
#include "game/ghost/ghost_state.h"
#include "test_helpers.h"

namespace {

ghost_track line_track(std::size_t n, float step, int every = 2) {
    ghost_track t;
    t.every = every;
    for (std::size_t i = 0; i < n; ++i)
        t.points.push_back({static_cast<float>(i) * step, 100000.25f + static_cast<float>(i % 7)});
    return t;
}

class Ghost : public GameFixture {
protected:
    best_flight& view() { return *scene->each<best_flight>().front(); }
    nlohmann::ordered_json state() { return describe_ghost(*c); }
    std::filesystem::path ghost_file() const { return data_dir / "ghost.json"; }
    // A flight through an empty sky from a push, to its game-over panel, with its saves on the disk.
    void fly(engine::Vec2 push) {
        launch_at({0, 2}, push);
        run_until([&] { return c->game_over_canv->active_self(); }, 20000);
        ASSERT_TRUE(c->game_over_canv->active_self());
        frames(1);
        c->finish_saves();
    }
};

}  // namespace

TEST_F(Ghost, ARecordFlightIsKeptAndTheNextFlightsFlyItPointForPoint) {
    start_game(1);
    sky_without_obstacles();
    EXPECT_FALSE(std::filesystem::exists(ghost_file()));
    EXPECT_EQ(state()["record_flag"], nullptr) << "no record yet, no flag";
    fly({60, 40});
    const std::int64_t record = c->account->record;
    ASSERT_GT(record, 0);
    ASSERT_TRUE(std::filesystem::exists(ghost_file())) << "written by the save's thread";
    std::string error;
    const auto kept = ghost_from_text(read_file(ghost_file()), error);
    ASSERT_TRUE(kept) << error;
    ASSERT_GT(kept->points.size(), 20u);
    EXPECT_EQ(state()["points"], kept->points.size());
    EXPECT_EQ(state()["record_flag"][0], static_cast<float>(record) * 2 - 3) << "where the record flight came to rest";
    const std::string bytes = read_file(ghost_file());

    // The app starts again: the ghost flies from the launch, frame for frame along the file's points.
    start_game(1);
    sky_without_obstacles();
    EXPECT_EQ(state()["points"], kept->points.size());
    EXPECT_FALSE(state()["shown"]) << "not before the launch";
    launch_at({0, 2}, {20, 10});
    int compared = 0, last_clock = 0;
    while (!c->rebut_bool && compared < 100000) {
        frames(1);
        if (!c->ghost_flying) continue;
        ASSERT_TRUE(state()["shown"]);
        const int clock = last_clock = c->ghost_clock;
        const engine::Vec2 at = view().ghost->position().xy();
        if (clock % kept->every == 0 && static_cast<std::size_t>(clock / kept->every) < kept->points.size()) {
            const engine::Vec2 point = kept->points[static_cast<std::size_t>(clock / kept->every)];
            ASSERT_FLOAT_EQ(at.x, point.x) << "frame " << clock;
            ASSERT_FLOAT_EQ(at.y, point.y) << "frame " << clock;
            ++compared;
        }
    }
    // This flight is the shorter: every point of the ghost up to its rest, in order.
    EXPECT_GT(compared, 20);
    EXPECT_EQ(compared, last_clock / kept->every + 1) << "from the launch's point on";
    EXPECT_LE(c->account->record, record);
    run_until([&] { return c->game_over_canv->active_self(); }, 400);
    frames(1);
    c->finish_saves();
    EXPECT_EQ(read_file(ghost_file()), bytes) << "a flight short of the record leaves the ghost alone";

    // The settings' switch hides it.
    c->rebut_canv();
    c->prefs.ghost = false;
    launch_at({0, 2}, {20, 10});
    frames(5);
    EXPECT_TRUE(c->ghost_flying);
    EXPECT_FALSE(state()["shown"]);
    EXPECT_FALSE(view().ghost->active());
}

TEST_F(Ghost, ABadGhostFileIsMovedAsideAndTheGamePlaysOnWithoutOne) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"ghost\": \"flight\", \"points\": [[1, 2"},
        {"another game's", R"({"ghost": "race", "version": 1, "every": 2, "points": [[1, 2]]})"},
        {"another version", R"({"ghost": "flight", "version": 7, "every": 2, "points": [[1, 2]]})"},
        {"no points", R"({"ghost": "flight", "version": 1, "every": 2, "points": []})"},
        {"a point of words", R"({"ghost": "flight", "version": 1, "every": 2, "points": [[1, "up"]]})"},
        {"no step", R"({"ghost": "flight", "version": 1, "every": 0, "points": [[1, 2]]})"},
        {"too long", std::string(kLongestGhostFile + 1, ' ')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(data_dir);
        std::filesystem::create_directories(data_dir);
        std::ofstream(ghost_file()) << k.text;
        engine::clear_log();
        start_game(1);
        EXPECT_FALSE(c->best_ghost);
        EXPECT_EQ(state()["points"], 0);
        EXPECT_EQ(read_file(data_dir / "ghost.json.bad"), k.text) << "kept as it was";
        bool said = false;
        for (const auto& line : engine::log_lines())
            said = said || line.text.find("ghost: " + ghost_file().string()) == 0;
        EXPECT_TRUE(said);
        // The next record writes a good ghost in its place.
        sky_without_obstacles();
        fly({40, 20});
        std::string error;
        EXPECT_TRUE(ghost_from_text(read_file(ghost_file()), error)) << error;
    }
}

// A member this game does not write is said and the ghost still flies; the line of a damaged
// ghost names each of its problems, not only the first.
TEST_F(Ghost, AMemberNoGhostHasIsSaidAndADamagedGhostNamesEachProblem) {
    auto said = [](const std::string& text) {
        for (const auto& line : engine::log_lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    };
    std::filesystem::remove_all(data_dir);
    std::filesystem::create_directories(data_dir);
    std::ofstream(ghost_file()) << R"({"ghost": "flight", "version": 1, "every": 2, "colour": "red",
                                      "points": [[1, 2], [3, 4]]})";
    engine::clear_log();
    start_game(1);
    EXPECT_TRUE(c->best_ghost);
    EXPECT_EQ(state()["points"], 2);
    EXPECT_TRUE(said("ghost: " + ghost_file().string() + ": \"colour\" is not a member of a ghost, left unread"));
    EXPECT_FALSE(std::filesystem::exists(data_dir / "ghost.json.bad"));

    std::ofstream(ghost_file()) << R"({"ghost": "flight", "version": 1, "every": 0,
                                      "points": [[1, 2], [3, "up"], [5], [6, 7]]})";
    engine::clear_log();
    start_game(1);
    EXPECT_FALSE(c->best_ghost);
    EXPECT_TRUE(said("ghost: " + ghost_file().string() +
                     " is damaged: \"every\" must be a whole number from 1 to 1048576, not 0; point 1 must be two "
                     "numbers, not [3,\"up\"] (and 1 more points); moved aside"));
}

// Killed at any moment while it writes ghosts, a writer leaves the old ghost or the new one.
TEST(GhostFile, AKilledWriterNeverLeavesABrokenGhost) {
    const auto dir = std::filesystem::temp_directory_path() / ("ghost-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const ghost_track small = line_track(50, 1), big = line_track(9000, 3);
    std::mt19937 random(7);
    for (int round = 0; round < 15; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) write_ghost(dir.string(), i % 2 ? big : small);
        }
        ::usleep(2000 + random() % 20000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto path = dir / "ghost.json";
        if (!std::filesystem::exists(path)) continue;
        std::string error;
        const auto read = ghost_from_text(read_file(path), error);
        ASSERT_TRUE(read) << "round " << round << ": " << error;
        EXPECT_TRUE(read->points.size() == small.points.size() || read->points.size() == big.points.size());
    }
    std::filesystem::remove_all(dir);
}

// JSON has no infinity (it would come back as null, a damaged ghost): a track with a point that
// is no finite number is refused, and the ghost on the disk stays as it was.
TEST(GhostFile, ATrackWithAPointThatIsNoFiniteNumberIsNotWritten) {
    const auto dir = std::filesystem::temp_directory_path() / ("ghost-finite-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    write_ghost(dir.string(), line_track(50, 1));
    const std::string kept = read_file(dir / "ghost.json");
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        ghost_track track = line_track(50, 1);
        track.points[7].y = bad;
        EXPECT_THROW(write_ghost(dir.string(), track), std::system_error);
        EXPECT_EQ(read_file(dir / "ghost.json"), kept);
    }
    std::filesystem::remove_all(dir);
}

// A long flight keeps every other point (and again, as long as it takes) to fit 256 KB; the
// halved track still flies through the same places.
TEST(GhostFile, ALongFlightFitsByKeepingFewerPoints) {
    const ghost_track flight = line_track(40000, 2.5f);
    const std::string text = ghost_to_text(flight);
    EXPECT_LE(text.size(), kLongestGhostFile);
    std::string error;
    const auto kept = ghost_from_text(text, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_GT(kept->every, flight.every);
    EXPECT_GE(kept->points.size() * static_cast<std::size_t>(kept->every), flight.points.size() * 2 - kept->every);
    for (int frame : {0, 4000, 30000, 79000}) {
        EXPECT_NEAR(kept->at(frame).x, flight.at(frame).x, 1.0) << frame;
    }
    // A short one is written whole.
    const ghost_track short_flight = line_track(300, 1);
    EXPECT_EQ(ghost_from_text(ghost_to_text(short_flight), error)->points.size(), 300u);
}
