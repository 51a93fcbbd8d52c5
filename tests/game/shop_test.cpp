// The shop on the real scene: opening tabs, buying and equipping, the not-money feedback, the
// save after every press, the ways in and out, and what the next flight makes of a purchase.
#include "game_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

#include "account_print.h"
#include "engine/files/keep_data.h"
#include "game/core/catalogue_ids.h"
#include "game/core/ff_state.h"
#include "game/core/scene_check.h"
#include "game/save/save_file.h"
#include "game/launcher/w1_2.h"
#include "game/shop/shop_rows.h"
#include "game/shop/shop_screen.h"
#include "test_helpers.h"

namespace {

using acc = ff_records::acc;
using enum ff_records::equiping;
using engine::Color;

constexpr int kNotMoneyFrames = 120;  // 2 seconds of 1/60 s frames

// The whole line has to match, not a part of it. All lines since the last clear_log are searched,
// so loops over cases clear the log between rounds.
bool logged(const std::string& line) {
    const auto& lines = engine::log_lines();
    return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == line; });
}

// The shots left, to_pul, are filled in when the game starts, so two accounts that agree in what
// was bought can differ there. Setting them to zero on a copy leaves the rest to compare.
acc without_charges(acc a) {
    for (auto* list : {&a.all_stuf, &a.all_weap, &a.all_canon, &a.all_pers})
        for (auto& e : *list) e.to_pul = 0;
    return a;
}

}  // namespace

// Rows are addressed by tab t and entry j, with 0 for power-ups, 1 for guns, 2 for starters and 3
// for characters. The operation weap_buy_eq_canv takes both in one number, 10 * t + j. Labels and
// colours are read from the scene's own objects, so a test sees what the player would, while
// saved() tells what reached the disk.
class Shop : public GameFixture {
protected:
    // Writes the save the game will start from: the default account changed by `change`.
    void start_with(const std::function<void(acc&)>& change) {
        acc account = ff_records::default_account();
        change(account);
        // The file has to be in place before start_game, which loads the account from it.
        ASSERT_TRUE(save_account(data_dir.string(), account));
        start_game();
    }
    // The account on the disk once the writer thread has written what the game handed it.
    acc saved() const {
        // With a game running, the writer thread may still hold the newest account, so it is
        // waited for. After scene.reset() there is no controller to ask and the file is read as it
        // stands.
        if (scene) c->finish_saves();
        auto def = std::make_shared<acc>(ff_records::default_account());
        return *load_account(data_dir.string(), def);
    }

    // The checked at() makes a wrong tab or entry number throw and fail the test instead of
    // reading past the list.
    const child_find& row(int t, int j) const { return *c->but_magaz.at(t)->child_comp.at(j); }
    std::string price(int t, int j) const { return shop_row::part<engine::Text>(row(t, j), shop_row::price)->text(); }
    std::string count(int t, int j) const { return shop_row::part<engine::Text>(row(t, j), shop_row::count)->text(); }
    Color icon(int t, int j) const { return shop_row::part<engine::Image>(row(t, j), shop_row::icon)->color; }
    Color action(int t, int j) const { return shop_row::part<engine::Image>(row(t, j), shop_row::action)->color; }
    // A row has two buttons, its icon and its action. Both must take presses for a true, so a
    // false says that at least one of them is off.
    bool takes_presses(int t, int j) const {
        return shop_row::part<engine::Button>(row(t, j), shop_row::icon)->interactable &&
               shop_row::part<engine::Button>(row(t, j), shop_row::action)->interactable;
    }
    engine::Object& action_button(int t, int j) const { return *row(t, j).child.at(shop_row::action).get(); }

    shop_screen& screen() const { return *scene->each<shop_screen>().front(); }
    bool shop_open() const { return screen().is_open(); }
    // The shop button of a menu panel, tapped as a player would.
    void open_from(const engine::ObjRef& panel) {
        engine::Object* b = button_for(*panel, "open_shop");
        ASSERT_NE(b, nullptr) << panel->name();
        tap(*b);
    }
    void close_shop() { tap(*button_for(*screen().shop, "exit_shop_canv")); }

    // The same JSON description of the game's state that is asked for the open tab, the visible
    // panels and each row's look.
    nlohmann::ordered_json state() const {
        nlohmann::ordered_json s;
        describe_controller(*c, s);
        return s;
    }
};

TEST_F(Shop, TheRealSceneGivesTheShopEverythingItNeeds) {
    start_game();
    // Problems that do not mention the shop are passed over here; this test answers for the shop's
    // wiring alone.
    for (const std::string& p : scene_problems(*c)) EXPECT_EQ(p.find("shop"), std::string::npos) << p;
    ASSERT_EQ(c->but_magaz.size(), 4u);
    const std::size_t family[] = {6, 5, 6, 3};
    for (int t = 0; t < 4; ++t) EXPECT_EQ(c->but_magaz[t]->child_comp.size(), family[t]) << "tab " << t;
}

