#pragma once
// The sound data file: sounds (played by name), instruments (voices of the music only) and music
// loops, all as numbers. Reading checks every member; each problem is one line naming the sound,
// the layer and the member, and the rest of the file still loads.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/music.h"
#include "engine/audio/synth.h"

namespace engine::audio {

struct SoundData {
    int rate = 44100;
    std::map<std::string, SoundDesc> sounds;
    std::map<std::string, SoundDesc> instruments;
    std::map<std::string, MusicDesc> music;
};

// Reads the JSON text; `problems` gets one line per problem, prefixed with `source`. Text that
// is no JSON document (engine/files/json_file.h: a number too large is one way) loses every sound: it
// gives nothing, with its line.
std::optional<SoundData> parse_sound_data(const std::string& text, const std::string& source,
                                          std::vector<std::string>& problems);
// Reads the file; a missing or unreadable one is a problem and gives no sounds (nothing when it is
// no JSON document, as above).
std::optional<SoundData> load_sound_data(const std::string& path, std::vector<std::string>& problems);

}  // namespace engine::audio
