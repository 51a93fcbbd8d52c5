#pragma once
// The player's and the device's settings, "<data folder>/settings.json", kept apart from the
// account: the save file's format is fixed, this one is ours. Unknown members are ignored and
// missing ones keep their defaults, so older and newer files both load.
#include <optional>
#include <string>
#include <vector>

struct settings {
    bool sound = true;             // sound effects on
    bool music = true;             // music on
    bool reduced_flashes = false;  // the white flash at most 30 % opaque, no full-screen flicker
    bool one_button = false;       // every launcher launches with one press and release anywhere
    bool ghost = true;             // the best flight's ghost flies beside the hero
    // The advertising network's unit ids (from the advertising account, never built in) and the
    // provider the adverts come from: "desktop", "none" or "script:FILE".
    std::string ad_unit_interstitial{};
    std::string ad_unit_rewarded{};
    std::string ads = "desktop";
    // The first-flight hints the player has done once, by name: they are not shown again.
    std::vector<std::string> hints_done;

    friend bool operator==(const settings&, const settings&) = default;
};

// The settings of the data folder. A missing file is written with the defaults; a damaged one is
// reported in the log, kept beside as "settings.json.bad" (".bad.1", ... when that is taken) and
// replaced by the defaults; one that cannot be read, or is no regular file, is reported and left
// alone (the defaults are used, and it is never written over).
settings load_settings(const std::string& data_dir);
// Replaces the file durably (durable_file.h); false with a log line on failure, and false when
// another game holds the data folder.
bool save_settings(const std::string& data_dir, const settings& s);

// The settings as JSON text and back; nullopt (with `error` set) for text that is not a settings
// object or holds a member of the wrong type.
std::string settings_to_text(const settings& s);
std::optional<settings> settings_from_text(const std::string& text, std::string& error);
