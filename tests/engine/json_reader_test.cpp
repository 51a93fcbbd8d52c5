// The checked reads every data file goes through: a value of the wrong type, out of its range or
// not finite is one line naming the place and the member, and leaves the value as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/files/json_reader.h"

namespace {

using json = nlohmann::json;
using engine::json_range;

TEST(JsonReader, EachValueIsCheckedForItsTypeRangeAndFiniteness) {
    const json row = {{"half", 0.5},        {"three", 3},
                      {"zero", 0},          {"negative", -1},
                      {"text", "0.3"},      {"flag", true},
                      {"parts", 2.5},       {"list", {1, 2}},
                      {"huge", 1e300},      {"int_end", 2147483648LL},
                      {"none", nullptr},    {"infinite", std::numeric_limits<double>::infinity()},
                      {"nan", std::nan("")}};
    const json_range fraction{0, 1}, positive{0, 10, true}, steps{1, 32, false, true};
    const json_range whole_int{0, std::numeric_limits<std::int32_t>::max(), false, true};
    const struct {
        const char* key;
        json_range range;
        double read;          // the value after the read (-7: left as it was)
        const char* problem;  // empty: none
    } cases[] = {
        {"half", fraction, 0.5, ""},
        {"zero", fraction, 0, ""},  // the low end is in
        {"zero", positive, -7, "at: \"zero\" must be a number more than 0 and at most 10, not 0"},
        {"three", fraction, -7, "at: \"three\" must be a number from 0 to 1, not 3"},
        {"negative", positive, -7, "at: \"negative\" must be a number more than 0 and at most 10, not -1"},
        {"three", steps, 3, ""},
        {"parts", steps, -7, "at: \"parts\" must be a whole number from 1 to 32, not 2.5"},
        {"half", positive, 0.5, ""},
        {"text", fraction, -7, "at: \"text\" must be a number from 0 to 1, not \"0.3\""},
        {"flag", fraction, -7, "at: \"flag\" must be a number from 0 to 1, not true"},
        {"list", fraction, -7, "at: \"list\" must be a number from 0 to 1, not [1,2]"},
        {"none", fraction, -7, "at: \"none\" must be a number from 0 to 1, not null"},
        {"huge", positive, -7, "at: \"huge\" must be a number more than 0 and at most 10, not 1e+300"},
        {"int_end", whole_int, -7, "at: \"int_end\" must be a whole number from 0 to 2147483647, not 2147483648"},
        {"infinite", json_range{0, 1e30}, -7, "at: \"infinite\" must be a number from 0 to 1e+30, not null"},
        {"nan", fraction, -7, "at: \"nan\" must be a number from 0 to 1, not null"},
        {"absent", fraction, -7, "at: \"absent\" is missing (a number from 0 to 1)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        std::vector<std::string> problems;
        engine::json_reader r("at: ", row, problems, "a test number");
        double value = -7;
        r.read(k.key, k.range, value);
        EXPECT_EQ(value, k.read);
        if (*k.problem) EXPECT_EQ(problems, std::vector<std::string>{k.problem});
        else EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(JsonReader, MembersNoOneReadsAreEachNamedAfterTheOthers) {
    const json row = json::parse(R"({"gravty": 9, "mass": "x", "lanchers": [], "launchers": [], "speed": 2})");
    std::vector<std::string> problems{"an earlier line"};
    engine::json_reader r("tuning.json: launchers[4]: ", row, problems, "a tuning number");
    float mass = 1, speed = 0;
    r.read("mass", json_range{0, 10, true}, mass);
    r.read("speed", json_range{0, 10, true}, speed);
    r.expect("launchers");
    r.nothing_else();
    EXPECT_EQ(mass, 1);
    EXPECT_EQ(speed, 2);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "an earlier line",
                  "tuning.json: launchers[4]: \"mass\" must be a number more than 0 and at most 10, not \"x\"",
                  "tuning.json: launchers[4]: \"gravty\" is not a tuning number",
                  "tuning.json: launchers[4]: \"lanchers\" is not a tuning number",
              }));
}

}  // namespace

namespace {

// Members a file may leave out keep their value; one of the wrong type keeps it too and is said.
TEST(JsonReader, MembersThatMayBeLeftOutAreReadOnlyWhenOfTheirType) {
    const json doc = json::parse(R"({"on": false, "name": "x", "done": ["a", "b"], "loud": 1, "ads": null,
                                     "hints": ["a", 3], "newer": 3})");
    std::vector<std::string> problems;
    engine::json_reader r("settings: ", doc, problems, "a setting");
    bool on = true, loud = true, absent = true;
    std::string name, ads = "desktop";
    std::vector<std::string> done, hints{"kept"};
    r.read_if_there("on", on);
    r.read_if_there("loud", loud);
    r.read_if_there("absent", absent);
    r.read_if_there("name", name);
    r.read_if_there("ads", ads);
    r.read_if_there("done", done);
    r.read_if_there("hints", hints);
    EXPECT_FALSE(on);
    EXPECT_TRUE(loud);
    EXPECT_TRUE(absent);
    EXPECT_EQ(name, "x");
    EXPECT_EQ(ads, "desktop");
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(hints, std::vector<std::string>{"kept"});
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "settings: \"loud\" must be true or false, not 1",
                            "settings: \"ads\" must be a text, not null",
                            "settings: \"hints\" must be a list of texts, not [\"a\",3]",
                        }));
}

}  // namespace
