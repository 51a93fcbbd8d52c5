#include "game/share/share_state.h"

#include "game/core/ff.h"

nlohmann::ordered_json describe_watch(const ff& c) {
    if (!c.watch) return nullptr;
    const watch_session& w = *c.watch;
    // Frames of this stage's flight since its reset; 0 before it.
    const std::uint64_t frame = w.flying ? c.scene().time().frame - w.reset_frame : 0;
    return {{"code_chars", w.code_chars}, {"metres", w.code.metres}, {"frame", frame}, {"beaten", w.beaten}};
}
