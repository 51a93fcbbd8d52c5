#include "engine/base/utf8.h"

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid sequence starting at `at`, or 0 with `broken` set to how many bytes
// of it form the broken part to replace.
std::size_t sequence_length(std::string_view s, std::size_t at, std::size_t& broken) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;        // no overlong forms
        else if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        else if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    }
    broken = 1;
    if (length == 0) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= s.size()) return 0;
        const unsigned char b = byte(at + k);
        if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
        broken = k + 1;
    }
    return length;
}

}  // namespace

std::string valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t broken = 0;
        if (const std::size_t n = sequence_length(text, at, broken)) {
            out.append(text.substr(at, n));
            at += n;
        } else {
            out.append(kReplacement);
            at += broken;
        }
    }
    return out;
}

}  // namespace engine
