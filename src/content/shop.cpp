// The shop: a backdrop, a header with the four tab buttons, the wallet and the close button, and
// one panel per tab with a row per catalogue entry.
#include <string>
#include <vector>

#include "content/builders.h"
#include "content/ui.h"
#include "game/core/catalogue_ids.h"
#include "game/shop/child_find.h"
#include "game/shop/shop_rows.h"
#include "game/shop/shop_screen.h"

namespace content {
namespace {

const engine::Color kInk{40, 36, 64, 255};
const engine::Color kGold{190, 140, 0, 255};
const engine::Color kCyan{0, 140, 200, 255};
const engine::Vec2 kTopLeft{0, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// What a row says about its entry, beside the numbers the account gives.
struct item_text {
    const char* name;
    const char* detail;
};

struct tab_content {
    std::int32_t tab;
    const char* heading;  // above the rows
    const char* list_name;
    const char* icon_prefix;  // sprite name, followed by the entry id
    const char* icon_name;    // name of the icon button, followed by the entry id
    std::vector<item_text> items;
};

const std::vector<tab_content>& tabs() {
    static const std::vector<tab_content> all{
        {tab::power_ups,
         "Power-ups for your flights, paid in coins",
         "power_ups",
         "stuff_",
         "power_up_",
         {{"Boost", "+1 charge every flight"},
          {"Shield", "+1 charge every flight"},
          {"Magnet", "one use, pulls coins in"},
          {"Spare shot", "one use, one more shot"},
          {"Blue fire", "one use, burns on"},
          {"Big boost", "one use, a huge push"}}},
        {tab::guns,
         "Guns fire during the flight, paid in coins",
         "guns",
         "gun_",
         "gun_",
         {{"Pea shooter", "6 shots"},
          {"Blaster", "6 shots, stronger"},
          {"Rifle", "10 shots"},
          {"Heavy gun", "16 shots"},
          {"Thunder", "6 mighty shots"}}},
        {tab::starters,
         "The launcher every flight starts from, paid in coins",
         "starters",
         "shop_starter_",
         "starter_",
         {{"Cannon", "fire at the right power"},
          {"Slingshot", "pull back and let go"},
          {"Aim cannon", "aim where you point"},
          {"Big aim cannon", "aim, then blast off"},
          {"Powder keg", "press and it blows"},
          {"Big cannon", "the mightiest blast"}}},
        {tab::characters,
         "Who flies, paid in diamonds",
         "characters",
         "shop_pers_",
         "character_",
         {{"Bobby", "the first to fly"}, {"Whiskers", "lands on its feet"}, {"Zib", "came from the stars"}}},
    };
    return all;
}

// One row: icon button, count label, action button and price label (read by position), then
// the item's name and a line about it.
child_find& item_row(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& list, const tab_content& t,
                     std::size_t j, ff& c) {
    const int col = static_cast<int>(j % 2), line = static_cast<int>(j / 2);
    auto& card =
        ui_image(s, &list, "row_" + std::to_string(j), sp.get("shop_row"), kTopLeft, kTopLeft,
                 {10.0f + 600.0f * static_cast<float>(col), 64.0f + 160.0f * static_cast<float>(line)}, {580, 124});
    engine::Object* row = &card.object();
    const int list_id = 10 * t.tab + static_cast<int>(j);
    const std::string id = std::to_string(j);
    ui_button(s, row, t.icon_name + id, sp.get(t.icon_prefix + id), kLeft, kLeft, {12, 0}, {104, 104}, c.object(),
              "weap_buy_eq_canv", list_id);
    auto& count = ui_label(s, row, "count", "", 26, kTopLeft, {1, 1}, {122, 118}, {80, 34}, engine::TextAlign::right);
    count.color = kInk;
    auto& action = ui_button(s, row, "action", sp.get("btn_action"), kRight, kRight, {-16, 0}, {200, 72}, c.object(),
                             "weap_buy_eq_canv", list_id);
    // Power-up rows stay in the buy look; the other tabs colour theirs by ownership.
    action.object().get<engine::Image>()->color = shop_row::buy_colour;
    // Over the button's corner while the player cannot pay for it yet (the shop keeps it so).
    ui_image(s, &action.object(), shop_row::lock_badge, sp.get("badge_lock"), {1, 0}, kCentre, {-10, 10}, {44, 44})
        .object()
        .set_active(false);
    ui_label(s, row, "price", "", 24, kRight, kRight, {-16, 0}, {200, 72}).color = kInk;
    const item_text& text = t.items.at(j);
    ui_label(s, row, "name", text.name, 26, kTopLeft, kTopLeft, {132, 18}, {220, 40}, engine::TextAlign::left).color =
        kInk;
    ui_label(s, row, "detail", text.detail, 18, kTopLeft, kTopLeft, {132, 64}, {220, 40}, engine::TextAlign::left)
        .color = {90, 84, 120, 255};
    auto& rows = row->add<child_find>();
    rows.lst_child();
    return rows;
}

void tab_panel(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& frame, const tab_content& t, ff& c) {
    engine::Object& panel =
        ui_object(s, &frame, "panel_" + std::to_string(t.tab), kTopLeft, kTopLeft, {20, 108}, {1200, 572}).object();
    *c.tab_panel(t.tab) = &panel;
    ui_label(s, &panel, "heading", t.heading, 26, kTopLeft, kTopLeft, {14, 10}, {1100, 40}, engine::TextAlign::left)
        .color = kInk;
    engine::Object& list = ui_object(s, &panel, t.list_name, kTopLeft, kTopLeft, {0, 0}, {1200, 572}).object();
    for (std::size_t j = 0; j < t.items.size(); ++j) item_row(s, sp, list, t, j, c);
    auto& rows = list.add<child_find>();
    rows.lst_child();
    c.but_magaz.push_back(&rows);
    panel.set_active(false);
}

void header(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& frame, shop_screen& screen, ff& c) {
    for (const tab_content& t : tabs()) {
        auto& b = ui_button(s, &frame, "tab_" + std::to_string(t.tab), sp.get("shop_tab_" + std::to_string(t.tab)),
                            kTopLeft, kTopLeft, {24.0f + 172.0f * static_cast<float>(t.tab), 22}, {160, 72}, c.object(),
                            "shop_buy", t.tab);
        screen.tab_buttons.emplace_back(b.object().get<engine::Image>());
    }
    // Two rows, each wide enough for the largest coin count.
    engine::Object& wallet = ui_object(s, &frame, "wallet", kTopRight, kTopRight, {-116, 22}, {380, 72}).object();
    ui_image(s, &wallet, "rub_icon", sp.get("icon_rub"), kTopLeft, kTopLeft, {0, 2}, {32, 32});
    screen.coins =
        &ui_label(s, &wallet, "coins", "0", 26, kTopLeft, kTopLeft, {40, 0}, {340, 36}, engine::TextAlign::left);
    screen.coins->color = kGold;
    ui_image(s, &wallet, "dol_icon", sp.get("icon_dol"), kTopLeft, kTopLeft, {0, 38}, {32, 32});
    screen.diamonds =
        &ui_label(s, &wallet, "diamonds", "0", 26, kTopLeft, kTopLeft, {40, 36}, {340, 36}, engine::TextAlign::left);
    screen.diamonds->color = kCyan;
    ui_button(s, &frame, "close", sp.get("btn_close"), kTopRight, kTopRight, {-20, 18}, {80, 80}, c.object(),
              "exit_shop_canv");
}

}  // namespace

engine::Object& build_shop(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas,
                           ff& controller) {
    engine::Object& actions = scene.create("shop_actions", &canvas);
    auto& screen = actions.add<shop_screen>();
    // Big enough for any screen shape; it keeps presses from the launcher and the HUD under the shop.
    auto& backdrop = ui_image(scene, &canvas, "fon", sprites.get("white"), kCentre, kCentre, {0, 0}, {0, 0});
    backdrop.color = {22, 18, 48, 210};
    backdrop.object().get<engine::UiRect>()->stretch = true;
    backdrop.object().get<engine::UiRect>()->catches_presses = true;
    backdrop.object().set_active(false);
    controller.fon = &backdrop.object();

    engine::Image& frame_image =
        ui_image(scene, &canvas, "shop", sprites.get("panel"), kCentre, kCentre, {0, 0}, {1240, 700});
    frame_image.opaque = true;
    engine::Object& frame = frame_image.object();
    screen.shop = &frame;
    header(scene, sprites, frame, screen, controller);
    for (const tab_content& t : tabs()) tab_panel(scene, sprites, frame, t, controller);
    frame.set_active(false);
    return actions;
}

}  // namespace content
