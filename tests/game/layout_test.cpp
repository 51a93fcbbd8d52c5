// The layout at every screen shape the game is made for, with the largest numbers it can show:
// nothing leaves the screen, no text leaves its box, no two texts overlap and no two parts of the
// flight HUD in the same place overlap.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/sdl/ttf_measure.h"
#include "engine/ui/ui_layout.h"
#include "game/save/save_file.h"
#include "game/core/view_helpers.h"
#include "game/shop/shop_screen.h"
#include "game/settings/settings_panel.h"
#include "game_fixture.h"

namespace {

using engine::Rect;
using engine::UiElement;

// This is 2^63 - 1 in decimal, the balance start_at saves, so the coin text has to show all 19
// digits and not a shortened form.
const char* const kMostCoins = "9223372036854775807";

// The comparisons are strict, so boxes that only share an edge do not overlap: one from x 0 to 100
// and one starting at x 100 fail the test 100 < 100.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Edges count as inside, so a box may end exactly on the screen's border. There is no tolerance
// for rounding.
bool inside(const Rect& in, const Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}
bool shown(const engine::ObjRef& o) { return o && o->active_self(); }
std::string show(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
           std::to_string(r.h) + "]";
}

// Every broken rule, one line each.
std::vector<std::string> layout_faults(const std::vector<UiElement>& layout, engine::Vec2 screen) {
    std::vector<std::string> faults;
    const Rect whole{0, 0, screen.x, screen.y};
    for (const UiElement& e : layout) {
        if (!inside(e.rect, whole)) faults.push_back(e.name + " leaves the screen: " + show(e.rect));
        if (e.text_rect && !inside(*e.text_rect, e.rect))
            faults.push_back(e.name + "'s text " + show(*e.text_rect) + " leaves it: " + show(e.rect));
    }
    // Starting j at i + 1 judges each pair once, so one overlap gives one fault and no element is
    // compared with itself.
    for (std::size_t i = 0; i < layout.size(); ++i)
        for (std::size_t j = i + 1; j < layout.size(); ++j) {
            const UiElement &a = layout[i], &b = layout[j];
            // Texts are compared across the whole layout, whatever their parent or hud flag.
            if (a.text_rect && b.text_rect && overlap(*a.text_rect, *b.text_rect))
                faults.push_back("the texts of " + a.name + " and " + b.name + " overlap");
            // Boxes are held apart only among HUD elements with the same parent. An empty parent
            // stands for the screen itself.
            if (a.hud && b.hud && a.parent == b.parent && overlap(a.rect, b.rect))
                faults.push_back("HUD elements " + a.name + " and " + b.name + " overlap in " +
                                 (a.parent.empty() ? "the screen" : a.parent));
        }
    return faults;
}

// Each screen gets a fresh game from start_at, is opened and given one frame, then takes the
// largest numbers and is measured by expect_fits.
class Layout : public GameFixture {
protected:
    void start_at(engine::Vec2 size) {
        auto account = ff_records::default_account();
        account.coin = std::numeric_limits<std::int64_t>::max();
        account.diamond = std::numeric_limits<std::int64_t>::max();
        scene.reset();  // the last game's saves land first
        ASSERT_TRUE(save_account(data_dir.string(), account));
        start_game();
        // The measure and size belong to the scene, which was just rebuilt, so they are set again
        // for each game. The frame after them runs at the new size.
        scene->set_text_measure(measure);
        scene->set_screen_size(size);
        frames(1);
    }
    // The numbers the HUD can show at their largest, over whatever the frame wrote.
    void largest_numbers() {
        // Call this after the last frame and just before measuring, since another frame may write
        // the live values back. 2147483647 is the largest signed 32-bit integer.
        set_text(c->visota, "99999.9м");
        set_text(c->dlina, "999999.9м");
        set_text(c->rybl, "+2147483647");
        set_text(c->doll, "+2147483647");
        set_text(c->n_dist, "999999m");
        set_text(c->n_rub_pls, "2147483647rub");
        set_text(c->n_dol_pls, "2147483647dol");
        set_text(c->record_text, "Record:999999m, +999999rub for Distance. New record! Watch AD, +1 dol");
    }
    void fly() {
        sky_without_obstacles();
        launch_at({20, 30}, {8, 3});
        frames(5);
    }
    void expect_fits(const std::string& screen) {
        const std::vector<UiElement> layout = engine::ui_layout(*scene);
        // An empty layout has no faults and would pass unnoticed, so it fails here.
        ASSERT_FALSE(layout.empty());
        // ADD_FAILURE does not stop the test, so one run reports every fault on every screen.
        for (const std::string& fault : layout_faults(layout, scene->screen_size()))
            ADD_FAILURE() << screen << ": " << fault;
    }

