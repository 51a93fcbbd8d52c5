/*
 * Pins down the default account's catalogue, the JSON an account is written as, and what
 * account_from_json does with JSON that is not as it should be. A member of the wrong type makes
 * it throw account_format_error, a member no account has is logged and left unread, and a missing
 * or unusable value is repaired and logged. Most JSON tests start from the default account's own
 * JSON, change a few members and compare the account read back with the one expected. The log is
 * shared by the process, so it is cleared just before a read whose lines are checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account_print.h"
#include "engine/base/log.h"
#include "game/core/account.h"
#include "game/save/account_json.h"

namespace {

using acc = ff_records::acc;
using all_so = ff_records::all_so;
using ordered_json = nlohmann::ordered_json;
using enum ff_records::equiping;
using enum ff_records::tip_item;

// Every field of an entry, so a table row names exactly what the catalogue shows and
// leaves the rest at zero.
struct row {
    // The tables name these fields in designated initialisers, which C++ accepts only in the order
    // of declaration, so reordering the fields here breaks the rows.
    std::int32_t id = 0;
    float power = 0;
    bool pricel = false;
    engine::Vec3 in_pers{};
    std::int64_t price = 0;
    ff_records::equiping eqp = not_;
    float rot = 0;
    float pow = 0;
    std::int32_t max_pul = 0;
    ff_records::tip_item tip = персонажи;
};

// A row has no vec or to_pul, so these stay as a new all_so has them.
all_so entry_of(const row& r) {
    all_so e;
    e.id = r.id;
    e.power = r.power;
    e.pricel = r.pricel;
    e.in_pers = r.in_pers;
    e.price = r.price;
    e.eqp = r.eqp;
    e.rot = r.rot;
    e.pow = r.pow;
    e.max_pul = r.max_pul;
    e.tip_Item = r.tip;
    return e;
}

void expect_list(const std::vector<all_so>& list, const std::vector<row>& rows) {
    // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only this
    // function, so the test goes on to its other lists.
    ASSERT_EQ(list.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        // An entry's id must equal its position in the list. Checking it against the index as well
        // catches a wrong id that the row repeats.
        EXPECT_EQ(list[i].id, static_cast<std::int32_t>(i));
        EXPECT_EQ(list[i], entry_of(rows[i]));
    }
}

TEST(DefaultAccount, MatchesTheCatalogue) {
    const acc a = ff_records::default_account();
    EXPECT_EQ(a.coin, 0);
    EXPECT_EQ(a.diamond, 0);
    EXPECT_EQ(a.record, 0);
    EXPECT_EQ(a.rekl, 0);
    {
        // Each list has its own block, so that its trace ends before the next list is compared.
        SCOPED_TRACE("all_stuf");
        // Every entry here is equipped at once, while in the other three lists only entry 0 is.
        // The rule of one equipped entry, tested further down, must therefore leave this list
        // alone.
        expect_list(a.all_stuf, {
                                    {.id = 0, .price = 100000, .eqp = eqip, .max_pul = 2, .tip = стафы},
                                    {.id = 1, .price = 200000, .eqp = eqip, .tip = стафы},
                                    {.id = 2, .price = 500, .eqp = eqip, .tip = стафы},
                                    {.id = 3, .price = 5000000, .eqp = eqip, .tip = стафы},
                                    {.id = 4, .price = 200, .eqp = eqip, .tip = стафы},
                                    {.id = 5, .price = 500, .eqp = eqip, .tip = стафы},
                                });
    }
    {
        SCOPED_TRACE("all_weap");
        expect_list(a.all_weap, {
                                    {.id = 0, .price = 0, .eqp = eqip, .pow = 8, .max_pul = 6, .tip = пушки},
                                    {.id = 1, .price = 10000, .eqp = not_, .pow = 14, .max_pul = 6, .tip = пушки},
                                    {.id = 2, .price = 50000, .eqp = not_, .pow = 40, .max_pul = 10, .tip = пушки},
                                    {.id = 3, .price = 500000, .eqp = not_, .pow = 60, .max_pul = 16, .tip = пушки},
                                    {.id = 4, .price = 10000000, .eqp = not_, .pow = 150, .max_pul = 6, .tip = пушки},
                                });
    }
    {
        SCOPED_TRACE("all_canon");
        // Starters have their strength in power and leave pow at zero; the guns above do it the
        // other way round.
        expect_list(
            a.all_canon,
            {
                {.id = 0, .power = 12, .in_pers = {1, 1, 1}, .price = 0, .eqp = eqip, .rot = 0, .tip = стартеры},
                {.id = 1, .power = 30, .price = 100000, .eqp = not_, .rot = -3, .tip = стартеры},
                {.id = 2, .power = 70, .pricel = true, .price = 5000000, .eqp = not_, .rot = -2, .tip = стартеры},
                {.id = 3, .power = 150, .pricel = true, .price = 10000000, .eqp = not_, .rot = -3, .tip = стартеры},
                {.id = 4, .power = 400, .price = 50000000, .eqp = not_, .rot = -3, .tip = стартеры},
                {.id = 5, .power = 500, .price = 10000000, .eqp = not_, .rot = -3, .tip = стартеры},
            });
    }
    {
        SCOPED_TRACE("all_pers");
        expect_list(a.all_pers, {
                                    {.id = 0, .price = 0, .eqp = eqip, .tip = персонажи},
                                    {.id = 1, .price = 100, .eqp = not_, .tip = персонажи},
                                    {.id = 2, .price = 100, .eqp = not_, .tip = персонажи},
                                });
    }
}

TEST(AccountJson, WritesMembersInDeclarationOrderIndentedByFour) {
    // ordered_json keeps members in the order they were added; the library's plain json type would
    // sort them by name and lose the order checked here.
    const ordered_json j = account_to_json(ff_records::default_account());
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"coin", "diamond", "all_stuf", "all_weap", "all_canon", "all_pers",
                                              "record", "rekl"}));

    const std::string text = j.dump(4);
    // Enumerators are written as numbers, so eqip appears as 2 and стафы as 3. Floats keep a
    // decimal point (0.0) where whole numbers have none.
    const std::string start = R"({
    "coin": 0,
    "diamond": 0,
    "all_stuf": [
        {
            "id": 0,
            "power": 0.0,
            "pricel": false,
            "in_pers": {
                "x": 0.0,
                "y": 0.0,
                "z": 0.0
            },
            "price": 100000,
            "eqp": 2,
            "rot": 0.0,
            "vec": {
                "x": 0.0,
                "y": 0.0,
                "z": 0.0
            },
            "pow": 0.0,
            "max_pul": 2,
            "to_pul": 0,
            "tip_Item": 3
        },
)";
    const std::string end = R"(
    ],
    "record": 0,
    "rekl": 0
})";
    EXPECT_EQ(text.substr(0, start.size()), start);
    // Needed before the next line: with a shorter text the subtraction would wrap round to a huge
    // position and substr would throw. The start needs no such check, since substr cuts its length
    // to what is there.
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(AccountJson, RejectsMembersOfTheWrongType) {
    struct bad_case {
        const char* json;
        const char* member;  // named in the error
    };
    // The whole document is refused in these cases, not repaired. For coin that includes
    // 9223372036854775808, one past the end of an int64, and for eqp and tip_Item a whole number
    // that is none of their values.
    const bad_case cases[] = {
        {R"([1, 2])", "(document)"},
        {R"({"coin": "many"})", "coin"},
        {R"({"coin": 1.5})", "coin"},
        {R"({"coin": 9223372036854775808})", "coin"},
        {R"({"all_stuf": [{"to_pul": 2147483648}]})", "all_stuf[0].to_pul"},  // no charges are too many
        {R"({"record": true})", "record"},
        {R"({"all_weap": {}})", "all_weap"},
        {R"({"all_weap": [5]})", "all_weap[0]"},
        {R"({"all_weap": [{}, {"pow": true}]})", "all_weap[1].pow"},
        {R"({"all_canon": [{"pricel": 1}]})", "all_canon[0].pricel"},
        {R"({"all_canon": [{"vec": [0, 1, 0]}]})", "all_canon[0].vec"},
        {R"({"all_canon": [{"in_pers": {"x": "1"}}]})", "all_canon[0].in_pers.x"},
        {R"({"all_pers": [{"eqp": 3}]})", "all_pers[0].eqp"},
        {R"({"all_stuf": [{"tip_Item": -1}]})", "all_stuf[0].tip_Item"},
    };
    engine::set_log_quiet(true);
    const acc defaults = ff_records::default_account();
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.json);
        // Parsing is inside the try too, but its errors are of another type, so a mistake in a
        // row's JSON is not taken for the expected refusal.
        try {
            account_from_json(ordered_json::parse(c.json), defaults);
            ADD_FAILURE() << "accepted";
        } catch (const account_format_error& e) {
            // The spaces on both sides make the whole name match: a message about
            // all_canon[0].vec.x does not pass for one about all_canon[0].vec.
            EXPECT_NE(std::string(e.what()).find(std::string(" ") + c.member + " "), std::string::npos) << e.what();
        }
    }
}

// A member no account has (a newer game's, or a name spelled wrong) is named in the log and the
// rest of the account loads; a document with several members of the wrong type names each one.
TEST(AccountJson, AMemberNoAccountHasIsNamedAndEachWrongMemberIsSaid) {
    engine::set_log_quiet(true);
    const acc defaults = ff_records::default_account();
    ordered_json j = account_to_json(defaults);
    // One unknown member at each depth: in the document, in a list entry and in a vector inside an
    // entry.
    j["coins"] = 5;
    j["all_weap"][1]["colour"] = "red";
    j["all_canon"][0]["vec"]["w"] = 1;
    engine::clear_log();
    // Unknown members change nothing in the account, so what is read equals the defaults.
    EXPECT_EQ(account_from_json(j, defaults), defaults);
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::log_lines()) lines.push_back(line.text);
    // The order is part of the check: the document's own unknown member comes last, after those
    // found inside its lists.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "account: all_weap[1].\"colour\" is not a member of an account, left unread",
                         "account: all_canon[0].vec.\"w\" is not a member of an account, left unread",
                         "account: \"coins\" is not a member of an account, left unread",
                     }));

    // Starts again from clean JSON, so that only the three wrong types below are in it.
    j = account_to_json(defaults);
    j["coin"] = "many";
    j["all_canon"][2]["pow"] = "x";
    j["all_pers"][1]["vec"]["z"] = true;
    try {
        account_from_json(j, defaults);
        ADD_FAILURE() << "accepted";
    } catch (const account_format_error& e) {
        // One exception carries all three errors, joined by semicolons. Reading therefore has to
        // go on after the first wrong member and throw only at the end.
        EXPECT_EQ(std::string(e.what()),
                  "account member coin is not a whole number; account member all_canon[2].pow is not a number; "
                  "account member all_pers[1].vec.z is not a number");
    }
}

// Each case damages the default account's JSON and says what the repaired account must be
// (starting from the default account) and how many repairs that takes.
struct repair_case {
    const char* name;
    // Gets the default account's JSON and spoils it in place.
    std::function<void(ordered_json&)> damage;
    std::function<void(acc&)> expected;
    // The number of log lines the read must leave, one for each repair; 0 means that the values
    // are accepted as they are.
    std::size_t repairs;
};

TEST(AccountJson, RepairsWhatTheGameReliesOn) {
    // For damage whose repair leads back to exactly the default account.
    auto nothing = [](acc&) {};
    // The counts show what one repair covers. The empty document takes 8, one for each top-level
    // member, and a missing list takes 1 however many entries it had.
    const repair_case cases[] = {
        {"empty document", [](ordered_json& j) { j = ordered_json::object(); }, nothing, 8},
        {"missing list", [](ordered_json& j) { j.erase("all_canon"); }, nothing, 1},
        {"short list keeps its entries",
         [](ordered_json& j) {
             auto& weap = j["all_weap"];
             // Leaves entries 0 and 1. The three that are gone come back from the defaults as a
             // single repair, while the changed eqp of entry 1 stays, which shows that the list
             // was filled up and not replaced.
             weap.erase(weap.begin() + 2, weap.end());
             weap[1]["eqp"] = 1;
         },
         [](acc& a) { a.all_weap[1].eqp = not_eqip; }, 1},
        {"extra entries dropped",
         [](ordered_json& j) {
             ordered_json extra = j["all_pers"][2];
             // Gives the extra entry the id that fits its position, so that the length of the list
             // is the only thing wrong.
             extra["id"] = 3;
             j["all_pers"].push_back(extra);
         },
         nothing, 1},
        {"id not equal to its position", [](ordered_json& j) { j["all_stuf"][4]["id"] = 9; }, nothing, 1},
        {"nothing equipped: first owned entry equipped",
         [](ordered_json& j) {
             auto& weap = j["all_weap"];
             // In eqp 0 is not owned, 1 is owned and 2 is equipped. With no 2 left, the first
             // owned entry, number 2, is equipped; number 3 stays owned and number 0 stays not
             // owned.
             weap[0]["eqp"] = 0;
             weap[2]["eqp"] = 1;
             weap[3]["eqp"] = 1;
         },
         [](acc& a) {
             a.all_weap[0].eqp = not_;
             a.all_weap[2].eqp = eqip;
             a.all_weap[3].eqp = not_eqip;
         },
         1},
        {"nothing owned: entry 0 equipped", [](ordered_json& j) { j["all_canon"][0]["eqp"] = 0; }, nothing, 1},
        {"two equipped: the first one stays",
         [](ordered_json& j) {
             auto& pers = j["all_pers"];
             // Entry 1 is the first equipped one and stays so. Entry 2 falls back to owned, not to
             // not owned, so the player keeps it, and entry 0 is left as it was.
             pers[0]["eqp"] = 1;
             pers[1]["eqp"] = 2;
             pers[2]["eqp"] = 2;
         },
         [](acc& a) {
             a.all_pers[0].eqp = not_eqip;
             a.all_pers[1].eqp = eqip;
             a.all_pers[2].eqp = not_eqip;
         },
         1},
        {"missing entry member takes the default entry's value",
         [](ordered_json& j) {
             // rot comes back as -2, the default of this very entry, and not as zero. The power of
             // 99 beside it is kept, so a repair touches only the member that is missing.
             j["all_canon"][2].erase("rot");
             j["all_canon"][2]["power"] = 99;
         },
         [](acc& a) { a.all_canon[2].power = 99; }, 1},
        {"null float (a NaN written by a JSON writer) taken as missing",
         [](ordered_json& j) {
             // Vectors are repaired by component: x takes its default and the valid y of 0.5
             // stays.
             j["all_canon"][0]["vec"]["x"] = nullptr;
             j["all_canon"][0]["vec"]["y"] = 0.5;
         },
         [](acc& a) { a.all_canon[0].vec.y = 0.5f; }, 1},
        // Numbers outside what the game writes take the default entry's value; money is kept.
        {"advert counter beyond 2", [](ordered_json& j) { j["rekl"] = 2147483647; }, nothing, 1},
        {"negative advert counter", [](ordered_json& j) { j["rekl"] = -1; }, nothing, 1},
        // ... and so do numbers past the ends of their type, where the repair mends any so far out.
        {"advert counter past the int's end", [](ordered_json& j) { j["rekl"] = 2147483648LL; }, nothing, 1},
        {"price and record below an int64",
         [](ordered_json& j) {
             // An int64 ends near -9.22e18, so -1e19 is a valid JSON number that the field cannot
             // hold. The range has to be checked before the conversion, which C++ leaves undefined
             // for such a value.
             j["all_weap"][1]["price"] = -1e19;
             j["record"] = -1e19;
         },
         nothing, 2},
        {"more shots than an int holds", [](ordered_json& j) { j["all_weap"][4]["max_pul"] = 4294967296LL; }, nothing,
         1},
        {"floats past the float's end",
         [](ordered_json& j) {
             // Both numbers fit a double but not a float, which ends near 3.4e38.
             j["all_weap"][2]["pow"] = 1e300;
             j["all_canon"][3]["vec"]["y"] = -1e39;
         },
         nothing, 2},
        {"an id past the int's end", [](ordered_json& j) { j["all_pers"][1]["id"] = 1e12; }, nothing, 1},
        {"record below zero", [](ordered_json& j) { j["record"] = -9e18; }, nothing, 1},
        {"coins and diamonds at the ends of their range are kept",
         [](ordered_json& j) {
             // Money has no range of its own beyond that of its type, so even the two ends of an
             // int64 are read back unchanged and nothing is logged.
             j["coin"] = 9223372036854775807LL;
             // Written as a subtraction because 9223372036854775808 by itself does not fit a long
             // long, even with a minus sign before it.
             j["diamond"] = -9223372036854775807LL - 1;
         },
         [](acc& a) {
             a.coin = 9223372036854775807LL;
             a.diamond = -9223372036854775807LL - 1;
         },
         0},
        {"negative price", [](ordered_json& j) { j["all_weap"][1]["price"] = -10000; }, nothing, 1},
        {"negative shots and charges",
         [](ordered_json& j) {
             // Two members in two lists make two repairs, back to 6 shots and 0 charges.
             j["all_weap"][0]["max_pul"] = -6;
             j["all_stuf"][0]["to_pul"] = -1;
         },
         nothing, 2},
        {"more shots than the HUD has icons", [](ordered_json& j) { j["all_weap"][4]["max_pul"] = 17; }, nothing, 1},
        {"as many shots as the biggest gun is kept", [](ordered_json& j) { j["all_weap"][4]["max_pul"] = 16; },
         [](acc& a) { a.all_weap[4].max_pul = 16; }, 0},
        {"negative starter power", [](ordered_json& j) { j["all_canon"][5]["power"] = -500; }, nothing, 1},
        {"floats near the ends of the float range",
         [](ordered_json& j) {
             // These values do fit a float, so checking the type alone would let them pass. They
             // are repaired because the limit is much narrower: even 2e6 is too much for pow.
             j["all_canon"][1]["rot"] = 3.4e38;
             j["all_canon"][3]["vec"]["y"] = -3.4e38;
             j["all_weap"][2]["pow"] = 2e6;
         },
         nothing, 3},
    };
    engine::set_log_quiet(true);
    const acc defaults = ff_records::default_account();
    for (const repair_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh JSON and a fresh expected account, so no damage carries over to the
        // next one.
        ordered_json j = account_to_json(defaults);
        c.damage(j);
        acc expected = defaults;
        c.expected(expected);

        // Without this the count below would include the repairs of earlier cases.
        engine::clear_log();
        EXPECT_EQ(account_from_json(j, defaults), expected);
        EXPECT_EQ(engine::log_lines().size(), c.repairs);
        // A repair is logged as information: the account still loads, so it is not reported as an
        // error.
        for (const engine::LogLine& line : engine::log_lines())
            EXPECT_EQ(line.level, engine::LogLevel::info) << line.text;
    }
}

TEST(AccountJson, ARepairLineNamesTheValueAndWhatReplacedIt) {
    engine::set_log_quiet(true);
    const acc defaults = ff_records::default_account();
    ordered_json j = account_to_json(defaults);
    // 400 is the default power of entry 4, so the line must show both the refused value and its
    // replacement. -7.5 has an exact binary form and is printed back without rounding.
    j["all_canon"][4]["power"] = -7.5;
    engine::clear_log();
    account_from_json(j, defaults);
    ASSERT_EQ(engine::log_lines().size(), 1u);
    EXPECT_EQ(engine::log_lines()[0].text, "account: all_canon[4].power was -7.5, set to 400");
}

}  // namespace
