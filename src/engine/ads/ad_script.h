#pragma once
// Scripts of advert events, one a line, for tests and bug reports (`--ads script:FILE`):
//   <frame> <format>[#N] <event> [message]
// <format> is "interstitial" or "rewarded"; #N picks the Nth advert object of that format the
// game made (1 is the first), otherwise the newest one when the line comes due. <event> is one
// of loaded, failed, opening, failed_to_show, reward, closed, leaving; the failures take the
// rest of the line as their message. Writing a line twice repeats an event, out of order
// reorders, at a later frame delays it, and leaving it out drops it. Blank lines and lines
// starting with '#' are allowed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/advert.h"
#include "engine/input/input_script.h"

namespace engine::ads {

struct ScriptLine {
    std::uint64_t frame = 0;
    Format format = Format::interstitial;
    std::uint64_t serial = 0;  // 0: the newest object of the format
    Event event = Event::loaded;
    std::string message;
    int line = 0;  // in the script, for messages
};

std::optional<std::vector<ScriptLine>> parse_ad_script(const std::string& text, ScriptError& error);
// One line without its frame, e.g. "rewarded#2 reward" (for tests that add lines as they go).
std::optional<ScriptLine> parse_ad_line(std::uint64_t frame, const std::string& rest, std::string& error);

}  // namespace engine::ads
