/*
 * Checks that runs of text are cut into lines at newlines with their colours kept, and that a
 * line's left edge is placed in its box by its alignment.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::TextAlign;
using engine::TextRun;

namespace {

const Color kGreen{0, 128, 0, 255};

// Lines written as text, each run as "text" or "*text*" for a coloured one.
std::vector<std::string> shown(const std::vector<engine::TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string s;
        for (const TextRun& run : line) s += run.coloured ? "*" + run.text + "*" : run.text;
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(TextLines, SplitAtNewlinesKeepingColours) {
    struct Case {
        const char* what;
        std::vector<TextRun> runs;
        std::vector<std::string> lines;
    } cases[] = {
        {"one line", {{"Record: 250m", {}, false}}, {"Record: 250m"}},
        {"two lines", {{"a\nb", {}, false}}, {"a", "b"}},
        {"a coloured run across lines",
         {{"x ", {}, false}, {"y\nz", kGreen, true}, {" w", {}, false}},
         {"x *y*", "*z* w"}},
        {"an empty line stays", {{"a\n\nb", {}, false}}, {"a", "", "b"}},
        {"a trailing newline ends in an empty line", {{"a\n", {}, false}}, {"a", ""}},
        {"no runs", {}, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(engine::split_lines(c.runs)), c.lines) << c.what;

    // shown() tells only that a run is coloured, not in which colour, so the colour carried past
    // the newline is checked here.
    const auto lines = engine::split_lines({{"y\nz", kGreen, true}});
    EXPECT_EQ(lines[1][0].color, kGreen);
}

TEST(TextLines, AlignInsideTheBox) {
    EXPECT_EQ(engine::aligned_left(10, 100, 40, TextAlign::left), 10);
    // The box starts at 10 and is 100 wide, the text 40, which leaves 60 spare: half of it goes
    // before centred text (10 + 30), all of it before right-aligned text (10 + 60).
    EXPECT_EQ(engine::aligned_left(10, 100, 40, TextAlign::centre), 40);
    EXPECT_EQ(engine::aligned_left(10, 100, 40, TextAlign::right), 70);
    EXPECT_EQ(engine::aligned_left(10, 100, 140, TextAlign::centre), -10);  // wider than the box: overhangs both sides
}
