#pragma once
// The shop's part of the runner's state object: which tab is shown and every row's look.
#include <nlohmann/json.hpp>

class ff;

// `shop`: {open: the shown tab or null, tabs: per tab the rows' colours, count, price and
// whether their buttons take presses}.
nlohmann::ordered_json describe_shop(const ff& controller);
// The four tab panels, shown or not, inside the shop as it is shown.
nlohmann::ordered_json shop_panels_shown(const ff& controller);
