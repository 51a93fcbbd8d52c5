#include "game/save/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/base/log.h"
#include "engine/files/damaged_file.h"
#include "engine/files/durable_file.h"
#include "game/save/account_json.h"
#include "game/save/hex_text.h"

using acc = ff_records::acc;

namespace {

// A real account is a few dozen kilobytes; a file this long is not one and is not read whole.
constexpr std::uintmax_t kLongestSave = 16u << 20;

// A damaged file is kept for a look later, so that no earlier one is lost; the next save must
// not make it the backup. A slot that only reads leaves it where it is. False when the file is
// still at its name, which then must not be written over.
bool keep_damaged(const std::string& path, const std::string& what, bool writer) {
    const std::string damaged = "save file " + path + " is damaged";
    return engine::keep_damaged_file(
        path, writer,
        {damaged + ", left as it is: " + what,
         [&](const std::string& aside) { return damaged + ", moved aside to " + aside + ": " + what; },
         [&](const std::string& why) {
             return damaged + " (" + what + "), left as it is and not written in this run: " + why;
         }});
}

// Trailing whitespace is an editor's newline, not damage.
std::string_view without_trailing_space(std::string_view text) {
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The account in the file at `path` when it holds one. A damaged file is moved aside; one that
// could not be read, or is no regular file, is left as it is and `keep_off` set.
std::optional<acc> load_whole_save(const std::string& path, const acc& defaults, bool& keep_off, bool writer) {
    using outcome = engine::file_read::outcome;
    engine::file_read r = engine::read_whole_file(path, kLongestSave);
    switch (r.what) {
        case outcome::absent: return std::nullopt;
        case outcome::unreadable:
            keep_off = true;
            engine::log_error("save file " + path + " could not be read (" + r.why +
                              "); it is left as it is and not written in this run");
            return std::nullopt;
        case outcome::not_regular:
            keep_off = true;
            engine::log_error("save file " + path +
                              " is not a regular file; it is left alone and not written in this run");
            return std::nullopt;
        case outcome::too_long:
            keep_off = !keep_damaged(path, std::to_string(r.size) + " bytes, far more than any account", writer);
            return std::nullopt;
        case outcome::read: break;
    }
    if (r.size == 0) return std::nullopt;  // made by a first load, before its first save
    try {
        const std::string json_text = bytes_from_hex(without_trailing_space(r.text));
        return account_from_json(nlohmann::ordered_json::parse(json_text), defaults);
    } catch (const std::exception& damage) {
        keep_off = !keep_damaged(path, damage.what(), writer);
        return std::nullopt;
    }
}

// Only where no file is: whatever took the name since the load is not opened for writing.
void create_empty_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd >= 0) ::close(fd);
    else if (errno != EEXIST) engine::log_error("save file " + path + " could not be created: " + std::strerror(errno));
}

// The current save, as the backup-to-be: staged now, placed once the new save is. The empty file
// of a first load must not replace a good backup.
void stage_backup(const std::string& path, std::optional<engine::staged_file>& backup) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
    try {
        backup.emplace(path + ".bak", engine::staged_file::copy_of{path});
    } catch (const std::system_error& failure) {
        engine::log_error(std::string("save backup not refreshed: ") + failure.what());
    }
}

void place_backup(engine::staged_file& backup) {
    try {
        backup.place();
    } catch (const std::system_error& failure) {
        engine::log_error(std::string("save backup not refreshed: ") + failure.what());
    }
}

}  // namespace

save_slot::save_slot(std::string data_dir) : data_dir_(std::move(data_dir)), path_(data_dir_ + "/jop.jop") {}

save_slot::locks save_slot::take_locks(const std::string& data_dir, const std::string& real_save) {
    locks taken{engine::folder_lock::take(data_dir), nullptr};
    // The same folder by another name gives the same lock.
    if (taken.data) taken.real = engine::folder_lock::take(std::filesystem::path(real_save).parent_path().string());
    if (!taken.real) taken.data.reset();
    return taken;
}

std::shared_ptr<acc> save_slot::load(const std::shared_ptr<acc>& account_def) {
    const std::string path = engine::resolve_links(path_);
    const std::filesystem::path real(path);
    locks_ = take_locks(data_dir_, path);
    locked_out_ = !locks_;
    read_only_ = locked_out_ && (engine::folder_lock::read_only(data_dir_) ||
                                 engine::folder_lock::read_only(real.parent_path().string()));
    if (!locked_out_) {
        engine::remove_leftover_temporaries(data_dir_);
        // Beside a linked save only its own: that folder may hold anyone's files.
        if (path != path_) engine::remove_leftover_temporaries(real.parent_path().string(), real.filename().string());
    }
    if (auto account = load_whole_save(path, *account_def, keep_off_save_, !locked_out_))
        return std::make_shared<acc>(std::move(*account));
    if (auto account = load_whole_save(path + ".bak", *account_def, keep_off_backup_, !locked_out_)) {
        engine::log_info("save file: loaded the backup " + path + ".bak");
        return std::make_shared<acc>(std::move(*account));
    }
    if (!keep_off_save_ && !locked_out_) create_empty_file(path);
    return account_def;
}

bool save_slot::save(const acc& account) {
    if (locked_out_) return false;  // said once, when the lock was refused
    if (keep_off_save_) {
        engine::log_error_once("save file " + engine::resolve_links(path_) +
                               " was not read in this run, so it is not written");
        return false;
    }
    try {
        write(account);
        return true;
    } catch (const std::system_error& failure) {
        engine::log_error(std::string("save failed, the previous save is kept: ") + failure.what());
        return false;
    }
}

void save_slot::write(const acc& account) {
    const std::string path = engine::resolve_links(path_);
    if (locked_out_ || keep_off_save_) throw engine::refusal("the save file " + path + " is not written in this run");
    // A save without a load (a tool's) holds the folder for its own moment.
    const locks held = locks_ ? locks_ : take_locks(data_dir_, path);
    if (!held)
        throw engine::refusal("the data folder " + data_dir_ + " is in use by a running game or cannot be written");
    engine::staged_file next(path, bytes_to_hex(account_to_json(account).dump(4)));
    // The backup changes only once the new save is in place: a save that fails at any step
    // leaves the save and its backup as they were.
    std::optional<engine::staged_file> backup;
    if (!keep_off_backup_) stage_backup(path, backup);
    next.place();
    if (backup) place_backup(*backup);
}

bool save_account(const std::string& data_dir, const acc& account) { return save_slot(data_dir).save(account); }

std::shared_ptr<acc> load_account(const std::string& data_dir, const std::shared_ptr<acc>& account_def) {
    return save_slot(data_dir).load(account_def);
}
