#pragma once
// The save file's outer layer: each byte as two hex digits, upper case when written.
#include <stdexcept>
#include <string>
#include <string_view>

struct hex_text_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string bytes_to_hex(std::string_view bytes);
// Reads upper- and lower-case digits; throws hex_text_error on an odd length or a non-digit.
std::string bytes_from_hex(std::string_view text);
