/*
 * Turns the settings into JSON text and back, and keeps that text in one file of the data folder.
 * Loading reads the file and hands its text to the parser; a missing file, or a damaged one that
 * could be kept beside, is then written anew with the defaults through the same function that
 * saves. Saving holds the folder's lock while it replaces the file. Trouble ends in a usable
 * answer: the defaults from loading, false from saving.
 */
#include "game/settings/settings.h"

#include <cstdint>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/files/damaged_file.h"
#include "engine/files/durable_file.h"
#include "engine/files/folder_lock.h"
#include "engine/files/json_file.h"
#include "engine/files/json_reader.h"

namespace {

using json = nlohmann::ordered_json;

// Far more than a settings file ever holds: anything longer is not read whole.
constexpr std::uintmax_t kLongestSettings = 1u << 20;

std::string path_in(const std::string& dir) { return dir + "/settings.json"; }

}  // namespace

std::string settings_to_text(const settings& s) {
    // An ordered_json keeps the members in the order given here, where plain nlohmann::json would
    // sort them by name. A new field needs a line here and one in settings_from_text(), or its
    // value is lost at the next load.
    const json doc{{"sound", s.sound},
                   {"music", s.music},
                   {"reduced_flashes", s.reduced_flashes},
                   {"ad_unit_interstitial", s.ad_unit_interstitial},
                   {"ad_unit_rewarded", s.ad_unit_rewarded},
                   {"ads", s.ads},
                   {"one_button", s.one_button},
                   {"ghost", s.ghost},
                   {"hints_done", s.hints_done}};
    return doc.dump(2) + "\n";
}

std::optional<settings> settings_from_text(const std::string& text, std::string& error) {
    const std::optional<nlohmann::json> parsed = engine::parse_json(text, error);
    if (!parsed) return std::nullopt;
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    settings s;
    std::vector<std::string> problems;
    // Problems gather in a list instead of ending the read, so one message can name several wrong
    // members.
    engine::json_reader r("", doc, problems, "a setting");
    r.read_if_there("sound", s.sound);
    r.read_if_there("music", s.music);
    r.read_if_there("reduced_flashes", s.reduced_flashes);
    r.read_if_there("ad_unit_interstitial", s.ad_unit_interstitial);
    r.read_if_there("ad_unit_rewarded", s.ad_unit_rewarded);
    r.read_if_there("ads", s.ads);
    r.read_if_there("one_button", s.one_button);
    r.read_if_there("ghost", s.ghost);
    r.read_if_there("hints_done", s.hints_done);
    // Unknown members are a newer version's: they are left unread.
    if (problems.empty()) return s;
    // Emptied first because the loop puts "; " in front once there is text: problems a and b
    // become "a; b".
    error.clear();
    for (const std::string& p : problems) error += (error.empty() ? "" : "; ") + p;
    return std::nullopt;
}

bool save_settings(const std::string& data_dir, const settings& s) {
    // Held until the return, so the lock covers the whole replacement.
    const auto lock = engine::folder_lock::take(data_dir);
    if (!lock) return false;  // another game writes this folder; it said so
    try {
        engine::replace_file(path_in(data_dir), settings_to_text(s));
        return true;
    } catch (const std::system_error& e) {
        engine::log_error("settings: cannot write " + path_in(data_dir) + ": " + e.what());
        return false;
    }
}

settings load_settings(const std::string& data_dir) {
    using outcome = engine::file_read::outcome;
    const std::string path = path_in(data_dir);
    const engine::file_read r = engine::read_whole_file(path, kLongestSettings);
    std::string error;
    switch (r.what) {
        // The result of this write is not looked at: the defaults serve this run even where the
        // folder cannot be written.
        case outcome::absent: save_settings(data_dir, settings{}); return settings{};
        case outcome::unreadable:
            engine::log_error("settings: " + path + " could not be read (" + r.why +
                              "); using the defaults, the file is left as it is");
            return settings{};
        case outcome::not_regular:
            engine::log_error("settings: " + path + " is not a regular file; using the defaults, it is left alone");
            return settings{};
        // Sets the reason and leaves the switch, as text that does not parse does: both go on to
        // the damaged path below.
        case outcome::too_long: error = std::to_string(r.size) + " bytes, far more than any settings"; break;
        case outcome::read:
            if (auto s = settings_from_text(r.text, error)) return *s;
            break;
    }
    engine::log_error("settings: " + path + " is damaged (" + error + "); using the defaults");
    // The damage is said above; without the folder's lock, so is why the file stays.
    const engine::damage_lines say{
        "", nullptr, [](const std::string& why) { return "settings: the damaged file is left as it is: " + why; }};
    const auto lock = engine::folder_lock::take(data_dir);
    // The defaults are written only after keep_damaged_file() says yes; otherwise they would
    // replace the one copy of the damaged text. save_settings() takes the folder's lock again
    // while this one is held.
    if (engine::keep_damaged_file(path, lock != nullptr, say)) save_settings(data_dir, settings{});
    return settings{};
}
