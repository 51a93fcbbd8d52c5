#pragma once
// Handing a link of the game to other people: a web page offers the phone's share sheet, or
// copies the link where there is none. The page sets how; elsewhere links cannot be shared and
// the game hands its players something else (a file).
#include <functional>
#include <string>

namespace engine {

// `share` gets the link's fragment (what follows "#" after the page's address) and says in a few
// words for the player what became of it ("Link copied").
void set_link_sharer(std::function<std::string(const std::string& fragment)> share);
bool can_share_links();
std::string share_link(const std::string& fragment);

}  // namespace engine
