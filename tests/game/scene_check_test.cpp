/*
 * Damages the running scene on purpose and checks how the faults are reported. One test breaks
 * lists, templates and a button binding and reads the messages scene_problems returns; the other
 * presses a miswired button, plays a miswired animation and counts the error lines in the engine's
 * log. Both need start_game first, because it is the live scene and its controller that they
 * damage.
 */
#include "game/core/scene_check.h"

#include <algorithm>

#include "game_fixture.h"

namespace {

bool mentions(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Counts error-level lines only, so the same text logged at a lower level adds 0.
int errors_mentioning(const std::string& part) {
    int n = 0;
    for (const auto& l : engine::log_lines())
        n += l.level == engine::LogLevel::error && l.text.find(part) != std::string::npos;
    return n;
}

}  // namespace

class SceneCheck : public GameFixture {};

TEST_F(SceneCheck, ReportsBrokenListsTemplatesAndBindingsInOnePass) {
    start_game();
    engine::Object& stray = scene->create("stray");
    auto& b = stray.add<engine::Button>();
    b.target = &c->object();
    b.operation = "no_such_operation";
    c->mnogo_huev[1].pod_hui.resize(3);
    c->puls_ref.resize(4);
    c->cannons_pref[5] = {};
    c->AD_but = {};

    const auto problems = scene_problems(*c);
    EXPECT_TRUE(mentions(problems, "\"stray\" calls \"no_such_operation\""));
    EXPECT_TRUE(mentions(problems, "character 1 needs at least 8 faces"));
    EXPECT_TRUE(mentions(problems, "4 ammunition icons for a gun of 16 shots"));
    EXPECT_TRUE(mentions(problems, "launcher template 5"));
    EXPECT_TRUE(mentions(problems, "no rewarded advert button"));
    // Character 0 was left whole, so naming it would mean the check blames the list instead of the
    // entry.
    EXPECT_FALSE(mentions(problems, "character 0"));
}

TEST_F(SceneCheck, AButtonOrAnimationEventWithoutItsOperationLogsOnce) {
    start_game();
    engine::Object& stray = scene->create("stray");
    auto& b = stray.add<engine::Button>();
    b.target = &c->object();
    b.operation = "no_such_operation";
    b.press();
    b.press();
    EXPECT_EQ(errors_mentioning("has no operation \"no_such_operation\""), 1);

    auto& anim = stray.add<engine::Animator>();
    anim.idle.length = 0.1f;
    anim.idle.loop = true;
    anim.idle.events.push_back({0.05f, "missing_event", 0});
    // 30 frames are about half a second, so the 0.1 s loop passes its event several times and
    // still logs one line.
    frames(30);
    EXPECT_EQ(errors_mentioning("no operation \"missing_event\""), 1);
}
