// The tool as a designer runs it: the same seed writes the same report, however many workers play
// the careers; bad options are refused with one line and status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The status stays -1 when the tool did not exit by itself, which no expected exit code matches.
struct ToolRun {
    int status = -1;
    std::string err;
};

// The arguments go through the shell unquoted, so it splits them at spaces and a path containing
// one would break apart. Each run overwrites err_file.
ToolRun run_balance(const std::string& args, const fs::path& err_file) {
    const std::string cmd = std::string(BALANCE_BIN) + " " + args + " >/dev/null 2>" + err_file.string();
    const int s = std::system(cmd.c_str());
    std::ifstream in(err_file);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, text.str()};
}

// Every file of a report folder with its content, by path within the folder.
std::map<std::string, std::string> files_of(const fs::path& dir) {
    // Keys are relative to the folder and sorted, so two reports in different folders compare
    // equal exactly when their file names and contents match, whatever order the directory is
    // walked in.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            out[fs::relative(e.path(), dir).string()] = text.str();
        }
    return out;
}

class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders;
        // the removal below clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("balance-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Reports a and b differ only in the number of workers, so any difference between them comes from
// how the careers were shared out. Report c changes the seed, which shows that the seed really
// reaches the careers.
TEST_F(Tool, TheSameSeedWritesTheSameReportWithAnyNumberOfWorkers) {
    const std::string common = "--policy random --careers 3 --flights 8 --frame-cap 3600 --quiet";
    ASSERT_EQ(run_balance(common + " --seed 21 --jobs 1 --out " + (dir / "a").string(), dir / "err").status, 0);
    ASSERT_EQ(run_balance(common + " --seed 21 --jobs 3 --out " + (dir / "b").string(), dir / "err").status, 0);
    ASSERT_EQ(run_balance(common + " --seed 22 --jobs 3 --out " + (dir / "c").string(), dir / "err").status, 0);
    const auto a = files_of(dir / "a"), b = files_of(dir / "b"), c = files_of(dir / "c");
    for (const char* f : {"summary.md", "summary.csv", "careers/career_1.csv", "careers/career_3.csv",
                          "charts/distance.svg", "charts/coins_per_minute.svg", "charts/item_minutes.svg",
                          "charts/item_flights.svg", "charts/flight_seconds.svg", "charts/obstacle_rows.svg",
                          "charts/coins_by_starter.svg", "charts/coin_sources.svg"})
        EXPECT_TRUE(a.count(f)) << f;
    EXPECT_EQ(a, b);
    // Another seed plays other careers.
    EXPECT_NE(a.at("careers/career_1.csv"), c.at("careers/career_1.csv"));
}

std::string text_of(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of the launch table in a summary: its head and one line per starter.
std::vector<std::string> launch_lines(const std::string& summary) {
    std::vector<std::string> out;
    const std::size_t at = summary.find("| starter | price | seconds | metres | bounces | ground seconds |");
    if (at == std::string::npos) return out;
    std::stringstream in(summary.substr(at));
    // Reading stops at the first line that does not begin with a bar, so a table further down is
    // not taken in. A summary without this exact head gives an empty list.
    for (std::string line; std::getline(in, line) && line.rfind("|", 0) == 0;) out.push_back(line);
    return out;
}

TEST_F(Tool, EveryReportHasTheLaunchTableAndItsTargetsAndTheTableAloneIsQuick) {
    ASSERT_EQ(run_balance("--launch-table-only --quiet --out " + (dir / "only").string(), dir / "err").status, 0);
    EXPECT_EQ(files_of(dir / "only").size(), 1u) << "summary.md alone";
    const std::string only = text_of(dir / "only" / "summary.md");
    const auto table = launch_lines(only);
    // The size is asserted, not just expected, because the loop below indexes rows 2 to 7: starter
    // 3, for example, is table[5] and must begin with "| 3 | ".
    ASSERT_EQ(table.size(), 2u + 6u) << only;  // head, rule, starters 0 to 5
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(table[2u + static_cast<std::size_t>(s)].rfind("| " + std::to_string(s) + " | ", 0), 0u);
    EXPECT_NE(only.find("| launch table: starter 0, median bounces | >= 3 |"), std::string::npos) << only;

    // Neither run passes a seed, so both use the tool's default. The launch table must therefore
    // come out the same beside a played career as it does alone.
    ASSERT_EQ(
        run_balance("--policy plain --careers 1 --flights 2 --quiet --out " + (dir / "plain").string(), dir / "err")
            .status,
        0);
    const std::string plain = text_of(dir / "plain" / "summary.md");
    EXPECT_EQ(launch_lines(plain), table) << "the same seed, the same launches";
    EXPECT_NE(plain.find("| first purchase (flight) | <= 5 |"), std::string::npos) << plain;
    EXPECT_NE(plain.find("| launch table: starter 0, median bounces | >= 3 |"), std::string::npos) << plain;
}

TEST_F(Tool, BadOptionsAreRefusedWithOneLineAndStatusTwo) {
    for (const char* args : {"--policy lazy", "--careers 0", "--careers x", "--flights", "--seed -1", "--jobs 0",
                             "--frame-cap 1.5", "--out", "--colour", "--assets /nowhere"}) {
        SCOPED_TRACE(args);
        const ToolRun r = run_balance(args, dir / "err");
        EXPECT_EQ(r.status, 2);
        // This must stop the test on empty text: size() - 1 would wrap round to npos, which is
        // also what find returns, and the next check would pass.
        ASSERT_FALSE(r.err.empty());
        // The first newline must be the last character, which allows exactly one line: "balance:
        // x" and its newline make 11 characters, with the newline at index 10.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(r.err.rfind("balance: ", 0), 0u) << r.err;
    }
    EXPECT_EQ(run_balance("--help", dir / "err").status, 0);
}

}  // namespace
