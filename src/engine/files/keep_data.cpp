/*
 * Keeps one replaceable callback in a function-local static and runs it on request, doing nothing
 * while none is set.
 */
#include "engine/files/keep_data.h"

#include <utility>

namespace engine {
namespace {

std::function<void()>& asker() {
    static std::function<void()> ask;
    return ask;
}

}  // namespace

void set_keep_data_asker(std::function<void()> ask) { asker() = std::move(ask); }

void ask_to_keep_data() {
    if (asker()) asker()();
}

}  // namespace engine
