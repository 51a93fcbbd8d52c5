/*
 * Drives keep_damaged_file through a table of cases, each with a fresh folder and an emptied log.
 * A case passes when the return value, the files left on disk and the logged lines all agree with
 * its row. The lines come from the caller, as a text and two functions that build one.
 */
#include "engine/files/damaged_file.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> logged() {
    std::vector<std::string> texts;
    for (const auto& line : engine::log_lines()) texts.push_back(line.text);
    return texts;
}

// Each outcome says its own line, or nothing where the owner gave no text; only a move frees
// the name.
TEST(DamagedFile, EachOutcomeSaysItsLineAndOnlyAMoveFreesTheName) {
    engine::set_log_quiet(true);
    // mkdtemp writes the real name over the X's, so this must be a writable array.
    char name[] = "/tmp/damaged_file_test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string folder = name;
    const engine::damage_lines say{"left", [](const std::string& aside) { return "moved to " + aside; },
                                   [](const std::string&) { return std::string("stuck"); }};
    // The silent writer must still move the file, so the null functions have to be skipped, not
    // called.
    const engine::damage_lines silent{"", nullptr, nullptr};
    struct Case {
        const char* what;
        bool writer, there;
        const engine::damage_lines& lines;
        bool freed;
        std::vector<std::string> said;
    };
    const std::string path = folder + "/data.json";
    const Case cases[] = {
        {"a writer moves it", true, true, say, true, {"moved to " + path + ".bad"}},
        {"a reader leaves it", false, true, say, false, {"left"}},
        {"a file gone before the move", true, false, say, false, {"stuck"}},
        {"a writer told to say nothing", true, true, silent, true, {}},
        {"a reader told to say nothing", false, true, silent, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left data.json or its .bad copy, which would upset the exists
        // checks.
        fs::remove_all(folder);
        fs::create_directory(folder);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the call.
        if (c.there) std::ofstream(path) << "{ damaged";
        engine::clear_log();

        EXPECT_EQ(engine::keep_damaged_file(path, c.writer, c.lines), c.freed);
        EXPECT_EQ(fs::exists(path), c.there && !c.freed);
        EXPECT_EQ(fs::exists(path + ".bad"), c.freed);
        EXPECT_EQ(logged(), c.said);
    }
    fs::remove_all(folder);
}

}  // namespace
