/*
 * Checks that broken bytes in a text are replaced so that it becomes valid UTF-8, and that the log
 * does the same to its lines.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/utf8.h"

namespace {
// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kMark = "\xEF\xBF\xBD";
}

TEST(Utf8, EachBrokenPartBecomesOneReplacementMarkAndValidTextIsKept) {
    // A sequence that began well but was cut short gives one mark for all its bytes, so E2 82
    // gives one. Where the second byte can never follow the first, each byte gets its own, so E0
    // 80 AF gives three.
    const struct {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"plain and Cyrillic", "ok \xD0\xBC", "ok \xD0\xBC"},
        {"the largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a stray byte",
         "a\xFF"
         "b",
         "a" + kMark + "b"},
        {"a lone continuation byte", "\x80", kMark},
        {"an overlong form", "\xC0\xAF", kMark + kMark},
        {"an overlong three-byte form", "\xE0\x80\xAF", kMark + kMark + kMark},
        {"a surrogate", "\xED\xA0\x80", kMark + kMark + kMark},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kMark + kMark + kMark + kMark},
        {"a sequence cut short, then text", "\xE2\x82x", kMark + "x"},
        {"a sequence cut by the end", "x\xF0\x9F\x98", "x" + kMark},
        {"a NUL is text", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& k : cases) EXPECT_EQ(engine::valid_utf8(k.in), k.out) << k.what;
}

TEST(Utf8, TheLogKeepsItsLinesValid) {
    engine::set_log_quiet(true);
    // The log is shared by the whole process, so older lines must go before the count below.
    engine::clear_log();
    engine::log_error("key \"co\xFFins\"");
    engine::set_log_quiet(false);
    ASSERT_EQ(engine::log_lines().size(), 1u);
    EXPECT_EQ(engine::log_lines()[0].text, "key \"co" + kMark + "ins\"");
    engine::clear_log();
}
