#include "game/core/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();

// A credit adds to both sums, and a sum at an end of its range stays there (a loaded account
// may hold anything) instead of wrapping round.
TEST(Money, ACreditAddsToBothSumsAndStopsAtTheEnds) {
    struct Case {
        const char* what;
        std::int64_t coin, diamond, coins, diamonds, coin_after, diamond_after;
    };
    const Case cases[] = {
        {"coins and diamonds", 10, 3, 5, 1, 15, 4},
        {"coins only", 10, 3, 7, 0, 17, 3},
        {"coins past the top", kMost - 2, 0, 5, 0, kMost, 0},
        {"diamonds past the top", 0, kMost, 0, 1, 0, kMost},
        {"a debt past the bottom", kLeast + 1, 0, -5, 0, kLeast, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ff_records::acc account;
        account.coin = c.coin;
        account.diamond = c.diamond;
        credit(account, c.coins, c.diamonds);
        EXPECT_EQ(account.coin, c.coin_after);
        EXPECT_EQ(account.diamond, c.diamond_after);
    }
}

}  // namespace