    std::shared_ptr<engine::TextMeasure> measure = engine::sdl::TtfMeasure::open();
};

TEST_F(Layout, EveryScreenFitsEveryShapeWithTheLargestNumbers) {
    ASSERT_TRUE(measure) << "the font is needed to measure the texts";
    // The shapes run from 4:3 (1024x768, about 1.33) to 2560x1080, about 2.37.
    const engine::Vec2 sizes[] = {{1024, 768},  {1280, 800},  {1280, 720}, {1920, 1080},
                                  {2400, 1080}, {2560, 1080}, {3200, 1440}};
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    auto shop_tab = [this](int tab) {
        // The tab is captured by value because the returned function outlives this call. The scene
        // and c are reached through this when it runs, so it acts on the game start_at has just
        // built.
        return [this, tab] {
            scene->each<shop_screen>().front()->open_shop(0);
            c->shop_buy(tab);
        };
    };
    const Screen screens[] = {
        {"the title", [] {}},
        {"a flight", [this] { fly(); }},
        {"the pause menu",
         [this] {
             fly();
             c->paused_canv();
         }},
        {"the game over",
         [this] {
             fly();  // to rest, and the panel three seconds later
             // A result equal to the limit of 3600 means the panel never appeared.
             ASSERT_LT(run_until([&] { return shown(c->game_over_canv); }, 60 * 60), 60 * 60);
         }},
        {"the power-ups tab", shop_tab(0)},
        {"the guns tab", shop_tab(1)},
        {"the starters tab", shop_tab(2)},
        {"the characters tab", shop_tab(3)},
        {"the settings", [this] { scene->each<settings_panel>().front()->open_settings(); }},
    };
    for (const engine::Vec2 size : sizes)
        for (const Screen& s : screens) {
            const std::string where = s.name + std::string(" at ") + std::to_string(static_cast<int>(size.x)) + "x" +
                                      std::to_string(static_cast<int>(size.y));
            SCOPED_TRACE(where);
            start_at(size);
            s.open();
            frames(1);
            largest_numbers();
            // This shows that the saved balance reached the display, so the layout is measured
            // with the widest coin text.
            EXPECT_EQ(c->n_coin->text(), kMostCoins);
            expect_fits(where);
        }
}

// The checks above catch what they are for.
TEST(LayoutFaults, EachRuleIsBrokenByItsOwnFault) {
    const engine::Vec2 screen{1000, 500};
    struct Case {
        const char* name;
        std::vector<UiElement> layout;
        // Only the number of faults is compared, so each broken case must trip one rule and no
        // other.
        std::size_t faults;
    };
    // The first case has boxes that touch at x 100 and still pass. Off the right edge, 950 + 100 =
    // 1050 passes 1000; the text out of its box ends at 60 + 50 = 110, past 100. The overlapping
    // texts share x 40 to 60 and y 20 to 30, while their boxes, which coincide, are not HUD and
    // add no fault. The last two cases use the same boxes, overlapping from x 90 to 100, and
    // differ only in the second parent.
    const Case cases[] = {
        {"all in place",
         {{"a", {0, 0, 100, 50}, "", true, Rect{10, 10, 50, 20}},
          {"b", {100, 0, 100, 50}, "", true, Rect{110, 10, 50, 20}}},
         0},
        {"off the right edge", {{"a", {950, 0, 100, 50}, "", false, std::nullopt}}, 1},
        {"text out of its box", {{"a", {0, 0, 100, 50}, "", false, Rect{60, 10, 50, 20}}}, 1},
        {"texts over each other",
         {{"a", {0, 0, 100, 50}, "", false, Rect{10, 10, 50, 20}},
          {"b", {0, 0, 100, 50}, "x", false, Rect{40, 20, 50, 20}}},
         1},
        {"HUD boxes over each other",
         {{"a", {0, 0, 100, 50}, "p", true, std::nullopt}, {"b", {90, 0, 100, 50}, "p", true, std::nullopt}},
         1},
        {"boxes in different parents",
         {{"a", {0, 0, 100, 50}, "p", true, std::nullopt}, {"b", {90, 0, 100, 50}, "q", true, std::nullopt}},
         0},
    };
    for (const Case& k : cases) EXPECT_EQ(layout_faults(k.layout, screen).size(), k.faults) << k.name;
}

}  // namespace
