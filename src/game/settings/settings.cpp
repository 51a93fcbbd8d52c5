#include "game/settings/settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/save/durable_file.h"

namespace {

using json = nlohmann::ordered_json;

std::string path_in(const std::string& dir) { return dir + "/settings.json"; }

template <class T>
void read(const json& doc, const char* key, T& out) {
    if (doc.contains(key)) out = doc.at(key).get<T>();
}

}  // namespace

std::string settings_to_text(const settings& s) {
    const json doc{{"sound", s.sound},
                   {"music", s.music},
                   {"reduced_flashes", s.reduced_flashes},
                   {"ad_unit_interstitial", s.ad_unit_interstitial},
                   {"ad_unit_rewarded", s.ad_unit_rewarded},
                   {"ads", s.ads},
                   {"one_button", s.one_button},
                   {"ghost", s.ghost}};
    return doc.dump(2) + "\n";
}

std::optional<settings> settings_from_text(const std::string& text, std::string& error) {
    try {
        const json doc = json::parse(text);
        if (!doc.is_object()) {
            error = "not a JSON object";
            return std::nullopt;
        }
        settings s;
        read(doc, "sound", s.sound);
        read(doc, "music", s.music);
        read(doc, "reduced_flashes", s.reduced_flashes);
        read(doc, "ad_unit_interstitial", s.ad_unit_interstitial);
        read(doc, "ad_unit_rewarded", s.ad_unit_rewarded);
        read(doc, "ads", s.ads);
        read(doc, "one_button", s.one_button);
        read(doc, "ghost", s.ghost);
        return s;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

bool save_settings(const std::string& data_dir, const settings& s) {
    try {
        replace_file(path_in(data_dir), settings_to_text(s));
        return true;
    } catch (const std::system_error& e) {
        engine::log_error("settings: cannot write " + path_in(data_dir) + ": " + e.what());
        return false;
    }
}

settings load_settings(const std::string& data_dir) {
    const std::string path = path_in(data_dir);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        save_settings(data_dir, settings{});
        return settings{};
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::log_error("settings: " + path + " is not a regular file; using the defaults");
        return settings{};
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in) error = "cannot be read";
    else if (auto s = settings_from_text(text.str(), error)) return *s;
    engine::log_error("settings: " + path + " is damaged (" + error + "); using the defaults");
    std::filesystem::rename(path, path + ".bad", ec);
    save_settings(data_dir, settings{});
    return settings{};
}
