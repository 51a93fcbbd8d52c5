// A data file's numbers: one too large for the game's 32-bit floats (past a double's range, which
// the library throws as another exception, or past a float's, which would become infinity) is a
// problem naming where it stands, never a crash and never infinity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "engine/files/json_file.h"

namespace {

TEST(ParseJson, ANumberPastAFloatIsAProblemNamingWhereItStands) {
    const struct {
        const char* text;
        const char* problem;  // empty: read
    } cases[] = {
        {"1e999", "the number 1e999 at the top is too large"},
        {"[[1e400, 0]]", "the number 1e400 at /0/0 is too large"},
        {R"({"a": [1, {"b": 4e38}], "c": 2})", "the number 4e+38 at /a/1/b is too large"},
        {R"([{"x": 1}, {"x": 2, "y": [0, 0, -3.5e38]}])", "the number -3.5e+38 at /1/y/2 is too large"},
        {R"({"a": {"b": 1}, "c": [[], 1e400]})", "the number 1e400 at /c/1 is too large"},
        {"[4e38, 1e400]", "the number 4e+38 at /0 is too large"},  // the first one met
        // A float's largest, as its shortest text reads, and numbers a float holds as 0 or whole.
        {"[3.4028235e38, -3.4028235e38, 1e-400, 18446744073709551616]", ""},
        {"{\"a\": ", "not valid JSON"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        std::string problem;
        const auto doc = engine::parse_json(k.text, problem);
        EXPECT_EQ(doc.has_value(), *k.problem == 0);
        EXPECT_EQ(problem.substr(0, std::string(k.problem).size()), k.problem);
    }
    std::string problem;
    const auto largest = engine::parse_json("3.4028235e38", problem);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->get<float>(), std::numeric_limits<float>::max());
}

TEST(ReadJsonFile, ItsProblemNamesTheFile) {
    const auto path = std::filesystem::temp_directory_path() / ("json-file-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"gravity": 1e400})";
    std::string problem;
    EXPECT_FALSE(engine::read_json_file(path.string(), problem));
    EXPECT_EQ(problem, path.string() + ": the number 1e400 at /gravity is too large");
    std::filesystem::remove(path);
}

}  // namespace
