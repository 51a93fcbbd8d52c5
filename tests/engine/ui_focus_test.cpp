#include <gtest/gtest.h>

#include <map>

#include "engine/scene/scene.h"
#include "engine/ui/ui_focus.h"

namespace {

// A panel of six buttons, two rows of three, over a backdrop button that holds them, with a
// hidden button and one that cannot be pressed among them.
//      a  b  c
//      d     e      (hidden: x under b's column; greyed: g between d and e)
struct Panel {
    engine::Scene scene;
    engine::Object* root = nullptr;
    std::map<std::string, engine::Button*> b;

    engine::Button& button(engine::Object& parent, const std::string& name, engine::Vec2 at) {
        engine::Object& o = scene.create(name, &parent);
        auto& r = o.add<engine::UiRect>();
        r.anchor = r.pivot = {0, 0};
        r.offset = at;
        r.size = {80, 60};
        auto& button = o.add<engine::Button>();
        b[name] = &button;
        return button;
    }
    Panel() {
        scene.set_screen_size({1280, 720});
        root = &scene.create("shade");
        engine::Button& backdrop = button(*root, "backdrop", {0, 0});
        root->find_child("backdrop")->get<engine::UiRect>()->size = {1280, 720};
        engine::Object& inside = backdrop.object();
        button(inside, "a", {100, 100});
        button(inside, "b", {300, 100});
        button(inside, "c", {500, 100});
        button(inside, "d", {100, 300});
        button(inside, "e", {500, 300});
        button(inside, "x", {300, 500}).object().set_active(false);
        button(inside, "g", {300, 300}).interactable = false;
    }
};

}  // namespace

TEST(UiFocus, StopsAreTheShownPressableButtonsInTreeOrder) {
    Panel p;
    const auto stops = engine::focus_stops(*p.root);
    const std::vector<engine::Button*> expected{p.b["a"], p.b["b"], p.b["c"], p.b["d"], p.b["e"]};
    EXPECT_EQ(stops, expected);
    p.root->set_active(false);
    EXPECT_TRUE(engine::focus_stops(*p.root).empty());
}

TEST(UiFocus, AnArrowLeadsToTheNearestButtonThatWay) {
    Panel p;
    const auto stops = engine::focus_stops(*p.root);
    struct Case {
        const char* from;
        engine::Vec2 arrow;
        const char* to;  // null: nothing lies that way
    } cases[] = {
        {"a", {1, 0}, "b"},
        {"b", {1, 0}, "c"},
        {"c", {1, 0}, nullptr},
        {"a", {-1, 0}, nullptr},
        {"a", {0, 1}, "d"},
        {"c", {0, 1}, "e"},
        {"d", {0, -1}, "a"},
        {"d", {1, 0}, "e"},
        // From the middle of the top row the row below is reached; of two as near, the first.
        {"b", {0, 1}, "d"},
        {"e", {0, -1}, "c"},
        {"d", {0, 1}, nullptr},
    };
    for (const Case& k : cases) {
        engine::Button* got = engine::focus_neighbour(stops, *p.b[k.from], k.arrow);
        EXPECT_EQ(got, k.to ? p.b[k.to] : nullptr) << k.from << " (" << k.arrow.x << ", " << k.arrow.y << ")";
    }
}
