#pragma once
// A damaged file of the player's is kept for a look later and never lost. The folder's writer
// moves it aside (set_aside): the file the name stands for, links followed, so that a link to a
// file elsewhere stays a link, the damaged file is kept beside itself, and the next write goes
// through the link as every write does. A game that only reads the folder leaves it where it is.
// Each outcome is one error line in the log, in the words of the file's owner; an empty text (or
// none) says nothing, for an owner that said it already.
#include <functional>
#include <string>

namespace engine {

struct damage_lines {
    std::string left;                                            // a reader left it at its name
    std::function<std::string(const std::string& aside)> moved;  // it is now at `aside`
    std::function<std::string(const std::string& why)> stuck;    // it could not be moved, for `why`
};

// True when the damaged file is no longer at its name, so the name may be written.
bool keep_damaged_file(const std::string& path, bool writer, const damage_lines& say);

}  // namespace engine
