/*
 * Stores the account as hex text of its JSON and reads it back, with a fallback when a file is
 * unusable. Saving encodes first, then gives the current file its backup name, then replaces the
 * main file. Loading tries the main file, the backup and finally the default account, and moves
 * unusable files out of the way as it goes. The same size limit decides which files loading
 * deletes and which ones saving accepts as a backup.
 */
#include "game/core/save/save_file.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/log.h"
#include "game/core/save/account_json.h"
#include "game/core/save/durable_file.h"

namespace fs = std::filesystem;
using acc = ff_records::acc;

namespace {

// Every real save is far longer; anything shorter is an empty or cut-off file.
constexpr std::uintmax_t kShortestSave = 8000;

std::string save_path(const std::string& data_dir) { return data_dir + "/jop.jop"; }

// Thrown by the reading and decoding helpers; load_whole_save catches it and puts its text in the
// log line.
struct damaged_save : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string to_hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Without the unsigned cast a byte from 0x80 up could be negative and index outside the
        // digits. Byte 0xC3 gives 'C' from its high four bits and '3' from its low four.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[2 * i] = digits[byte >> 4];
        text[2 * i + 1] = digits[byte & 0xF];
    }
    return text;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string from_hex(std::string_view text) {
    // Checked first because the loop reads digits in pairs and would run past the end of an
    // odd-length text.
    if (text.size() % 2 != 0)
        throw damaged_save("odd number of hex digits (" + std::to_string(text.size()) + ")");
    std::string bytes(text.size() / 2, '\0');
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_value(text[i]);
        const int low = hex_value(text[i + 1]);
        if (high < 0 || low < 0)
            throw damaged_save("not a hex digit near position " + std::to_string(i));
        // "7B" gives 7 and 11, and 7 << 4 | 11 is 123, the character '{'.
        bytes[i / 2] = static_cast<char>(high << 4 | low);
    }
    return bytes;
}

std::string read_file(const std::string& path, std::uintmax_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that did not open and one that yields fewer than `size` bytes both end here, so a
    // partly filled text is not returned.
    if (!in) throw damaged_save("could not read " + std::to_string(size) + " bytes");
    return text;
}

// A damaged file is kept for a look later; the next save must not make it the backup.
void set_aside(const std::string& path) {
    std::error_code error;
    fs::rename(path, path + ".bad", error);
    if (error) engine::log_error("save file " + path + " could not be moved aside: " + error.message());
}

// The account in the file at `path` when it holds a whole save; a cut-off file is deleted,
// a damaged one moved aside.
std::optional<acc> load_whole_save(const std::string& path, const acc& defaults) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // A missing file is not logged: a new player has none, and load_account just goes on to its
    // next source.
    if (error) return std::nullopt;
    if (size < kShortestSave) {
        engine::log_info("save file " + path + " is too short (" + std::to_string(size) +
                         " bytes), deleted");
        fs::remove(path, error);
        return std::nullopt;
    }
    try {
        const std::string json_text = from_hex(read_file(path, size));
        return account_from_json(nlohmann::ordered_json::parse(json_text), defaults);
    } catch (const std::exception& damage) {
        engine::log_error("save file " + path + " is damaged, moved to " + path + ".bad: " +
                          damage.what());
        set_aside(path);
        return std::nullopt;
    }
}

void create_empty_file(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) engine::log_error("save file " + path + " could not be created");
}

// The current save becomes the backup before it is replaced. The empty file of a first load
// must not replace a good backup.
void keep_backup(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size < kShortestSave) return;
    try {
        link_replacing(path, path + ".bak");
    } catch (const std::system_error& failure) {
        engine::log_error(std::string("save backup not refreshed: ") + failure.what());
    }
}

}  // namespace

bool save_account(const std::string& data_dir, const acc& account) {
    const std::string path = save_path(data_dir);
    const std::string text = to_hex(account_to_json(account).dump(4));
    // Must come before replace_file: the link keeps the old content under the backup name once the
    // main name refers to the new file. A failed link is only logged and the save goes on.
    keep_backup(path);
    try {
        replace_file(path, text);
        return true;
    } catch (const std::system_error& failure) {
        engine::log_error(std::string("save failed, the previous save is kept: ") +
                          failure.what());
        return false;
    }
}

std::shared_ptr<acc> load_account(const std::string& data_dir,
                                  const std::shared_ptr<acc>& account_def) {
    const std::string path = save_path(data_dir);
    if (auto account = load_whole_save(path, *account_def))
        return std::make_shared<acc>(std::move(*account));
    // By now an unusable main file has been deleted or moved aside, so the next save normally
    // finds nothing to link and leaves this backup in place.
    if (auto account = load_whole_save(path + ".bak", *account_def)) {
        engine::log_info("save file: loaded the backup " + path + ".bak");
        return std::make_shared<acc>(std::move(*account));
    }
    create_empty_file(path);
    return account_def;
}
