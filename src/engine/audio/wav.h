#pragma once
// Rendered sound as a 16-bit mono WAV file in memory, for a designer to listen to outside the game.
#include <string>

#include "engine/audio/pcm.h"

namespace engine::audio {

std::string wav_bytes(const Pcm& pcm);

}  // namespace engine::audio
