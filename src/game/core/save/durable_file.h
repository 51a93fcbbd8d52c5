#pragma once
// File replacement that survives the process being killed or the power going at any moment:
// the name always refers to a complete file, the old one or the new one. POSIX only (Linux,
// Android). Both operations throw std::system_error on failure and leave the target as it was.
#include <string>
#include <string_view>

// Writes `content` to `path` + ".tmp", syncs it to the disk and renames it over `path`.
void replace_file(const std::string& path, std::string_view content);

// Makes `copy` a second name (hard link) of the file `original`, replacing any previous `copy`
// in one step. The new name reaches the disk with the next replace_file in the same folder.
void link_replacing(const std::string& original, const std::string& copy);
