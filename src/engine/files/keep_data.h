#pragma once
// Asking the platform to keep the player's data when storage runs short: a browser may clear a
// site's storage under pressure unless it was asked not to. The web page sets how to ask;
// elsewhere nothing is needed and asking does nothing.
#include <functional>

namespace engine {

void set_keep_data_asker(std::function<void()> ask);
// From the game, once the player has something to lose; asking again is harmless.
void ask_to_keep_data();

}  // namespace engine