TEST_F(Shop, TheSceneCheckNamesAMiswiredRow) {
    start_game();
    auto* button = shop_row::part<engine::Button>(row(tab::starters, 3), shop_row::action);
    // 32 is a real row, character 2, so the check cannot find this by asking whether the number
    // names something. It has to compare it with the 23 that belongs to tab 2, row 3.
    button->argument = 32;
    c->but_magaz[tab::characters]->child_comp.pop_back();
    const auto problems = scene_problems(*c);
    auto mentions = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("shop tab 2 row 3 needs as child 2 a button with an image calling weap_buy_eq_canv 23"));
    EXPECT_TRUE(mentions("shop tab 3 needs one row per entry (3)"));
    // The guns were left alone, so a report about them would mean that the check blames the wrong
    // tab.
    EXPECT_FALSE(mentions("shop tab 1"));
}

TEST_F(Shop, OpeningATabShowsEveryEntrysStateWithItsCurrency) {
    // Two changes to the default account: gun 1 becomes owned but not equipped, and three magnets
    // are held. They show below as the guns' second label and the power-ups' third count.
    start_with([](acc& a) {
        a.all_weap[1].eqp = not_eqip;
        a.all_stuf[slot::magnet].max_pul = 3;
    });
    const char* guns[] = {"Equipped", "Equip", "50000 rub", "500000 rub", "10000000 rub"};
    const char* starters[] = {"Equipped", "100000 rub", "5000000 rub", "10000000 rub", "50000000 rub", "10000000 rub"};
    const char* characters[] = {"Equipped", "100 dol", "100 dol"};
    // Power-up prices carry no currency, unlike the other tabs' labels, which end in rub for coins
    // or dol for diamonds.
    const char* power_up_prices[] = {"100000", "200000", "500", "5000000", "200", "500"};
    const char* power_up_counts[] = {"x2", "x0", "x3", "x0", "x0", "x0"};
    // A tab's rows keep their labels once another tab is shown, so all four can be filled first
    // and read together afterwards.
    for (int t = 0; t < 4; ++t) {
        c->shop_buy(t);
        frames(1);
    }
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(price(tab::power_ups, j), power_up_prices[j]) << j;
        EXPECT_EQ(count(tab::power_ups, j), power_up_counts[j]) << j;
        EXPECT_EQ(price(tab::starters, j), starters[j]) << j;
    }
    for (int j = 0; j < 5; ++j) EXPECT_EQ(price(tab::guns, j), guns[j]) << j;
    for (int j = 0; j < 3; ++j) EXPECT_EQ(price(tab::characters, j), characters[j]) << j;
    EXPECT_EQ(action(tab::guns, 0), shop_row::equipped_colour);
    EXPECT_EQ(icon(tab::guns, 0), shop_row::equipped_icon);
    EXPECT_EQ(action(tab::guns, 1), shop_row::equip_colour);
    EXPECT_EQ(icon(tab::guns, 1), shop_row::owned_icon);
    EXPECT_EQ(action(tab::guns, 2), shop_row::buy_colour);
}

TEST_F(Shop, ABalanceEqualToThePriceBuysAndLeavesZero) {
    struct Case {
        const char* name;
        int list_id;
        std::int64_t coins, diamonds;
        const char* logged_name;
    };
    for (const Case& k :
         {Case{"gun 1 for coins", 11, 10000, 0, "gun_1"}, Case{"starter 5 for coins", 25, 10000000, 0, "starter_5"},
          Case{"character 2 for diamonds", 32, 0, 100, "character_2"}}) {
        SCOPED_TRACE(k.name);
        start_with([&](acc& a) {
            a.coin = k.coins;
            a.diamond = k.diamonds;
        });
        // The tens give the tab and the units the entry: 25 is tab 2, entry 5, and 32 is tab 3,
        // entry 2.
        const int t = k.list_id / 10, j = k.list_id % 10;
        c->shop_buy(t);
        c->weap_buy_eq_canv(k.list_id);
        EXPECT_EQ(c->account->coin, 0);
        EXPECT_EQ(c->account->diamond, 0);
        // Buying makes an entry owned, not equipped. Equipping takes a second press on the same
        // row.
        EXPECT_EQ(shop_family(*c->account, t)->at(j).eqp, not_eqip);
        EXPECT_EQ(price(t, j), "Equip");
        EXPECT_EQ(icon(t, j), shop_row::owned_icon);
        EXPECT_EQ(action(t, j), shop_row::equip_colour);
        EXPECT_TRUE(logged(k.logged_name));
        // The whole account is compared, so the file must hold the price taken and the new entry
        // together.
        EXPECT_EQ(saved(), *c->account);
        // The game is ended before the next case writes its own starting save, so nothing of this
        // round can land on top of it.
        scene.reset();
        engine::clear_log();
    }
}

