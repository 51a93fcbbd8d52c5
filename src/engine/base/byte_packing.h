#pragma once
// Small binary records as text a link can carry: whole numbers as varints, floats as their four
// bytes, deflated, in URL-safe base64 without padding.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class byte_writer {
public:
    void byte(std::uint8_t b) { bytes_.push_back(static_cast<char>(b)); }
    void varint(std::uint64_t v);
    void signed_varint(std::int64_t v);  // zigzag: small negative numbers stay short
    void real(float f);                  // the float's own bits, so a reader gets it back exactly
    void text(std::string_view s);       // its length, then its bytes
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads what a byte_writer wrote; after the first read past the end or of a malformed varint
// every read gives 0 and good() is false.
class byte_reader {
public:
    explicit byte_reader(std::string_view bytes) : rest_(bytes) {}
    std::uint8_t byte();
    std::uint64_t varint();
    std::int64_t signed_varint();
    float real();
    // A text of at most `longest` bytes; a longer one fails the reader.
    std::string text(std::size_t longest);
    bool good() const { return good_; }
    bool at_end() const { return rest_.empty(); }

private:
    std::string_view rest_;
    bool good_ = true;
};

// zlib's deflate at its best level.
std::string deflated(std::string_view bytes);
// nullopt for bytes that are not a whole deflate stream or that inflate past `longest` bytes.
std::optional<std::string> inflated(std::string_view bytes, std::size_t longest);

// URL-safe base64 ('-' and '_'), without '=' padding.
std::string base64url(std::string_view bytes);
// nullopt for a character outside the alphabet or a length no encoding gives.
std::optional<std::string> from_base64url(std::string_view text);

}  // namespace engine
