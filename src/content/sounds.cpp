#include "content/sounds.h"

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_data.h"
#include "engine/log.h"

namespace content {

void load_sounds(engine::Scene& scene, ff& c, const std::string& path, engine::audio::SoundPlayer* player) {
    std::vector<std::string> problems;
    const engine::audio::SoundData data = engine::audio::load_sound_data(path, problems);
    for (const std::string& p : problems) engine::log_error("sound: " + p);
    std::set<std::string> sounds, music;
    for (const auto& [name, sound] : data.sounds) sounds.insert(name);
    for (const auto& [name, loop] : data.music) music.insert(name);
    // Without a player nothing is heard, so nothing is rendered either.
    if (player) player->load(engine::audio::render_all(data));
    c.sound.attach(&scene, player, std::move(sounds), std::move(music));
}

}  // namespace content
