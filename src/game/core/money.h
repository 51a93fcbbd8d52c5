#pragma once
// Sums into coins and diamonds. A loaded account may already hold a huge amount, and a signed
// overflow would be undefined, so every sum stops at the ends of the 64-bit range instead.
#include <cstdint>
#include <limits>

inline std::int64_t add_money(std::int64_t amount, std::int64_t change) {
    std::int64_t sum;
    if (!__builtin_add_overflow(amount, change, &sum)) return sum;
    return change > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
