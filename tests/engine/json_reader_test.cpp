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

// One table row of reads of a number: the member, its range, the value after the read (-7: left
// as it was) and the problem said (empty: none).
template <class Number>
struct number_case {
    // Also names the case in a failure's trace, so rows that share a key are told apart by the
    // problem.
    const char* key;
    json_range range;
    Number read;
    // The whole line, with the "at: " that check_reads gives its reader.
    const char* problem;
};

// Each case read from `row` by `read(reader, case, value)` into a value that starts at -7.
template <class Number, std::size_t N, class Read>
void check_reads(const json& row, const number_case<Number> (&cases)[N], Read read) {
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        // Fresh for each case, so that a line said for one row cannot pass or fail the next.
        std::vector<std::string> problems;
        engine::json_reader r("at: ", row, problems, "a test number");
        // No row holds -7, so finding it afterwards proves that the read did not write.
        Number value = -7;
        read(r, k, value);
        EXPECT_EQ(value, k.read);
        // Compares the whole list: a second line about the same member would fail too.
        if (*k.problem) EXPECT_EQ(problems, std::vector<std::string>{k.problem});
        else EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(JsonReader, EachValueIsCheckedForItsTypeRangeAndFiniteness) {
    // JSON text cannot spell infinity or NaN, so the row is built in code to hold them. The
    // library writes both out as null, which is why their problems end in "not null".
    const json row = {{"half", 0.5},        {"three", 3},
                      {"zero", 0},          {"negative", -1},
                      {"text", "0.3"},      {"flag", true},
                      {"parts", 2.5},       {"list", {1, 2}},
                      {"huge", 1e300},      {"int_end", 2147483648LL},
                      {"none", nullptr},    {"infinite", std::numeric_limits<double>::infinity()},
                      {"nan", std::nan("")}};
    // After the two ends come two flags: the low end is left out, and the number must be whole. So
    // `positive` refuses 0 where `fraction` takes it, and `steps` refuses 2.5; the wording of the
    // problem follows the flags.
    const json_range fraction{0, 1}, positive{0, 10, true}, steps{1, 32, false, true};
    // int_end is 2147483648, one past this range, and must be refused before it could wrap round
    // in a 32-bit int.
    const json_range whole_int{0, std::numeric_limits<std::int32_t>::max(), false, true};
    const number_case<double> cases[] = {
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
    // read is for members that must be there, so "absent" gives a problem; read_if_there would
    // pass over it.
    check_reads(row, cases, [](engine::json_reader& r, const auto& k, double& v) { r.read(k.key, k.range, v); });
}

TEST(JsonReader, MembersNoOneReadsAreEachNamedAfterTheOthers) {
    const json row = json::parse(R"({"gravty": 9, "mass": "x", "lanchers": [], "launchers": [], "speed": 2})");
    // Already filled, to show that a reader adds to the list and does not clear it.
    std::vector<std::string> problems{"an earlier line"};
    engine::json_reader r("tuning.json: launchers[4]: ", row, problems, "a tuning number");
    float mass = 1, speed = 0;
    // The text "x" is refused, yet the member counts as asked for, so nothing_else does not name
    // it a second time.
    r.read("mass", json_range{0, 10, true}, mass);
    r.read("speed", json_range{0, 10, true}, speed);
    // Marks a member as known without reading it, for one that is handled elsewhere. Without this,
    // "launchers" would be named beside its misspelling.
    r.expect("launchers");
    // Has to come after the reads and expects: it names whatever none of them asked for up to
    // then.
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
    // "newer" is not read and yet not complained of, since this test never calls nothing_else.
    const json doc = json::parse(R"({"on": false, "name": "x", "done": ["a", "b"], "loud": 1, "ads": null,
                                     "hints": ["a", 3], "newer": 3})");
    std::vector<std::string> problems;
    engine::json_reader r("settings: ", doc, problems, "a setting");
    bool on = true, loud = true, absent = true;
    // A null is not the same as a member left out: "ads" keeps "desktop", but the null is said as
    // a wrong type.
    std::string name, ads = "desktop";
    // The list starts filled because ["a", 3] is good up to its second element: it must be refused
    // whole, leaving "kept" and not a lone "a".
    std::vector<std::string> done, hints{"kept"};
    r.read_if_there("on", on);
    // The number 1 does not pass for true.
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

namespace {

// A float is compared as the float it is kept as; a member that may be left out keeps its value
// when absent, and is checked as any other when there.
TEST(JsonReader, FloatsAreComparedAsFloatsAndOptionalNumbersOnlyWhenThere) {
    // Near 4 floats lie about 4.8e-7 apart, so 4.0000001 rounds to 4. The smallest float above 0
    // is about 1.4e-45, so 1e-46 rounds to 0 and fails a range that leaves 0 out.
    const json row = json::parse(R"({"gain": 4.0000001, "duty": 0.01, "tiny": 1e-46, "big": 1e39, "text": "x",
                                     "steps": 3, "half": 2.5})");
    // "duty" sits on its low end: 0.01 as a float is slightly less than 0.01 as a double, so the
    // end must be rounded to a float as well or the row would be refused. "absent" expects no
    // problem, unlike in the test of read.
    const number_case<float> cases[] = {
        {"gain", json_range{0, 4}, 4, ""},  // 4.0000001 is 4 as a float
        {"duty", json_range{0.01, 0.99}, 0.01f, ""},
        {"tiny", json_range{0, 1, true}, -7, "at: \"tiny\" must be a number more than 0 and at most 1, not 1e-46"},
        {"big", engine::any_float, -7,
         "at: \"big\" must be a number from -3.4028234663852886e+38 to 3.4028234663852886e+38, not 1e+39"},
        {"text", json_range{0, 1}, -7, "at: \"text\" must be a number from 0 to 1, not \"x\""},
        {"steps", json_range{1, 16, false, true}, 3, ""},
        {"half", json_range{1, 16, false, true}, -7, "at: \"half\" must be a whole number from 1 to 16, not 2.5"},
        {"absent", json_range{0, 1}, -7, ""},
    };
    check_reads(row, cases,
                [](engine::json_reader& r, const auto& k, float& v) { r.read_if_there(k.key, k.range, v); });
    // Read as a double, the same 4.0000001 is past 4.
    std::vector<std::string> problems;
    // This reader's list is apart from those in check_reads, which end with each case.
    engine::json_reader r("at: ", row, problems, "a test number");
    double gain = -7;
    r.read("gain", json_range{0, 4}, gain);
    EXPECT_EQ(gain, -7);
    EXPECT_EQ(problems, std::vector<std::string>{"at: \"gain\" must be a number from 0 to 4, not 4.0000001"});
}

TEST(JsonReader, AnEnumerationIsReadByItsValuesNames) {
    enum class wave { sine, square };
    const json doc = json::parse(R"({"wave": "square", "buzz": "buzz", "one": 1})");
    std::vector<std::string> problems;
    engine::json_reader r("sounds.json: ", doc, problems, "a member");
    // Each variable starts at a value its read would not give by accident: b, c and d hold square,
    // so falling back to the first name, sine, would show.
    wave a = wave::sine, b = wave::square, c = wave::square, d = wave::square;
    // The pairs give each name its value, and their order is the order in which a problem lists
    // the names.
    r.read_if_there("wave", {{"sine", wave::sine}, {"square", wave::square}}, a);
    r.read_if_there("buzz", {{"sine", wave::sine}, {"square", wave::square}}, b);
    r.read_if_there("one", {{"sine", wave::sine}, {"square", wave::square}}, c);
    r.read_if_there("absent", {{"sine", wave::sine}, {"square", wave::square}}, d);
    EXPECT_EQ(a, wave::square);
    EXPECT_EQ(b, wave::square);
    EXPECT_EQ(c, wave::square);
    EXPECT_EQ(d, wave::square);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "sounds.json: \"buzz\" must be one of sine, square, not \"buzz\"",
                            "sounds.json: \"one\" must be one of sine, square, not 1",
                        }));
}

