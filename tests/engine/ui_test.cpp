/*
 * Exercises image fill, text markup, buttons, panels that catch presses and anchored boxes. The
 * pointer tests set the pointer on the scene and run a frame, once for the press and once for the
 * release, then read what a Target received from the button's operation. The listener test calls
 * press() directly, with no pointer or frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

using engine::Color;
using engine::TextRun;

TEST(UiImage, FillIsKeptWithinZeroAndOne) {
    engine::Image image;
    // Each pair is the value set and the value read back: 1.5 reads as 1, and the ends 0 and 1
    // stay as they are.
    for (auto [set, read] :
         std::vector<std::pair<float, float>>{{-0.5f, 0}, {0.25f, 0.25f}, {1.5f, 1}, {1, 1}, {0, 0}}) {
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
    // Asserted, not just expected, because the lines below index the three runs.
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
    // A tag that cannot be used must leave one run with the whole text in it, the tag's characters
    // included.
    for (const auto& c : cases) {
        auto runs = engine::parse_markup(c.text, base);
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].text, c.first_run);
    }
    // Closing the inner tag goes back to the red around it, not to base, so the last r is red
    // again.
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
// A component whose operations a button calls by name: take stores the argument, remove destroys
// the object the component sits on. got starts at -1, which no test passes to take, so -1 means
// take has not run.
struct Target : engine::ComponentOf<Target> {
    int got = -1;
    static const engine::OperationTable<Target>& operations() {
        // Built once, on the first call, and kept for the rest of the run, so the returned
        // reference stays valid.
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
    // Anchor and pivot at zero put the box's corner at the screen's corner, so the point (10, 10)
    // used below is inside it.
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
    // Put back to -1 so that the 42 from the first click is not taken for a call by the disabled
    // button.
    target.got = -1;
    scene.set_pointer({{10, 10}, true, true, false});
    scene.frame(1 / 60.f);
    scene.set_pointer({{10, 10}, false, false, true});
    scene.frame(1 / 60.f);
    EXPECT_EQ(target.got, -1);
}

namespace {
// Counts the presses that reach an object in the world, which shows whether the UI let a click
// through.
struct PressProbe : engine::ComponentOf<PressProbe> {
    int presses = 0;
    void pointer_down(const engine::PointerEvent&) override { ++presses; }
};

engine::UiRect& screen_box(engine::Scene& scene, const char* name, engine::Vec2 size) {
    auto& r = scene.create(name).add<engine::UiRect>();
    r.anchor = r.pivot = {0, 0};
    r.size = size;
    return r;
}

// Presses on one frame and releases at the same point on the next, since a button acts on the
// release.
void click(engine::Scene& scene, engine::Vec2 at) {
    scene.set_pointer({at, true, true, false});
    scene.frame(1 / 60.f);
    scene.set_pointer({at, false, false, true});
    scene.frame(1 / 60.f);
}
}  // namespace

// A panel that catches presses keeps them from what it covers: the buttons under it in tree
// order and the world behind; a button above it still takes its own.
TEST(UiRect, APressCatchingPanelShieldsWhatItCovers) {
    engine::Scene scene;
    // At a height of 720 boxes are drawn at their own size (1080 makes them 1.5 times as big, as
    // the last test shows), so sizes and click points are in the same pixels.
    scene.set_screen_size({1280, 720});
    engine::Object& cam = scene.create("cam");
    cam.set_local_position({0, 0, -200});
    cam.add<engine::Camera>();
    engine::Object& world = scene.create("world");
    world.add<engine::BoxCollider>().size = {1000, 1000};
    auto& probe = world.add<PressProbe>();
    auto& target = scene.create("target").add<Target>();
    auto button = [&](const char* name, int argument) -> engine::Button& {
        auto& b = screen_box(scene, name, {100, 100}).object().add<engine::Button>();
        b.target = &target.object();
        b.operation = "take";
        b.argument = argument;
        return b;
    };

    // The order of creation matters: under comes before the panel in the tree and so is covered by
    // it, over comes after and lies on top.
    button("under", 1);
    auto& panel = screen_box(scene, "panel", {400, 400});
    panel.catches_presses = true;
    // Moves the button to x from 200 to 300, still inside the 400 by 400 panel, so the click at
    // (250, 50) hits both.
    button("over", 2).object().get<engine::UiRect>()->offset = {200, 0};

    click(scene, {640, 600});  // outside the panel: the world gets it
    EXPECT_EQ(probe.presses, 1);
    click(scene, {50, 50});  // the covered button
    EXPECT_EQ(target.got, -1);
    click(scene, {300, 300});  // the panel itself
    // Still the 1 from the click outside the panel: this one did not go through to the world.
    EXPECT_EQ(probe.presses, 1);
    click(scene, {250, 50});
    EXPECT_EQ(target.got, 2);

    // The same two clicks as before now get through, the first to the covered button and the
    // second to the world.
    panel.catches_presses = false;
    click(scene, {50, 50});
    EXPECT_EQ(target.got, 1);
    click(scene, {300, 300});
    EXPECT_EQ(probe.presses, 2);
}

TEST(UiButton, TheSceneHearsEveryPressThatReachedItsOperationAfterIt) {
    engine::Scene scene;
    auto& target = scene.create("target").add<Target>();
    std::vector<int> heard;
    // Stores what the target holds at the moment of the call: 7 shows that the operation had
    // already run, -1 would show that it had not.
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
    // Made pressable again, so that the next press can fail only because of the operation's name.
    button.interactable = true;
    button.operation = "nothing_of_that_name";
    button.press();
    EXPECT_EQ(heard.size(), 1u);

    // A button whose operation removes the button itself is still heard.
    button.target = &b;
    // With a Target on the button's own object, remove destroys the very object that press() was
    // called on.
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
    // The scale is 1080 / 720 = 1.5, for the offset as well as the size: 100 by 40 becomes 150 by
    // 60, and (-20, 20) becomes (-30, 30). Anchor and pivot are both at the right edge, so the
    // box's right side ends 30 short of 2400.
    const engine::Rect r = rect.screen_rect();
    EXPECT_FLOAT_EQ(r.w, 150);
    EXPECT_FLOAT_EQ(r.h, 60);
    EXPECT_FLOAT_EQ(r.x + r.w, 2400 - 30);
    EXPECT_FLOAT_EQ(r.y, 30);
}
