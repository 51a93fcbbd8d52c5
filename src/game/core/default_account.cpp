/*
 * Holds the starting values of a new player: no coins or diamonds, and the four item lists with
 * their prices and strengths. Each entry's id equals its position in its list, so a new entry
 * belongs at the end.
 */
#include "game/core/account.h"

ff_records::acc ff_records::default_account() {
    using enum equiping;
    constexpr tip_item stuf = tip_item::стафы;
    constexpr tip_item weap = tip_item::пушки;
    constexpr tip_item canon = tip_item::стартеры;
    constexpr tip_item pers = tip_item::персонажи;

    // Guns, starters and characters each have one eqip entry, the free one with id 0; power-ups
    // are all eqip. For example, all_so(1, 14, 6, 10000, not_, weap) is a gun of power 14 with 6
    // shots for 10000 coins, while the 2 in the first power-up gives the player two of it.
    return acc(0, 0,
               {
                   all_so(0, 0, 2, 100000, eqip, stuf),
                   all_so(1, 0, 0, 200000, eqip, stuf),
                   all_so(2, 0, 0, 500, eqip, stuf),
                   all_so(3, 0, 0, 5000000, eqip, stuf),
                   all_so(4, 0, 0, 200, eqip, stuf),
                   all_so(5, 0, 0, 500, eqip, stuf),
               },
               {
                   all_so(0, 8, 6, 0, eqip, weap),
                   all_so(1, 14, 6, 10000, not_, weap),
                   all_so(2, 40, 10, 50000, not_, weap),
                   all_so(3, 60, 16, 500000, not_, weap),
                   all_so(4, 150, 6, 10000000, not_, weap),
               },
               {
                   // Starter 5 really is cheaper than starter 4.
                   all_so(0, 12, false, {1, 1, 1}, 0, eqip, 0, canon),
                   all_so(1, 30, false, {0, 0, 0}, 100000, not_, -3, canon),
                   all_so(2, 70, true, {0, 0, 0}, 5000000, not_, -2, canon),
                   all_so(3, 150, true, {0, 0, 0}, 10000000, not_, -3, canon),
                   all_so(4, 400, false, {0, 0, 0}, 50000000, not_, -3, canon),
                   all_so(5, 500, false, {0, 0, 0}, 10000000, not_, -3, canon),
               },
               {
                   all_so(0, 0, eqip, pers),
                   all_so(1, 100, not_, pers),
                   all_so(2, 100, not_, pers),
               });
}
