// The game executable's command line, scripts and replays, run as a child process.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status = -1;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("flight-runner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    Result run(const std::string& args) {
        const std::string err_file = (dir / "stderr.txt").string();
        const std::string cmd = std::string(FLIGHT_BIN) + " " + args + " 2>" + err_file + " >/dev/null";
        const int raw = std::system(cmd.c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read(err_file);
        return r;
    }
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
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
    const char* cases[] = {"--nosuch", "--frames", "--frames ten", "--frames -3", "--seed x", "--screen 100",
                           "--screen 0x10", "--screen 12x", "--data-dir"};
    for (const char* args : cases) {
        const Result r = run(std::string("--headless ") + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
    EXPECT_EQ(run("--help").status, 0);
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
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const std::string out = (dir / name).string();
        const Result r = run(headless() + " --frames 400 --seed " + std::to_string(seed) + " --input " + script +
                             " --trace " + out);
        EXPECT_EQ(r.status, 0) << r.err;
        return read(out);
    };
    const std::string a = trace("a.jsonl", 11), b = trace("b.jsonl", 11);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 400);
    EXPECT_EQ(a, b);
}

TEST_F(RunnerTest, ARecordedRunReplaysToTheSameState) {
    const std::string script = write("play.txt", "5 call prc_canv\n30 call boom\n");
    const std::string rec = (dir / "rec.txt").string();
    const std::string s1 = (dir / "s1.json").string(), s2 = (dir / "s2.json").string();
    ASSERT_EQ(run(headless() + " --frames 200 --seed 3 --input " + script + " --record " + rec + " --state-out " + s1).status, 0);
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    ASSERT_EQ(run(headless() + " --frames 200 --seed 3 --input " + rec + " --state-out " + s2).status, 0);
    EXPECT_EQ(read(s1), read(s2));
    EXPECT_NE(read(rec).find("30 call boom"), std::string::npos);
}

TEST_F(RunnerTest, TheStateObjectDescribesTheScene) {
    const std::string out = (dir / "state.json").string();
    ASSERT_EQ(run(headless() + " --mute --frames 3 --screen 2400x1080 --state-out " + out).status, 0);
    const std::string s = read(out);
    for (const char* key : {"\"frame\": 3", "\"time_scale\"", "\"screen\"", "\"camera\"", "\"half_height\"", "\"objects\"",
                            "\"path\"", "\"log\"", "\"flags\"", "\"account\"", "\"labels\"", "\"visible\"",
                            "\"sound\"", "\"muted\": false", "\"playing\""})
        EXPECT_NE(s.find(key), std::string::npos) << key;
    EXPECT_NE(s.find("2400.0"), std::string::npos);
}
