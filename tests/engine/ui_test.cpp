#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui.h"

using engine::Color;
using engine::TextRun;

TEST(UiImage, FillIsKeptWithinZeroAndOne) {
    engine::Image image;
    for (auto [set, read] : std::vector<std::pair<float, float>>{{-0.5f, 0}, {0.25f, 0.25f}, {1.5f, 1}, {1, 1}, {0, 0}}) {
        image.set_fill(set);
        EXPECT_EQ(image.fill(), read) << "set " << set;
    }
}

TEST(UiText, MarkupIsColouredWhileTheRawTextIsKept) {
    engine::Scene scene;
    auto& label = scene.create("label").add<engine::Text>();
    const std::string raw = "Record:250m, <color=green> ,for record +170 rub </color>. Watch AD";
    label.set_text(raw);
    EXPECT_EQ(label.text(), raw);
    ASSERT_EQ(label.runs().size(), 3u);
    EXPECT_EQ(label.runs()[0].text, "Record:250m, ");
    EXPECT_FALSE(label.runs()[0].coloured);
    EXPECT_EQ(label.runs()[1].text, " ,for record +170 rub ");
    EXPECT_TRUE(label.runs()[1].coloured);
    EXPECT_EQ(label.runs()[1].color, (Color{0, 128, 0, 255}));
    EXPECT_EQ(label.runs()[2].text, ". Watch AD");
}

TEST(UiText, UnknownOrUnmatchedTagsStayAsText) {
    const Color base{1, 2, 3, 255};
    struct Case {
        std::string text;
        std::string first_run;
    } cases[] = {
        {"<color=nosuch>x</color>", "<color=nosuch>x</color>"},
        {"a </color> b", "a </color> b"},
        {"<color=red", "<color=red"},
    };
    for (const auto& c : cases) {
        auto runs = engine::parse_markup(c.text, base);
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].text, c.first_run);
    }
    auto nested = engine::parse_markup("<color=red>r<color=#00FF00>g</color>r</color>", base);
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[1].color, (Color{0, 255, 0, 255}));
    EXPECT_EQ(nested[2].color, (Color{255, 0, 0, 255}));
}

TEST(UiText, VersionChangesOnlyWhenTheTextDoes) {
    engine::Text label;
    label.set_text("12м");
    const auto v = label.version();
    label.set_text("12м");
    EXPECT_EQ(label.version(), v);
    label.set_text("13м");
    EXPECT_NE(label.version(), v);
}

namespace {
struct Target : engine::ComponentOf<Target> {
    int got = -1;
    static const engine::OperationTable<Target>& operations() {
        static const engine::OperationTable<Target> ops{
            {"take", [](Target& t, int a) { t.got = a; }},
            {"remove", [](Target& t, int) { t.scene().destroy(t.object()); }},
        };
        return ops;
    }
};
}  // namespace

TEST(UiButton, APressAndReleaseInsideCallsTheBoundOperation) {
    engine::Scene scene;
    auto& target = scene.create("target").add<Target>();
    engine::Object& b = scene.create("button");
    auto& rect = b.add<engine::UiRect>();
    rect.anchor = {0, 0};
    rect.pivot = {0, 0};
    rect.size = {100, 50};
    auto& button = b.add<engine::Button>();
    button.target = &target.object();
    button.operation = "take";
    button.argument = 42;

    scene.set_pointer({{10, 10}, true, true, false});
    scene.frame(1 / 60.f);
    EXPECT_EQ(target.got, -1);  // a click lands on release
    scene.set_pointer({{10, 10}, false, false, true});
    scene.frame(1 / 60.f);
    EXPECT_EQ(target.got, 42);

    button.interactable = false;
    target.got = -1;
    scene.set_pointer({{10, 10}, true, true, false});
    scene.frame(1 / 60.f);
    scene.set_pointer({{10, 10}, false, false, true});
    scene.frame(1 / 60.f);
    EXPECT_EQ(target.got, -1);
}

TEST(UiButton, TheSceneHearsEveryPressThatReachedItsOperationAfterIt) {
    engine::Scene scene;
    auto& target = scene.create("target").add<Target>();
    std::vector<int> heard;
    scene.set_button_listener([&] { heard.push_back(target.got); });
    engine::Object& b = scene.create("button");
    auto& button = b.add<engine::Button>();
    button.target = &target.object();
    button.operation = "take";
    button.argument = 7;
    button.press();
    EXPECT_EQ(heard, std::vector<int>{7});  // after the operation ran

    button.interactable = false;
    button.press();
    button.interactable = true;
    button.operation = "nothing_of_that_name";
    button.press();
    EXPECT_EQ(heard.size(), 1u);

    // A button whose operation removes the button itself is still heard.
    button.target = &b;
    b.add<Target>();
    button.operation = "remove";
    scene.set_button_listener([&] { heard.push_back(-1); });
    button.press();
    EXPECT_EQ(heard.back(), -1);
}

TEST(UiRect, AnchorsFollowTheScreenAndScaleWithItsHeight) {
    engine::Scene scene;
    scene.set_screen_size({2400, 1080});
    auto& rect = scene.create("r").add<engine::UiRect>();
    rect.anchor = {1, 0};
    rect.pivot = {1, 0};
    rect.offset = {-20, 20};
    rect.size = {100, 40};
    const engine::Rect r = rect.screen_rect();
    EXPECT_FLOAT_EQ(r.w, 150);
    EXPECT_FLOAT_EQ(r.h, 60);
    EXPECT_FLOAT_EQ(r.x + r.w, 2400 - 30);
    EXPECT_FLOAT_EQ(r.y, 30);
}
