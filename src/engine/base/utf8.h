#pragma once
// Text that leaves the process (the log, the runner's JSON) must be valid UTF-8, whatever bytes
// a damaged file or a network handed us.
#include <string>
#include <string_view>

namespace engine {

// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD, one for each maximal
// broken part (as Unicode recommends), so a bad byte costs one mark and nothing around it.
std::string valid_utf8(std::string_view text);

}  // namespace engine