TEST_F(Shop, APowerUpPressAddsOneUnitAndKeepsThePriceLabel) {
    // Exactly one magnet at 500 and one blue fire at 200: a unit sold twice or a wrong price would
    // not end at zero.
    start_with([](acc& a) { a.coin = 700; });
    c->shop_buy(tab::power_ups);
    c->weap_buy_eq_canv(slot::magnet);
    c->weap_buy_eq_canv(slot::blue_fire);
    EXPECT_EQ(c->account->coin, 0);
    EXPECT_EQ(count(tab::power_ups, slot::magnet), "x1");
    EXPECT_EQ(count(tab::power_ups, slot::blue_fire), "x1");
    EXPECT_EQ(price(tab::power_ups, slot::magnet), "500");
    EXPECT_TRUE(logged("power_ups"));
    EXPECT_EQ(saved().all_stuf[slot::magnet].max_pul, 1);
}

// A purchase gives the player something to lose: the platform is asked to keep the data then,
// and not for a press that buys nothing.
TEST_F(Shop, APurchaseAsksThePlatformToKeepTheDataAndAPressThatBuysNothingDoesNot) {
    int asked = 0;
    // The asker refers to a local variable of this test, so it must be taken out again before the
    // test ends, as the last line does.
    engine::set_keep_data_asker([&] { ++asked; });
    struct Case {
        const char* name;
        int list_id;
        std::int64_t coins, diamonds;
        int asks;
    };
    for (const Case& k :
         {Case{"a gun", 11, 10000, 0, 1}, Case{"a character", 32, 0, 100, 1},
          Case{"a power-up", 10 * tab::power_ups + slot::magnet, 500, 0, 1}, Case{"too few coins", 11, 9999, 0, 0},
          Case{"equipping what is owned", 20, 0, 0, 0}, Case{"no such row", 19, 10000, 0, 0}}) {
        SCOPED_TRACE(k.name);
        // Set back before the game starts, so a request made during start-up would be counted too
        // and spoil the cases that expect none.
        asked = 0;
        start_with([&](acc& a) {
            a.coin = k.coins;
            a.diamond = k.diamonds;
        });
        // The last case's 19 comes apart as tab 1, entry 9: the tab exists and can be shown, but
        // it has only five guns.
        c->shop_buy(k.list_id / 10);
        c->weap_buy_eq_canv(k.list_id);
        EXPECT_EQ(asked, k.asks);
        scene.reset();
        engine::clear_log();
    }
    engine::set_keep_data_asker({});
}

// 9999 coins against a price of 10000: "not money" for exactly 2 seconds, the buttons out of
// reach meanwhile, then the price again; nothing is taken.
TEST_F(Shop, TooFewCoinsShowNotMoneyForTwoSecondsThenThePrice) {
    start_with([](acc& a) { a.coin = 9999; });
    // The presses below are taps by the pointer, which reach a button only when it is on the
    // screen. So the shop is opened, the tab chosen and a frame run first; tests that call
    // weap_buy_eq_canv directly need none of this.
    open_from(c->menu);
    c->shop_buy(tab::guns);
    frames(1);
    tap(action_button(tab::guns, 1));
    EXPECT_TRUE(logged("не тенге "));
    EXPECT_EQ(price(tab::guns, 1), "not money");
    EXPECT_EQ(action(tab::guns, 1), (Color{255, 0, 0, 255}));
    EXPECT_FALSE(takes_presses(tab::guns, 1));
    tap(action_button(tab::guns, 1));  // out of reach: no second routine
    EXPECT_EQ(state()["shop"]["tabs"][1][1]["interactable"], false);

    frames(kNotMoneyFrames - 3);  // with the second tap's two frames: one frame short
    EXPECT_EQ(price(tab::guns, 1), "not money");
    frames(1);
    EXPECT_EQ(price(tab::guns, 1), "10000 rub");
    EXPECT_EQ(action(tab::guns, 1), shop_row::buy_colour);
    EXPECT_TRUE(takes_presses(tab::guns, 1));
    EXPECT_EQ(c->account->coin, 9999);
    EXPECT_EQ(c->account->all_weap[1].eqp, not_);
    // Another two seconds pass. A routine begun by the second tap would have run out within them,
    // and the row must still show its price.
    frames(kNotMoneyFrames);
    EXPECT_EQ(price(tab::guns, 1), "10000 rub");
}

