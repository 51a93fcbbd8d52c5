/*
 * Turns script text into a list of advert events ordered by frame. parse_ad_script() splits off
 * the frame number and leaves the rest of the line to parse_ad_line(), which tests can also call
 * directly. Parsing is all or nothing: the first bad line fills in the error and no lines are
 * returned.
 */
#include "engine/ads/ad_script.h"

#include <charconv>
#include <sstream>
#include <utility>

namespace engine::ads {
namespace {

const std::pair<const char*, Event> kEvents[] = {
    {"loaded", Event::loaded},
    {"failed", Event::failed_to_load},
    {"opening", Event::opening},
    {"failed_to_show", Event::failed_to_show},
    {"reward", Event::earned_reward},
    {"closed", Event::closed},
    {"leaving", Event::leaving_application},
};

// The whole word must be a number: "12x", an empty word and a value too large for T all fail.
template <class T>
bool number(std::string_view word, T& out) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size();
}

// Dropping '\r' as well lets scripts with Windows line ends parse.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// "rewarded#2" gives the rewarded format and serial 2. "#0" is refused because a serial of 0
// stands for the newest object, which is written by leaving the '#' out.
bool target(std::string_view word, ScriptLine& out) {
    const auto hash = word.find('#');
    const std::string_view name = word.substr(0, hash);
    if (name == "interstitial") out.format = Format::interstitial;
    else if (name == "rewarded") out.format = Format::rewarded;
    else return false;
    if (hash == std::string_view::npos) return true;
    return number(word.substr(hash + 1), out.serial) && out.serial > 0;
}

}  // namespace

std::optional<ScriptLine> parse_ad_line(std::uint64_t frame, const std::string& rest, std::string& error) {
    std::istringstream words(rest);
    std::string who, what;
    words >> who >> what;
    ScriptLine line;
    line.frame = frame;
    if (!target(who, line)) {
        error = "expected interstitial or rewarded, optionally with #N";
        return std::nullopt;
    }
    const auto* found =
        std::find_if(std::begin(kEvents), std::end(kEvents), [&](const auto& e) { return what == e.first; });
    if (found == std::end(kEvents)) {
        error = "unknown advert event \"" + what + "\"";
        return std::nullopt;
    }
    line.event = found->second;
    // What the two extractions left over is the message: "rewarded failed No fill" leaves " No
    // fill", trimmed to "No fill".
    std::string message;
    std::getline(words, message);
    message = trim(message);
    const bool failure = line.event == Event::failed_to_load || line.event == Event::failed_to_show;
    if (!failure && !message.empty()) {
        error = what + " takes no message";
        return std::nullopt;
    }
    line.message = std::move(message);
    return line;
}

std::optional<std::vector<ScriptLine>> parse_ad_script(const std::string& text, ScriptError& error) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        // Counts blank lines and comments too, so the number matches the line in an editor.
        ++line_no;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find_first_of(" \t");
        std::uint64_t frame = 0;
        std::string why;
        std::optional<ScriptLine> parsed;
        // The three failures share the exit below: each leaves `parsed` empty and a reason in
        // `why`. Equal frames pass and keep their order in the script; frame 120 after frame 200
        // is refused.
        if (space == std::string::npos || !number(std::string_view(line).substr(0, space), frame))
            why = "expected a frame number, an advert and an event";
        else if (parsed = parse_ad_line(frame, line.substr(space + 1), why);
                 parsed && !lines.empty() && frame < lines.back().frame)
            why = "frames must not go backwards", parsed.reset();
        if (!parsed) {
            error = {line_no, why + ": \"" + line + "\""};
            return std::nullopt;
        }
        // parse_ad_line() leaves this at 0, which the scripted provider takes to mean that the
        // event came from no script line.
        parsed->line = line_no;
        lines.push_back(std::move(*parsed));
    }
    return lines;
}

}  // namespace engine::ads
