/*
 * Keeps one callback for the whole process; while none is set, or after an empty one is set,
 * share_link calls nothing and returns an empty text.
 */
#include "engine/base/link_sharing.h"

#include <utility>

namespace engine {
namespace {

std::function<std::string(const std::string&)>& sharer() {
    static std::function<std::string(const std::string&)> share;
    return share;
}

}  // namespace

void set_link_sharer(std::function<std::string(const std::string& fragment)> share) { sharer() = std::move(share); }

bool can_share_links() { return static_cast<bool>(sharer()); }

std::string share_link(const std::string& fragment) { return sharer() ? sharer()(fragment) : std::string(); }

}  // namespace engine