// What the player cannot pay for yet carries a lock over its button, whose colour stays the buy
// colour; the lock goes once the balance reaches the price, and owned entries never have one.
TEST_F(Shop, ALockMarksWhatThePlayerCannotPayForYet) {
    // Asks for the badge's own switch, not whether it can be seen, because rows of tabs behind the
    // open one are looked at too.
    auto locked = [this](int t, int j) { return action_button(t, j).find_child(shop_row::lock_badge)->active_self(); };
    // The price comes from the catalogue, so the test stays one coin short of it even if the price
    // is changed.
    const std::int64_t gun_1 = ff_records::default_account().all_weap.at(1).price;
    start_with([&](acc& a) {
        a.coin = gun_1 - 1;
        a.diamond = 0;
    });
    screen().open_shop(tab::guns);
    frames(1);
    EXPECT_FALSE(locked(tab::guns, 0)) << "equipped";
    EXPECT_TRUE(locked(tab::guns, 1));
    EXPECT_EQ(action(tab::guns, 1), shop_row::buy_colour);
    EXPECT_TRUE(locked(tab::characters, 1)) << "no diamonds";
    EXPECT_FALSE(locked(tab::characters, 0)) << "owned";

    // The balance is changed with no press on any row, so the lock has to follow the account by
    // itself within the next frame.
    c->account->coin = gun_1;
    frames(1);
    EXPECT_FALSE(locked(tab::guns, 1));
    c->weap_buy_eq_canv(11);
    // With no coins left, the bought gun stays without a lock while the power-up gets one: the
    // lock depends on what is still for sale as well as on the balance.
    c->account->coin = 0;
    frames(1);
    EXPECT_FALSE(locked(tab::guns, 1)) << "bought";
    EXPECT_TRUE(locked(tab::power_ups, 0)) << "power-ups are for sale again and again";
}

TEST_F(Shop, CharactersAreBoughtWithDiamondsOnly) {
    // 100 is also the character's price in diamonds, so a purchase that looked at the coins by
    // mistake would go through.
    start_with([](acc& a) { a.coin = 100; });
    c->shop_buy(tab::characters);
    c->weap_buy_eq_canv(31);
    EXPECT_EQ(price(tab::characters, 1), "not money");
    EXPECT_EQ(c->account->coin, 100);
    EXPECT_EQ(c->account->all_pers[1].eqp, not_);
    frames(kNotMoneyFrames);
    EXPECT_EQ(price(tab::characters, 1), "100 dol");
}

// Each failed press has its own routine and row, power-ups too (they are told like the rest).
TEST_F(Shop, FailedPressesRestoreTheirOwnRowsEachAfterItsTwoSeconds) {
    start_game();
    for (int t = 0; t < 3; ++t) c->shop_buy(t);
    c->weap_buy_eq_canv(11);
    frames(30);
    c->weap_buy_eq_canv(22);
    c->weap_buy_eq_canv(slot::blue_fire);
    EXPECT_EQ(action(tab::power_ups, slot::blue_fire), (Color{255, 0, 0, 255}));
    EXPECT_EQ(price(tab::power_ups, slot::blue_fire), "not money");
    // This is frame 120 for the gun's press and frame 90 for the two made 30 frames later. The
    // gun's row is back and the others still wait; 30 more frames bring them to 120 as well.
    frames(kNotMoneyFrames - 30);
    EXPECT_EQ(price(tab::guns, 1), "10000 rub");
    EXPECT_EQ(price(tab::starters, 2), "not money");
    EXPECT_EQ(price(tab::power_ups, slot::blue_fire), "not money");
    frames(30);
    EXPECT_EQ(price(tab::starters, 2), "5000000 rub");
    EXPECT_EQ(price(tab::power_ups, slot::blue_fire), "200");
    EXPECT_EQ(action(tab::power_ups, slot::blue_fire), shop_row::buy_colour);
    EXPECT_EQ(count(tab::power_ups, slot::blue_fire), "x0");
    EXPECT_TRUE(takes_presses(tab::starters, 2));
}

TEST_F(Shop, EquippingDemotesTheEquippedEntryAndLeavesTheOtherOwnedAtEquip) {
    start_with([](acc& a) {
        // With gun 0 equipped from the start, four guns are owned and gun 4 is not. Equipping gun
        // 2 must then change guns 0 and 2 and leave the others as they were.
        for (int j : {1, 2, 3}) a.all_weap[j].eqp = not_eqip;
    });
    c->shop_buy(tab::power_ups);
    c->shop_buy(tab::guns);
    c->weap_buy_eq_canv(12);
    // The equipped gun is a pointer into the account's own list. With no flight under way it moves
    // at once; during a flight it waits for the next reset.
    EXPECT_EQ(c->eq_weap, &c->account->all_weap[2]);
    const char* labels[] = {"Equip", "Equip", "Equipped", "Equip", "10000000 rub"};
    const ff_records::equiping states[] = {not_eqip, not_eqip, eqip, not_eqip, not_};
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(price(tab::guns, j), labels[j]);
        EXPECT_EQ(c->account->all_weap[j].eqp, states[j]);
    }
    EXPECT_EQ(icon(tab::guns, 0), shop_row::owned_icon);
    EXPECT_EQ(action(tab::guns, 0), shop_row::equip_colour);
    EXPECT_EQ(icon(tab::guns, 2), shop_row::equipped_icon);
    EXPECT_EQ(action(tab::guns, 2), shop_row::equipped_colour);
    EXPECT_EQ(icon(tab::guns, 4), engine::Color::white());
    EXPECT_EQ(saved().all_weap[2].eqp, eqip);

    const auto shop = state()["shop"];
    EXPECT_EQ(shop["tabs"][1][2]["price"], "Equipped");
    EXPECT_EQ(shop["tabs"][1][0]["icon_colour"], nlohmann::ordered_json::array({255, 255, 255, 100}));
    // Only power-ups are held in numbers, so a gun's row has no count at all in the description,
    // not a count of zero.
    EXPECT_FALSE(shop["tabs"][1][0].contains("count"));
    EXPECT_EQ(shop["tabs"][0][0]["count"], "x2");
}

