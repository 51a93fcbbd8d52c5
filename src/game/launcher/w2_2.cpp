/*
 * Offers `boom_after` by name in an operation table and passes the call to the controller found in
 * start().
 */
#include "game/launcher/w2_2.h"

#include "game/core/find_controller.h"

void w2_2::start() { ff_ = find_controller(scene()); }

void w2_2::boom_after() {
    if (ff_) ff_->boom_after();
}

const engine::OperationTable<w2_2>& w2_2::operations() {
    static const engine::OperationTable<w2_2> ops{{"boom_after", [](w2_2& c, int) { c.boom_after(); }}};
    return ops;
}