// Objects, lists of objects and named entries are each read by a reader of their own, whose lines
// go on from the place of the object around them; members no one reads may go to a list apart.
TEST(JsonReader, ObjectsListsAndNamedEntriesAreReadByReadersOfTheirOwn) {
    const json doc = json::parse(R"({
      "layers": [{"freq": 5, "fq": 1}, 3, {"freq": "x"}],
      "envelope": {"attack": 9},
      "empty": [], "not_a_list": {},
      "sounds": {"a": {"gain": 1}, "b": 2},
      "extra": true
    })");
    std::vector<std::string> problems, unread;
    engine::json_reader r("f: ", doc, problems, "a member of the file");
    // Set before any nested read: the readers made for layers and entries send their unknown
    // members to the same list, and they do so while rows and entries run.
    r.say_unknown_to(unread);
    std::vector<float> freqs;
    std::vector<std::size_t> rows;
    // The 1 is the least number of objects. The function runs only for elements that are objects
    // but gets the index in the file, so after the 3 at index 1 it is called with 2.
    r.rows("layers", 1, "a member of a layer", [&](engine::json_reader& layer, std::size_t i) {
        rows.push_back(i);
        // emplace_back returns the new element, so the read writes straight into the list. For the
        // third layer "x" is refused and the -7 stays. Nobody reads "fq", and it is named without
        // the function calling nothing_else.
        layer.read("freq", json_range{0, 10}, freqs.emplace_back(-7));
    });
    // The 9 is out of range, and the problem carries the path "f: envelope: " though the function
    // only names "attack".
    r.object_if_there("envelope", "a member of an envelope", [](engine::json_reader& e) {
        float attack = 0;
        e.read("attack", json_range{0, 1}, attack);
    });
    // An object that may be left out is passed over without a line, and its function must not run.
    r.object_if_there("no_envelope", "a member of an envelope", [](engine::json_reader&) { ADD_FAILURE(); });
    // An empty list falls short of the 1 asked for, so this is a problem although there is no
    // element to blame.
    r.rows("empty", 1, "a member", [](engine::json_reader&, std::size_t) { ADD_FAILURE(); });
    r.rows("not_a_list", 0, "a member", [](engine::json_reader&, std::size_t) { ADD_FAILURE(); });
    // With a least number of 0 the list may be missing altogether; with 2, as in the next call,
    // its absence is a problem.
    r.rows("absent", 0, "a member", [](engine::json_reader&, std::size_t) { ADD_FAILURE(); });
    r.rows("needed", 2, "a member", [](engine::json_reader&, std::size_t) { ADD_FAILURE(); });
    std::vector<std::string> names;
    // "sound" is the word put before an entry's name in a problem, as in sound "b". An entry that
    // is no object is said and skipped, so only "a" reaches the function.
    r.entries("sounds", "sound", "a member of a sound", [&](engine::json_reader& s, const std::string& name) {
        names.push_back(name);
        // Keeps "gain" from being named as unknown when the entry is done.
        s.expect("gain");
    });
    // Called twice on purpose: "extra" may be named only once.
    r.nothing_else();
    r.nothing_else();
    EXPECT_EQ(rows, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(freqs, (std::vector<float>{5, -7}));
    EXPECT_EQ(names, std::vector<std::string>{"a"});
    // Problems stand in the order of the calls above, nested ones included, not in the order of
    // the file's members.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "f: layers[1] must be an object, not 3",
                            "f: layers[2]: \"freq\" must be a number from 0 to 10, not \"x\"",
                            "f: envelope: \"attack\" must be a number from 0 to 1, not 9",
                            "f: \"empty\" must be a list of at least one object, not []",
                            "f: \"not_a_list\" must be a list of objects, not {}",
                            "f: \"needed\" is missing (a list of at least 2 objects)",
                            "f: sound \"b\" must be an object, not 2",
                        }));
    // The layer's line comes first because its reader finished during rows, long before
    // nothing_else looked at the outer object.
    EXPECT_EQ(unread, (std::vector<std::string>{
                          "f: layers[0]: \"fq\" is not a member of a layer",
                          "f: \"extra\" is not a member of the file",
                      }));

    // A file whose every member is an entry: a controller of animations.
    const json controllers = json::parse(R"({"blink": {"idle": {}}, "x": 5})");
    std::vector<std::string> said;
    // No say_unknown_to here, so lines about unknown members go in with the problems.
    engine::json_reader top("a.json: ", controllers, said, "a controller");
    names.clear();
    // Without a key, the members of the document itself are the entries. The function reads
    // nothing from "blink", so its "idle" is named as unknown.
    top.entries("controller", "a clip", [&](engine::json_reader&, const std::string& name) { names.push_back(name); });
    // Adds no line: entries has already taken every member, even "x", which it refused.
    top.nothing_else();
    EXPECT_EQ(names, std::vector<std::string>{"blink"});
    EXPECT_EQ(said, (std::vector<std::string>{
                        "a.json: controller \"blink\": \"idle\" is not a clip",
                        "a.json: controller \"x\" must be an object, not 5",
                    }));
}

}  // namespace
