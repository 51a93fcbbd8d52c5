#include "policy.h"

#include <algorithm>

#include "game/core/catalogue_ids.h"
#include "shop_items.h"

namespace {

// Frames a careful player lets a push take effect before the next.
constexpr int kSettle = 15;

constexpr std::int32_t id(std::int32_t t, std::int32_t entry) { return 10 * t + entry; }

// The items bought with coins, sorted by `before` (stable: catalogue order among equals).
template <class Less>
std::vector<ShopItem> coin_items(Less before) {
    std::vector<ShopItem> coin;
    for (const ShopItem& i : shop_items())
        if (!i.diamonds) coin.push_back(i);
    std::stable_sort(coin.begin(), coin.end(), before);
    return coin;
}

// Cheapest first, catalogue order among equal prices: a careful player saves for nothing big
// while something small is in reach. It owns the fuse barrel in the end but keeps the big
// cannon, whose launches are always at full strength.
Policy careful() {
    Policy p;
    p.name = "careful";
    const auto coin = coin_items([](const ShopItem& a, const ShopItem& b) { return a.price < b.price; });
    for (const ShopItem& i : coin)
        p.coin_order.push_back({i.list_id, i.list_id != id(tab::starters, starter::fuse_barrel)});
    p.diamond_order = {{id(tab::characters, 1)}, {id(tab::characters, 2)}};
    p.fill_low = 0.9f;
    p.fill_high = 1.0f;
    p.moment = Moment::falling;
    p.low_height = 6;
    p.units_per_flight = 1;
    return p;
}

// Launch power first: every gun and starter by price, then the power-ups; uses everything at
// once and waits for a full swing.
Policy greedy() {
    Policy p;
    p.name = "greedy";
    const auto coin = coin_items([](const ShopItem& a, const ShopItem& b) {
        const bool pa = a.tab() == tab::power_ups, pb = b.tab() == tab::power_ups;
        return pa != pb ? pb : a.price < b.price;
    });
    for (const ShopItem& i : coin) p.coin_order.push_back({i.list_id, true});
    p.diamond_order = {{id(tab::characters, 2)}, {id(tab::characters, 1)}};
    p.fill_low = 0.97f;
    p.fill_high = 1.0f;
    p.moment = Moment::at_launch;
    p.units_per_flight = 6;
    return p;
}

// Any order, any strength, any moment.
Policy random_player(engine::Random& rng) {
    Policy p;
    p.name = "random";
    for (const ShopItem& i : shop_items()) (i.diamonds ? p.diamond_order : p.coin_order).push_back({i.list_id, true});
    auto shuffle = [&](std::vector<BuyStep>& v) {
        for (std::size_t k = v.size(); k > 1; --k)
            std::swap(v[k - 1], v[static_cast<std::size_t>(rng.range(0, static_cast<int>(k)))]);
    };
    shuffle(p.coin_order);
    shuffle(p.diamond_order);
    p.fill_low = 0.2f;
    p.fill_high = 1.0f;
    p.moment = Moment::random;
    p.chance = 1.0f / 90.0f;
    p.units_per_flight = 2;
    return p;
}

// A newcomer: launches at full power, never shoots nor uses a power-up, and buys whatever is
// cheapest once it can, equipping it.
Policy plain() {
    Policy p;
    p.name = "plain";
    const auto coin = coin_items([](const ShopItem& a, const ShopItem& b) { return a.price < b.price; });
    for (const ShopItem& i : coin) p.coin_order.push_back({i.list_id, true});
    p.diamond_order = {{id(tab::characters, 1)}, {id(tab::characters, 2)}};
    p.fill_low = p.fill_high = 1.0f;
    p.moment = Moment::never;
    p.units_per_flight = 0;
    return p;
}

// What can be used now, in the order a player reaches for it: a shield first, the gun, the free
// boosts, then bought units.
std::optional<Action> next_available(const Policy& p, const FlightView& v, bool shield_moment) {
    if (shield_moment && v.shields > 0) return Action{"stuf_activ", slot::shield};
    if (v.shots > 0) return Action{"puff"};
    if (v.boosts > 0) return Action{"stuf_activ", slot::small_boost};
    if (v.units_used < p.units_per_flight)
        for (std::int32_t s : {slot::big_boost, slot::blue_fire, slot::magnet})
            if (v.units[s] > 0) return Action{"stuf_activ", s};
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& policy_names() {
    static const std::vector<std::string> names{"careful", "greedy", "random", "plain"};
    return names;
}

std::optional<Policy> make_policy(const std::string& name, engine::Random& rng) {
    if (name == "careful") return careful();
    if (name == "greedy") return greedy();
    if (name == "random") return random_player(rng);
    if (name == "plain") return plain();
    return std::nullopt;
}

std::optional<Action> decide(const Policy& p, const FlightView& v, engine::Random& rng) {
    switch (p.moment) {
        case Moment::at_launch:
            // One action every ten frames, so each push starts from the last one's speed.
            if (v.frames_since_launch % 10 != 1) return std::nullopt;
            return next_available(p, v, true);
        case Moment::falling: {
            if (v.frames_since_launch == 1 && v.shields > 0) return Action{"stuf_activ", slot::shield};
            if (v.frames_since_action < kSettle || v.height > p.low_height) return std::nullopt;
            // Coming down, or low and nearly stopped (rolling out on the ground).
            const bool coming_down = v.velocity.y < 0 || v.velocity.length() < 5;
            return coming_down ? next_available(p, v, false) : std::nullopt;
        }
        case Moment::random:
            if (rng.range(0.0f, 1.0f) >= p.chance) return std::nullopt;
            return next_available(p, v, rng.range(0, 2) == 0);
        case Moment::never: return std::nullopt;
    }
    return std::nullopt;
}
