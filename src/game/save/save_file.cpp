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

#include "engine/log.h"
#include "game/save/account_json.h"
#include "game/save/durable_file.h"
#include "game/save/hex_text.h"

namespace fs = std::filesystem;
using acc = ff_records::acc;

namespace {

// Every real save is far longer; anything shorter is an empty or cut-off file.
constexpr std::uintmax_t kShortestSave = 8000;
// A real account is a few dozen kilobytes; a file this long is not one and is not read whole.
constexpr std::uintmax_t kLongestSave = 16u << 20;
// Earlier damaged files are kept under numbered names, up to this many.
constexpr int kMostSetAside = 1000;

std::string errno_text() { return std::strerror(errno); }

// The file a save name stands for: a link is followed, so that the save goes where it points.
std::string real_file(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target.string();
}

// Closes the descriptor on every path out of a function.
struct open_file {
    int fd = -1;
    open_file(const open_file&) = delete;
    explicit open_file(int f) : fd(f) {}
    ~open_file() {
        if (fd >= 0) ::close(fd);
    }
};

// What reading one save file found.
struct file_read {
    enum class outcome { absent, too_short, too_long, read, unreadable, not_regular } what = outcome::absent;
    std::uintmax_t size = 0;
    std::string text;
    std::string why;  // unreadable: the system's reason
};

file_read read_save_file(const std::string& path) {
    file_read r;
    using outcome = file_read::outcome;
    // Not blocking: a FIFO at the name would otherwise hang start-up in open() forever.
    open_file in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.fd < 0) {
        if (errno == ENOENT) return r;
        r.what = outcome::unreadable;
        r.why = errno_text();
        return r;
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) {
        r.what = outcome::unreadable;
        r.why = errno_text();
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.what = outcome::not_regular;
        return r;
    }
    r.size = static_cast<std::uintmax_t>(st.st_size);
    if (r.size < kShortestSave) {
        r.what = outcome::too_short;
        return r;
    }
    if (r.size > kLongestSave) {
        r.what = outcome::too_long;
        return r;
    }
    r.text.resize(r.size);
    std::size_t got = 0;
    while (got < r.size) {
        const ssize_t n = ::read(in.fd, r.text.data() + got, r.size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            r.what = outcome::unreadable;
            r.why = n < 0 ? errno_text() : "it ended after " + std::to_string(got) + " of " + std::to_string(r.size) + " bytes";
            return r;
        }
        got += static_cast<std::size_t>(n);
    }
    r.what = outcome::read;
    return r;
}

// A damaged file is kept for a look later under the first free name, so that no earlier one
// is lost; the next save must not make it the backup.
void set_aside(const std::string& path) {
    for (int n = 0; n < kMostSetAside; ++n) {
        const std::string aside = path + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
        std::error_code error;
        if (fs::exists(fs::symlink_status(aside, error))) continue;
        fs::rename(path, aside, error);
        if (error) engine::log_error("save file " + path + " could not be moved aside: " + error.message());
        return;
    }
    engine::log_error("save file " + path + " left in place: " + std::to_string(kMostSetAside) +
                      " damaged files are kept already");
}

// Trailing whitespace is an editor's newline, not damage.
std::string_view without_trailing_space(std::string_view text) {
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The account in the file at `path` when it holds a whole save. A cut-off file is deleted, a
// damaged one moved aside; one that could not be read, or is no regular file, is left as it is
// and `keep_off` set.
std::optional<acc> load_whole_save(const std::string& path, const acc& defaults, bool& keep_off) {
    using outcome = file_read::outcome;
    file_read r = read_save_file(path);
    switch (r.what) {
        case outcome::absent: return std::nullopt;
        case outcome::too_short: {
            engine::log_info("save file " + path + " is too short (" + std::to_string(r.size) + " bytes), deleted");
            std::error_code error;
            fs::remove(path, error);
            return std::nullopt;
        }
        case outcome::unreadable:
            keep_off = true;
            engine::log_error("save file " + path + " could not be read (" + r.why +
                              "); it is left as it is and not written in this run");
            return std::nullopt;
        case outcome::not_regular:
            keep_off = true;
            engine::log_error("save file " + path + " is not a regular file; it is left alone and not written in this run");
            return std::nullopt;
        case outcome::too_long:
            engine::log_error("save file " + path + " is damaged, moved aside: " + std::to_string(r.size) +
                              " bytes, far more than any account");
            set_aside(path);
            return std::nullopt;
        case outcome::read: break;
    }
    try {
        const std::string json_text = bytes_from_hex(without_trailing_space(r.text));
        return account_from_json(nlohmann::ordered_json::parse(json_text), defaults);
    } catch (const std::exception& damage) {
        engine::log_error("save file " + path + " is damaged, moved aside: " + damage.what());
        set_aside(path);
        return std::nullopt;
    }
}

void create_empty_file(const std::string& path) {
    open_file out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644));
    if (out.fd < 0) engine::log_error("save file " + path + " could not be created: " + errno_text());
}

// The current save becomes the backup. The empty file of a first load must not replace a good
// backup.
void keep_backup(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) < kShortestSave)
        return;
    try {
        link_replacing(path, path + ".bak");
    } catch (const std::system_error& failure) {
        engine::log_error(std::string("save backup not refreshed: ") + failure.what());
    }
}

}  // namespace

save_slot::save_slot(std::string data_dir) : path_(std::move(data_dir) + "/jop.jop") {}

std::shared_ptr<acc> save_slot::load(const std::shared_ptr<acc>& account_def) {
    const std::string path = real_file(path_);
    if (auto account = load_whole_save(path, *account_def, keep_off_save_))
        return std::make_shared<acc>(std::move(*account));
    if (auto account = load_whole_save(path + ".bak", *account_def, keep_off_backup_)) {
        engine::log_info("save file: loaded the backup " + path + ".bak");
        return std::make_shared<acc>(std::move(*account));
    }
    if (!keep_off_save_) create_empty_file(path);
    return account_def;
}

bool save_slot::save(const acc& account) {
    const std::string path = real_file(path_);
    if (keep_off_save_) {
        engine::log_error_once("save file " + path + " was not read in this run, so it is not written");
        return false;
    }
    try {
        staged_file next(path, bytes_to_hex(account_to_json(account).dump(4)));
        // Only now that the new save is whole on the disk: a failed save keeps the old backup.
        if (!keep_off_backup_) keep_backup(path);
        next.place();
        return true;
    } catch (const std::system_error& failure) {
        engine::log_error(std::string("save failed, the previous save is kept: ") + failure.what());
        return false;
    }
}

bool save_account(const std::string& data_dir, const acc& account) { return save_slot(data_dir).save(account); }

std::shared_ptr<acc> load_account(const std::string& data_dir, const std::shared_ptr<acc>& account_def) {
    return save_slot(data_dir).load(account_def);
}
