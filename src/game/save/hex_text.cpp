/*
 * Converts bytes to hex text and back, two digits a byte with the high half first; both directions
 * size the result up front and fill it by index.
 */
#include "game/save/hex_text.h"

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string bytes_to_hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Where char is signed, a byte of 0x80 or more is negative and its shift would give a
        // negative index. As unsigned, 0xE9 gives 14 and 9, so "E9".
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[2 * i] = digits[byte >> 4];
        text[2 * i + 1] = digits[byte & 0xF];
    }
    return text;
}

std::string bytes_from_hex(std::string_view text) {
    if (text.size() % 2 != 0) throw hex_text_error("odd number of hex digits (" + std::to_string(text.size()) + ")");
    std::string bytes(text.size() / 2, '\0');
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_value(text[i]);
        const int low = hex_value(text[i + 1]);
        if (high < 0 || low < 0) throw hex_text_error("not a hex digit near position " + std::to_string(i));
        bytes[i / 2] = static_cast<char>(high << 4 | low);
    }
    return bytes;
}
