#pragma once
// The one way a file is written (the save and its backup, the settings, the ghost, the obstacle
// catalogue, the raster cache's entries), so that the same rules hold for all of them. POSIX only (Linux, Android).
//
// - A name always refers to a complete file, the old one or the new one, whenever the process is
//   killed or the power goes: a temporary file is written whole, synced, renamed over the name,
//   and the folder entry synced.
// - Each writer stages under a temporary name of its own ("NAME.tmp.PID.N") and never removes a
//   name it did not make, so two writers of one file cannot tear it.
// - A link is written through: the file it names is replaced, the link stays a link.
// - Only a regular file is replaced. A FIFO, a folder or a device at the name is left alone and
//   never opened for writing; so is a file that exists but cannot be read (someone's data we
//   cannot see).
// - A damaged file is moved aside as "NAME.bad", then "NAME.bad.1", ..., up to "NAME.bad.999";
//   once all are taken the newest takes the last name, and the others are never deleted.
//
// - A new version keeps the mode of the file it replaces.
//
// Writing operations throw std::system_error on failure and leave the target as it was. A folder
// sync that fails once a file is at its new name is logged, not thrown: the write went through.
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The file a name stands for: links followed, however many, to the name they end at (which may
// not exist yet). A link that cannot be followed (a loop) is returned as it is.
std::string resolve_links(const std::string& path);

// The error a write refused by these rules throws: "WHAT: left alone".
std::system_error refusal(const std::string& what);

// What reading a file found.
struct file_read {
    enum class outcome { absent, read, too_long, unreadable, not_regular } what = outcome::absent;
    std::uintmax_t size = 0;
    std::string text;  // read: the whole file
    std::string why;   // unreadable: the system's reason
};

// Reads the file at `path` (links followed) whole, unless it is longer than `longest` bytes.
// Never blocks: a FIFO at the name is reported, not opened for reading and waited on.
file_read read_whole_file(const std::string& path, std::uintmax_t longest);

// A new version of `path`, written whole and synced under a temporary name of this writer's own,
// not yet in place. Refused (throws) when the file the name stands for exists and is no regular
// file or cannot be read. A temporary never placed is removed.
class staged_file {
public:
    staged_file(const std::string& path, std::string_view content);
    // The new version is the file `original` as it is now: a second name (hard link) of it, or a
    // synced copy where the file system has no hard links.
    struct copy_of {
        const std::string& original;
    };
    staged_file(const std::string& path, copy_of from);
    staged_file(const staged_file&) = delete;
    staged_file& operator=(const staged_file&) = delete;
    ~staged_file();
    // Renames the new version over the file and syncs the folder entry.
    void place();
    // The file that place() replaces: `path` with its links followed.
    const std::string& target() const { return target_; }

private:
    void write_temporary(std::string_view content);

    std::string target_;
    std::string temp_;
    bool placed_ = false;
};

// Writes `content` to `path` in one step: staged, then placed.
void replace_file(const std::string& path, std::string_view content);

// Removes the temporary files ("NAME.tmp.PID.N") that writers killed mid-write left in `folder`,
// only those whose NAME begins with `of` when it is given. Only for the folder's one writer
// (folder_lock.h): no live writer's file can be among them.
void remove_leftover_temporaries(const std::string& folder, const std::string& of = "");

// Moves the damaged file `path` aside to the first free name of "PATH.bad", "PATH.bad.1", ...,
// "PATH.bad.999", or over the last when none is free (with a line in the log), and syncs the
// folder. A name taken even a moment before the move is never replaced. Returns the name the
// file now has; throws when it could not be moved.
std::string set_aside(const std::string& path);

}  // namespace engine
