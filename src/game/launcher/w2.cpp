/*
 * Redraws the slingshot's bands or the lit fuse each frame and fires the fuse barrel once its fuse
 * has burned down. A press calls light(), which sets `boch`; update() then moves the a2_ob end
 * toward a1_ob, and on arrival bochka() launches through the controller.
 */
#include "game/launcher/w2.h"

#include "game/core/catalogue_ids.h"
#include "game/core/find_controller.h"
#include "game/sound/sound_names.h"

namespace {

void stretch(engine::Line* line, const engine::ObjRef& from, const engine::ObjRef& to) {
    if (!line || !from || !to) return;
    line->points[0] = from->position();
    line->points[1] = to->position();
}

}  // namespace

void w2::start() { ff_ = find_controller(scene()); }

void w2::update() {
    if (ip == 1) {
        stretch(a.get(), a1_ob, a2_ob);
        stretch(b.get(), b1_ob, b2_ob);
    } else if (ip == 4 && boch) {
        stretch(a.get(), a1_ob, a2_ob);
        engine::Object* end = a2_ob.get();
        engine::Object* start_ob = a1_ob.get();
        if (!end || !start_ob) return;
        const engine::Vec3 target = start_ob->position();
        // At `spd` 1 and a frame of 0.02 seconds the burning end moves 0.02 units.
        end->set_position(engine::move_towards(end->position(), target, spd * scene().time().delta));
        // Near enough counts: the world position read back through the launcher's transform
        // can stay a rounding away from the target.
        if (engine::nearly_equal(end->position(), start_ob->position())) {
            bochka();
            // No branch of update() handles -4, so the barrel cannot fire again on the next frame.
            ip = -4;
        }
    }
}

void w2::pointer_down(const engine::PointerEvent&) { light(); }

void w2::light() {
    // Tested before `boch` is set, so a second press does not start the loop again.
    if (ff_ && ip == starter::fuse_barrel && !boch) ff_->sound.start_loop(sfx::fuse_hiss);
    boch = true;
    if (engine::Object* end = a2_ob.get())
        if (auto* anim = end->get<engine::Animator>()) anim->enabled = true;
}

void w2::bochka() {
    if (!ff_ || !ff_->eq_cannon) return;
    ff_->sound.stop_loop(sfx::fuse_hiss);
    auto& rnd = scene().random();
    // Power and direction must be set before boom_after(), which reads both for the launch.
    ff_->eq_cannon->power = static_cast<float>(rnd.range(0, 400));
    const float x = rnd.range(-0.1f, 1.0f);
    const float y = rnd.range(0.0f, 1.0f);
    ff_->eq_cannon->vec = {x, y, 0};
    ff_->boom_after();
    if (auto* e = ef.get()) e->set_bool("act", true);
    if (engine::Object* barrel = gun_rot.get())
        if (auto* s = barrel->get<engine::SpriteRenderer>()) s->visible = false;
    ff_->zasvet(100);
}
