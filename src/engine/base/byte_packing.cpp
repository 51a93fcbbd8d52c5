/*
 * Turns small records into compact text and back. A byte_writer collects the fields, deflated
 * shrinks them and base64url spells them out; reading takes from_base64url, inflated and
 * byte_reader in that order. Fields carry no tags, so they must be read in the order they were
 * written. Bad input shows as nullopt or as a reader that is no longer good; no read makes it good
 * again, so one check after the last field covers them all.
 */
#include "engine/base/byte_packing.h"

#include <array>
#include <cstring>

#include <zlib.h>

namespace engine {

void byte_writer::varint(std::uint64_t v) {
    while (v >= 0x80) {
        // The cast keeps eight bits, and the set top bit says that more follow: 300 goes out as AC
        // 02.
        byte(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    byte(static_cast<std::uint8_t>(v));
}

void byte_writer::signed_varint(std::int64_t v) {
    // v >> 63 is all ones for a negative number, so the xor flips the doubled value: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void byte_writer::real(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Shifting fixes the order as low byte first, whatever the machine's own byte order.
    for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void byte_writer::text(std::string_view s) {
    varint(s.size());
    bytes_.append(s);
}

std::uint8_t byte_reader::byte() {
    if (rest_.empty()) {
        good_ = false;
        return 0;
    }
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
}

std::uint64_t byte_reader::varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = byte();
        if (!good_) return 0;
        // The tenth byte holds the top bit only.
        if (shift == 63 && b > 1) break;
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    // Only the break leads here: a tenth byte of 0 or 1 has no continuation bit and has already
    // returned.
    good_ = false;
    return 0;
}

std::int64_t byte_reader::signed_varint() {
    const std::uint64_t z = varint();
    // ~(z & 1) + 1 is 0 for even z and all ones for odd: 3 gives 1 with every bit flipped, which
    // is -2.
    return static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
}

float byte_reader::real() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(byte()) << (8 * i);
    if (!good_) return 0;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string byte_reader::text(std::size_t longest) {
    const std::uint64_t n = varint();
    // The length is checked against the bytes left before anything is allocated, so a damaged
    // length cannot ask for a huge string.
    if (!good_ || n > longest || n > rest_.size()) {
        good_ = false;
        return {};
    }
    std::string s(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return s;
}

std::string deflated(std::string_view bytes) {
    // size goes in as the room for the worst case and comes back as the length used, which the
    // resize cuts to.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::optional<std::string> inflated(std::string_view bytes, std::size_t longest) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::array<char, 4096> chunk;
    int status = Z_OK;
    // A stream cut short ends in Z_BUF_ERROR: no progress is possible without more input.
    while (status == Z_OK && out.size() <= longest) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        out.append(chunk.data(), chunk.size() - z.avail_out);
    }
    // Bytes after the stream's end also fail it. The loop tests the limit between chunks, so out
    // may run past it by up to 4096 bytes before it is refused here.
    const bool whole = status == Z_STREAM_END && z.avail_in == 0 && out.size() <= longest;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int sextet(char c) {
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
}  // namespace

std::string base64url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : bytes) {
        bits = (bits << 8) | static_cast<std::uint8_t>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            out.push_back(kAlphabet[(bits >> held) & 0x3f]);
        }
    }
    // Two or four bits can be left; zeros fill them up to six, so the single byte 0x41 becomes
    // "QQ".
    if (held > 0) out.push_back(kAlphabet[(bits << (6 - held)) & 0x3f]);
    return out;
}

std::optional<std::string> from_base64url(std::string_view text) {
    // One character beyond a group of four holds six bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        const int v = sextet(c);
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<char>((bits >> held) & 0xff));
        }
    }
    // The bits left over pad the last character; an encoder leaves them zero.
    if ((bits & ((1u << held) - 1)) != 0) return std::nullopt;
    return out;
}

}  // namespace engine
