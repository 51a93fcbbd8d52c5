#pragma once
// File replacement that survives the process being killed or the power going at any moment:
// the name always refers to a complete file, the old one or the new one. POSIX only (Linux,
// Android). Every operation throws std::system_error on failure and leaves the target as it was.
#include <string>
#include <string_view>

// A new version of `path`, written whole and synced to the disk under the name `path` + ".tmp",
// not yet in place. A temporary never placed is removed, so a failure leaves nothing behind.
class staged_file {
public:
    staged_file(std::string path, std::string_view content);
    staged_file(const staged_file&) = delete;
    staged_file& operator=(const staged_file&) = delete;
    ~staged_file();
    // Renames the new version over `path` and syncs the folder entry.
    void place();

private:
    std::string path_;
    std::string temp_;
    bool placed_ = false;
};

// Writes `content` to `path` in one step: staged, then placed.
void replace_file(const std::string& path, std::string_view content);

// Makes `copy` a second name (hard link) of the file `original`, replacing any previous `copy`
// in one step. The new name reaches the disk with the next folder sync (the next place()).
// Where the file system has no hard links, `copy` is a synced copy of the file instead.
void link_replacing(const std::string& original, const std::string& copy);