// Every press on a row saves, whatever it did; a number that names no row does nothing at all.
TEST_F(Shop, EveryPressOnARowSavesAndANumberNamingNoRowNeither) {
    start_game();
    for (int list_id : {10, 20, 30, 11, 31, 3}) {
        SCOPED_TRACE(list_id);
        // A mark that nothing has saved, different for each press: 1010 for row 10, 1003 for row
        // 3. Finding it on the disk proves that this very press saved, whether it bought something
        // or not.
        c->account->record = 1000 + list_id;  // not yet saved
        c->weap_buy_eq_canv(list_id);
        EXPECT_EQ(saved().record, 1000 + list_id);
    }
    const acc before = saved();
    // 6, 15, 26 and 33 lie one past the end of tabs 0 to 3, which have 6, 5, 6 and 3 rows; 40 and
    // 99 would be tabs 4 and 9. The negative ones need a check of their own, since in C++ -1 / 10
    // is 0 and would pass for tab 0.
    for (int list_id : {-1, -10, 40, 99, 6, 15, 26, 33}) {
        SCOPED_TRACE(list_id);
        engine::clear_log();
        // Again a mark that is not saved. Here it must not reach the disk, so the file still
        // equals the account read before the loop.
        c->account->record = 5;
        c->weap_buy_eq_canv(list_id);
        EXPECT_TRUE(logged("shop: list_id " + std::to_string(list_id) + " names no row (" +
                           (list_id < 0 || list_id >= 40 ? "no such tab" : "no such entry") + "), nothing bought"));
        EXPECT_EQ(saved(), before);
    }
    c->shop_buy(7);
    EXPECT_TRUE(logged("shop: there is no tab 7"));
}

TEST_F(Shop, LeavingReturnsToTheScreenTheShopWasReachedFrom) {
    struct Case {
        const char* name;
        bool game_over, paused;
        // A pointer to the controller's member, not to an object, because each case starts a new
        // game with new objects.
        engine::ObjRef ff::*back;
    };
    for (const Case& k :
         {Case{"the title", false, false, &ff::menu}, Case{"the pause menu", false, true, &ff::paus_menu},
          Case{"the game over", true, false, &ff::rebut}, Case{"a paused game over", true, true, &ff::rebut}}) {
        SCOPED_TRACE(k.name);
        start_game();
        if (k.game_over) {
            c->game_over_show();
            frames(180);
            // Only the flag is set, without going through the pause menu. The last case uses it to
            // show that the game over takes precedence over the pause when the shop picks its way
            // back.
            c->paus_bool = k.paused;
        } else if (k.paused) {
            launch_at({20, 30}, {8, 3});
            frames(2);
            c->paused_canv();
        }
        const engine::ObjRef& from = c->*k.back;
        ASSERT_TRUE(shown(from));
        open_from(from);
        EXPECT_TRUE(shop_open());
        EXPECT_TRUE(shown(c->fon));
        EXPECT_FALSE(shown(c->menu) || shown(c->paus_menu) || shown(c->rebut));
        EXPECT_EQ(state()["shop"]["open"], 0);

        close_shop();
        EXPECT_FALSE(shop_open());
        EXPECT_TRUE(state()["shop"]["open"].is_null());
        EXPECT_FALSE(shown(c->fon));
        // Comparing member pointers checks all three screens at once: the one the shop was opened
        // from is shown and the two others are not.
        for (auto screen : {&ff::menu, &ff::paus_menu, &ff::rebut})
            EXPECT_EQ(shown(c->*screen), screen == k.back) << (c->*screen)->name();
        scene.reset();
    }
}

// A tab shown by other means than the menus' shop buttons (an input script, say) opens the shop
// too, each time.
TEST_F(Shop, ShowingATabOpensTheClosedShop) {
    start_game();
    // The second round starts from a shop that was opened and closed before, so opening by a tab
    // must work more than once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        c->shop_buy(tab::starters);
        frames(1);
        EXPECT_TRUE(shop_open());
        EXPECT_TRUE(shown(c->fon));
        EXPECT_FALSE(shown(c->menu));
        EXPECT_EQ(state()["shop"]["open"], tab::starters);
        close_shop();
        EXPECT_FALSE(shop_open());
        EXPECT_TRUE(shown(c->menu));
    }
}

