/*
 * Leaves a damaged file in place or moves it aside, and logs which happened.
 */
#include "engine/files/damaged_file.h"

#include <system_error>

#include "engine/base/log.h"
#include "engine/files/durable_file.h"

namespace engine {
namespace {

void say_line(const std::string& line) {
    if (!line.empty()) log_error(line);
}

}  // namespace

bool keep_damaged_file(const std::string& path, bool writer, const damage_lines& say) {
    if (!writer) {
        say_line(say.left);
        return false;
    }
    try {
        const std::string aside = set_aside(resolve_links(path));
        // Calling an empty std::function throws bad_function_call, which the catch below does not
        // take, hence the test first.
        if (say.moved) say_line(say.moved(aside));
        return true;
    } catch (const std::system_error& failure) {
        if (say.stuck) say_line(say.stuck(failure.what()));
        return false;
    }
}

}  // namespace engine
