#pragma once
// The player's account and the item catalogue it carries. The controller `ff` inherits these
// records, so the game spells them `ff::acc`, `ff::all_so`, `ff::equiping`, `ff::tip_item`.
#include <cstdint>
#include <vector>

#include "engine/base/math.h"

struct ff_records {
    enum class equiping : int {
        not_ = 0,  // "not" is a C++ keyword
        not_eqip = 1,
        eqip = 2,
    };

    enum class tip_item : int { персонажи = 0, стартеры = 1, пушки = 2, стафы = 3 };

    // One catalogue entry: a power-up, gun, starter or character.
    struct all_so {
        std::int32_t id = 0;  // position in its list and index into the per-id content lists
        float power = 0;      // starter: launch power
        bool pricel = false;  // starter: has a sight, aims at the pointer
        engine::Vec3 in_pers;
        std::int64_t price = 0;  // coins; diamonds for characters
        equiping eqp = equiping::not_;
        float rot = 0;             // starter with a sight: aiming rate
        engine::Vec3 vec;          // starter: launch direction, written while aiming
        float pow = 0;             // gun: shot power
        std::int32_t max_pul = 0;  // gun: shots per flight; power-up: charges or units owned
        std::int32_t to_pul = 0;   // shots or charges left in this flight
        tip_item tip_Item = tip_item::персонажи;

        all_so() = default;
        // Power-ups and guns.
        all_so(std::int32_t id, float pow, std::int32_t max_pul, std::int64_t price, equiping eqp, tip_item tip_Item);
        // Starters.
        all_so(std::int32_t id, float power, bool pricel, engine::Vec3 in_pers, std::int64_t price, equiping eqp,
               float rot, tip_item tip_Item);
        // Characters.
        all_so(std::int32_t id, std::int64_t price, equiping eqp, tip_item tip_Item);

        friend bool operator==(const all_so&, const all_so&) = default;
    };

    // Everything the player owns; the lists never gain or lose entries after the account is
    // built or loaded, so pointers to entries (the equipped items) stay valid.
    struct acc {
        std::int64_t coin = 0;
        std::int64_t diamond = 0;
        std::vector<all_so> all_stuf;   // power-ups
        std::vector<all_so> all_weap;   // guns
        std::vector<all_so> all_canon;  // starters
        std::vector<all_so> all_pers;   // characters
        std::int64_t record = 0;        // best distance in metres
        std::int32_t rekl = 0;          // game overs since the last interstitial advert

        acc() = default;
        acc(std::int64_t coin, std::int64_t diamond, std::vector<all_so> all_stuf, std::vector<all_so> all_weap,
            std::vector<all_so> all_canon, std::vector<all_so> all_pers);

        friend bool operator==(const acc&, const acc&) = default;
    };

    // A new player's account. Inside `ff`, whose default_account() returns the stored one,
    // spell it ff_records::default_account().
    static acc default_account();
};