// The back button leaves the shop for the screen it came from; a paused flight stays paused.
TEST_F(Shop, TheBackButtonLeavesTheShop) {
    start_game();
    launch_at({20, 30}, {8, 3});
    frames(2);
    c->paused_canv();
    open_from(c->paus_menu);
    c->app_back();
    frames(1);
    EXPECT_FALSE(shop_open());
    EXPECT_TRUE(shown(c->paus_menu));
    EXPECT_TRUE(c->paus_bool);
    // The clock still stands after the shop has closed, so leaving it did not set the flight
    // going. The second press of the back button is what ends the pause.
    EXPECT_EQ(scene->time_scale(), 0);
    c->app_back();
    EXPECT_FALSE(c->paus_bool);
}

TEST_F(Shop, ATabButtonShowsItsPanelAlone) {
    start_game();
    open_from(c->menu);
    // The order jumps forwards and backwards and returns to tab 3, so a panel or a button colour
    // left over from an earlier tab would show.
    for (int t : {2, 3, 1, 0, 3}) {
        tap(*screen().shop->find_child("tab_" + std::to_string(t)));
        const auto panels = state()["visible"]["shop"];
        for (int other = 0; other < 4; ++other) {
            EXPECT_EQ(panels[other], other == t) << "tab " << t << " panel " << other;
            EXPECT_EQ(screen().tab_buttons[other]->color == engine::Color::white(), other == t) << "tab " << t;
        }
        EXPECT_EQ(state()["shop"]["open"], t);
    }
}

// The shop's backdrop keeps presses from the launcher under it: the pull on the slingshot's
// pouch that throws the hero at the title throws nothing through the open shop.
TEST_F(Shop, APressThroughTheOpenShopReachesNoLauncher) {
    // The round at the title is the control: the same pull must throw the hero there, or its
    // failure through the open shop would prove nothing.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "through the shop" : "at the title");
        equip_starter_in_save(starter::slingshot);
        use_rule_tuning();  // a pull this short throws the hero clear of the ground in that fall
        start_game();
        if (open) open_from(c->menu);
        const engine::Vec3 pouch = launcher()->object().find_in_children<w1_2>()->object().position();
        press({pouch.x, pouch.y});
        // Ten steps of 0.4 to the left and 0.3 down end 4 and 3 units from the pouch, a pull of 5
        // in all, made gradually as a finger would.
        for (int i = 1; i <= 10; ++i) drag({pouch.x - 0.4f * i, pouch.y - 0.3f * i});
        release();
        frames(30);
        EXPECT_EQ(c->game, !open);
        EXPECT_EQ(shop_open(), open);
        scene.reset();
    }
}

// What is bought and equipped is what the next flight uses, in this run and after a restart.
TEST_F(Shop, ThePurchaseIsWhatTheNextFlightUsesAlsoAfterARestart) {
    start_with([](acc& a) {
        // The exact prices of starter 1 and gun 1, with the diamonds for character 2 below, so
        // both balances must come out at zero.
        a.coin = 100000 + 10000;
        a.diamond = 100;
    });
    // Each number comes twice: the first press buys the entry and the second equips it.
    for (int list_id : {21, 21, 11, 11, 32, 32}) c->weap_buy_eq_canv(list_id);
    EXPECT_EQ(c->account->coin, 0);
    EXPECT_EQ(c->account->diamond, 0);

    auto expect_flight_uses = [&](int starter_id, int gun_id, int character_id) {
        EXPECT_EQ(c->eq_cannon->id, starter_id);
        EXPECT_EQ(launcher()->ip, starter_id);
        EXPECT_EQ(c->eq_weap->id, gun_id);
        EXPECT_EQ(c->weap_ref->sprite, c->weap_pic[gun_id]);
        for (std::size_t i = 0; i < c->puls_ref.size(); ++i) {
            // The gun's magazine size decides how many shot icons are on; those past it must be
            // switched off, and their sprite does not matter.
            const bool shot = static_cast<std::int32_t>(i) < c->eq_weap->max_pul;
            EXPECT_EQ(c->puls_ref[i]->object().active_self(), shot) << i;
            if (shot) {
                EXPECT_EQ(c->puls_ref[i]->sprite, c->bulet[gun_id]) << i;
            }
        }
        // The equipped gun must be fully loaded, as the reset before a flight fills it up to its
        // magazine size.
        EXPECT_EQ(c->eq_weap->to_pul, c->account->all_weap[gun_id].max_pul);
        EXPECT_EQ(c->eq_pers->id, character_id);
        EXPECT_EQ(hero_object()->find_in_children<engine::SpriteRenderer>()->sprite,
                  c->mnogo_huev[character_id].pod_hui[face::start]);
    };
    c->rebut_canv();
    frames(1);
    expect_flight_uses(starter::slingshot, 1, 2);

    // From here on the answers can come only from the file: the old scene is gone, and the new one
    // loads what the purchases saved.
    scene.reset();
    start_game();
    expect_flight_uses(starter::slingshot, 1, 2);
    EXPECT_EQ(c->account->all_canon[starter::cannon].eqp, not_eqip);
}

