/*
 * Builds the whole file in one string: a 44-byte header whose sizes follow from the sample count,
 * then the samples, every number low byte first as RIFF wants.
 */
#include "engine/audio/wav.h"

#include <cstdint>

namespace engine::audio {
namespace {

void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string wav_bytes(const Pcm& pcm) {
    const auto data_size = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::string out;
    out.reserve(44 + data_size);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, eight bytes of the 44: 100 samples give
    // 36 + 200 = 236.
    put(out, 36 + data_size, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);  // format chunk size
    put(out, 1, 2);   // integer PCM
    put(out, 1, 2);   // mono
    put(out, static_cast<std::uint32_t>(pcm.rate), 4);
    put(out, static_cast<std::uint32_t>(pcm.rate) * 2, 4);  // bytes per second
    put(out, 2, 2);                                         // bytes per sample frame
    put(out, 16, 2);                                        // bits per sample
    out += "data";
    put(out, data_size, 4);
    for (std::int16_t v : s16_samples(pcm)) put(out, static_cast<std::uint16_t>(v), 2);
    return out;
}

}  // namespace engine::audio
