#pragma once
// Sums into coins and diamonds. A loaded account may already hold a huge amount, and a signed
// overflow would be undefined, so every sum stops at the ends of the 64-bit range instead.
#include <cstdint>
#include <limits>

#include "game/core/account.h"

// Per-flight counts (coins and diamonds picked up) stop at the ends of their 32-bit range.
inline std::int32_t add_count(std::int32_t count, std::int32_t change) {
    std::int32_t sum;
    if (!__builtin_add_overflow(count, change, &sum)) return sum;
    return change > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

inline std::int64_t add_money(std::int64_t amount, std::int64_t change) {
    std::int64_t sum;
    if (!__builtin_add_overflow(amount, change, &sum)) return sum;
    return change > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The one way coins and diamonds are paid into the account: the pickups, the distance and the
// record bonus at the game over, the rewarded advert's diamond.
inline void credit(ff_records::acc& account, std::int64_t coins, std::int64_t diamonds = 0) {
    account.coin = add_money(account.coin, coins);
    account.diamond = add_money(account.diamond, diamonds);
}