// Back at the title the launcher seated is the one just equipped.
TEST_F(Shop, ClosingTheShopAtTheTitleSeatsTheEquippedLauncher) {
    start_with([](acc& a) { a.all_canon[starter::fuse_barrel].eqp = not_eqip; });
    open_from(c->menu);
    c->weap_buy_eq_canv(20 + starter::fuse_barrel);
    // Equipping alone leaves the old launcher standing behind the open shop. The change is made on
    // closing, which is why this is looked at before and after.
    EXPECT_EQ(launcher()->ip, starter::cannon);
    close_shop();
    EXPECT_TRUE(shown(c->menu));
    EXPECT_EQ(launcher()->ip, starter::fuse_barrel);
    // The hero has to be moved along with the change: it sits two levels below the new launcher's
    // object, not below the one it replaced.
    EXPECT_EQ(hero_object()->parent()->parent(), &launcher()->object());
}

// A child process buys power-ups as fast as it can, each purchase saved, until it is killed at
// a random moment; the save must then hold a whole account from before or after a purchase.
TEST_F(Shop, AProcessKilledDuringThePurchasesSaveLeavesTheOldOrTheNewAccount) {
    // At 200 coins a unit this pays for five billion purchases, far more than the short rounds can
    // make, so the child does not run out of money.
    constexpr std::int64_t kCoins = 1'000'000'000'000;
    constexpr int kRounds = 20;
    start_with([&](acc& a) { a.coin = kCoins; });
    const acc start = without_charges(saved());
    // The game is ended before the forks. A fork copies only the calling thread, so a child made
    // with the save's thread running would have its state but not the thread.
    scene.reset();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    const std::int64_t price = ff_records::default_account().all_stuf[slot::blue_fire].price;

    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child writes one byte when its game is up, and the parent starts the random delay
        // after reading it. Without this, the kill could fall into the start-up, before any
        // purchase.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            start_game();
            const char go = 1;
            (void)!write(ready[1], &go, 1);
            // The loop has no way out, so the child does not return into the test runner and run
            // the other tests a second time. Its end is the kill below.
            for (;;) c->weap_buy_eq_canv(slot::blue_fire);
        }
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        close(ready[1]);
        usleep(static_cast<useconds_t>(delay_us(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The parent has no scene here, so this reads the file just as the killed child left it.
        // The next round's child starts from it, and the purchases add up over the rounds.
        const acc loaded = saved();
        const std::int64_t units = loaded.all_stuf[slot::blue_fire].max_pul;
        // Coins and units change together in one purchase: after three of them 600 coins are
        // missing and 3 units are held. A file mixing two accounts would break this sum.
        EXPECT_EQ(loaded.coin + price * units, kCoins) << loaded;
        // Apart from the purchases, only the charges a start-up fills in may differ.
        acc rest = without_charges(loaded);
        // Coins and units were checked above by their sum and differ from the start by design, so
        // they are set back before the rest is compared.
        rest.coin = start.coin;
        rest.all_stuf[slot::blue_fire].max_pul = start.all_stuf[slot::blue_fire].max_pul;
        EXPECT_EQ(rest, start);
    }
    // Without this the test could pass on a file that no child ever changed.
    EXPECT_GT(saved().all_stuf[slot::blue_fire].max_pul, 0) << "no purchase reached the file";
    EXPECT_FALSE(std::filesystem::exists(data_dir / "jop.jop.bad"));
}

// The pause menu's shop during a flight, reached and used by taps.
class ShopInFlight : public Shop {
protected:
    void pause_and_open_tab(int t) {
        launch_at({20, 30}, {8, 3});
        frames(2);
        tap(*button_for(*c->pause, "paused_canv"));
        ASSERT_TRUE(c->paus_bool);
        open_from(c->paus_menu);
        // Called directly once the shop is open; the frame after it puts the tab on the screen, so
        // that the test's taps can reach its rows.
        c->shop_buy(t);
        frames(1);
    }
};

// Equipped at once in the shop, the new gun waits for the next flight: this one goes on with
// the shots and the icons it started with, and no tap burns a spare shot for the gun's lack.
TEST_F(ShopInFlight, AGunEquippedDuringTheFlightTakesOverAtTheNextFlightReset) {
    start_with([](acc& a) {
        a.coin = 10000;
        a.all_stuf[slot::spare_shot].max_pul = 2;
    });
    // Kept from before the flight, to compare with after the purchase: the controller must still
    // point to this same gun.
    ff_records::all_so* flight_gun = c->eq_weap;
    pause_and_open_tab(tab::guns);
    tap(action_button(tab::guns, 1));  // buys
    tap(action_button(tab::guns, 1));  // equips
    EXPECT_EQ(price(tab::guns, 1), "Equipped");
    EXPECT_EQ(c->account->all_weap[1].eqp, eqip);
    EXPECT_EQ(saved().all_weap[1].eqp, eqip);
    EXPECT_EQ(c->eq_weap, flight_gun);
    EXPECT_EQ(c->eq_weap->to_pul, 6);

    close_shop();
    tap(*button_for(*c->paus_menu, "paused_canv"));
    ASSERT_TRUE(c->game);
    // Two shots take the flight's gun from 6 to 4. The icons go out from the last one down, so the
    // second shot dims number 4, which still shows the old gun's bullet.
    for (int shot = 0; shot < 2; ++shot) {
        pointer.position = {900, 300};
        pointer.down = pointer.held = true;
        frames(1);
        release();
    }
    EXPECT_EQ(flight_gun->to_pul, 4);
    EXPECT_EQ(c->puls_ref[4]->color, (engine::Color{255, 255, 255, 50}));
    EXPECT_EQ(c->puls_ref[4]->sprite, c->bulet[0]);
    // Both spare shots are still there, so the two taps were paid for by the gun of this flight.
    EXPECT_EQ(c->account->all_stuf[slot::spare_shot].max_pul, 2);

    // The reset is where the gun equipped in the shop takes over, with its own full magazine and
    // its own pictures.
    c->rebut_canv();
    EXPECT_EQ(c->eq_weap, &c->account->all_weap[1]);
    EXPECT_EQ(c->eq_weap->to_pul, 6);
    EXPECT_EQ(c->puls_ref[0]->sprite, c->bulet[1]);
    EXPECT_EQ(c->weap_ref->sprite, c->weap_pic[1]);
}

// The pause stops the game's clock, not the shop's 2 s of "not money".
TEST_F(ShopInFlight, AFailedBuyComesBackAfterTwoSecondsWhileTheGameIsPaused) {
    start_with([](acc& a) { a.coin = 9999; });
    pause_and_open_tab(tab::guns);
    tap(action_button(tab::guns, 1));
    EXPECT_EQ(price(tab::guns, 1), "not money");
    // No second tap here to count in: 119 frames leave the message standing and the 120th brings
    // the price back, with the game's time scale at 0 throughout.
    frames(kNotMoneyFrames - 1);
    EXPECT_EQ(price(tab::guns, 1), "not money");
    EXPECT_FALSE(takes_presses(tab::guns, 1));
    frames(1);
    EXPECT_EQ(scene->time_scale(), 0);
    EXPECT_EQ(price(tab::guns, 1), "10000 rub");
    EXPECT_EQ(action(tab::guns, 1), shop_row::buy_colour);
    EXPECT_TRUE(takes_presses(tab::guns, 1));
}

// A power-up count cannot go past the largest 32-bit number: the last unit is sold, then the
// row says it is full and a press takes nothing.
TEST_F(Shop, APowerUpAtTheMostUnitsIsFullAndSellsNoMore) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // The magnet starts full and blue fire one unit below, so one row is full from the beginning
    // and the other becomes full by a purchase.
    start_with([](acc& a) {
        a.coin = 1000;
        a.all_stuf[slot::magnet].max_pul = most;
        a.all_stuf[slot::blue_fire].max_pul = most - 1;
    });
    open_from(c->menu);
    c->shop_buy(tab::power_ups);
    frames(1);
    EXPECT_EQ(price(tab::power_ups, slot::magnet), "Full");
    EXPECT_EQ(price(tab::power_ups, slot::blue_fire), "200");

    tap(action_button(tab::power_ups, slot::blue_fire));
    tap(action_button(tab::power_ups, slot::blue_fire));
    tap(action_button(tab::power_ups, slot::magnet));
    // Of the three taps only the first sells: 1000 - 200 = 800. The second finds blue fire full,
    // the third the magnet, and neither takes a coin.
    EXPECT_EQ(c->account->coin, 800);
    for (int s : {slot::magnet, slot::blue_fire}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(count(tab::power_ups, s), "x2147483647");
        EXPECT_EQ(price(tab::power_ups, s), "Full");
        EXPECT_EQ(saved().all_stuf[static_cast<std::size_t>(s)].max_pul, most);
    }
    // The number in the line is the entry within the tab: 2 is the magnet, the last one tapped.
    EXPECT_TRUE(logged("shop: power-up 2 is at the most units one can hold, nothing bought"));
}
