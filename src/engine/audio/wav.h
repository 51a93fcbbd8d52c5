#pragma once
// Rendered sound as a 16-bit mono WAV file in memory: what the mixer loads, and what a designer
// listens to outside the game.
#include <string>

#include "engine/audio/pcm.h"

namespace engine::audio {

std::string wav_bytes(const Pcm& pcm);

}  // namespace engine::audio
