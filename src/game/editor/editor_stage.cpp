// The editor's stage: the one obstacle being edited, dressed from its row or from an undo
// snapshot, where it stands, the camera on it, and the pointer taking hold of its parts and its
// trigger.
#include <algorithm>
#include <cmath>

#include "engine/render/render.h"
#include "game/core/ff.h"
#include "game/editor/obstacle_editor.h"
#include "game/obstacles/catalogue_file.h"

namespace {

// Far enough from the launcher that the hero in it never touches the stage obstacle.
constexpr float kStageX = 30;
constexpr float kStageZ = -10;
// Where the spawner stands ground obstacles.
constexpr float kGroundLine = -4.5f;
// The camera's centre above the ground line, as a share of its half height: some earth shows.
constexpr float kCameraLift = 0.7f;
// Sky obstacles float this far above the camera's centre.
constexpr float kSkyLift = 1;
// The hero beside the stage obstacle: how high its centre is when it rests, half its
// picture's width, and the room left between it and the trigger.
constexpr float kHeroHalf = 1.1f;
constexpr float kHeroReach = 1.5f;
constexpr float kHeroGap = 1.5f;
// A loaded row is framed with this much room on each side, and no nearer than kFitNearest.
constexpr float kFitMargin = 1;
constexpr float kFitNearest = 6.5f;
// Handle sizes on the screen, in pixels.
constexpr float kGrabPixels = 16;
constexpr float kKnobPixels = 56;
// The camera's half height while editing: from a close look at a coin to a whole hot-air balloon.
constexpr float kNearest = 2.5f, kFarthest = 20;
constexpr float kZoomStep = 1.25f;

}  // namespace

void obstacle_editor::place_stage(std::int32_t row) {
    engine::Object* field = ff_ ? ff_->game_go.get() : nullptr;
    if (!field || !ff_->prep_pref) return;
    engine::Object& o = scene().instantiate(ff_->prep_pref, field);
    o.set_name("prep");
    pref* p = o.get<pref>();
    if (!p) {  // the start-up check has said so
        scene().destroy(o);
        return;
    }
    // It stays where the designer works on it: no motion of its own and no wheel turns.
    p->up = p->right = 0;
    p->rezh = pref::rezh_prep::activate;
    stage_ = p;
    if (row_exists(row)) {
        selected_ = row;
        load();
        undo_.pop_back();  // placing is not a change to take back
    } else {
        p->zero();
        fields_to_stage();
        stand_stage();
    }
}

void obstacle_editor::stand_stage() {
    pref* p = stage();
    const engine::Camera* cam = scene().main_camera();
    if (!p || !cam) return;
    const float y =
        p->tip_place == pref::tip_places::zeml ? kGroundLine : kGroundLine + stage_half_height * kCameraLift + kSkyLift;
    p->object().set_position({kStageX, y, kStageZ});
}

void obstacle_editor::fields_to_stage() {
    pref* p = stage();
    if (!p) return;
    if (engine::SpriteRenderer* drawer = p->pr.get()) {
        drawer->sprite = p->sprite;
        drawer->object().set_local_scale(p->scale);
    }
    if (auto* box = p->object().get<engine::BoxCollider>()) {
        box->offset = p->bx_offset.xy();
        box->set_size(p->bx_size.xy());
    }
    p->rebuild_parts();
    if (engine::Animator* a = p->anim.get(); a && !(a->controller() == p->anim_pr)) a->set_controller(p->anim_pr);
}

void obstacle_editor::zoom(int direction) {
    const float h = direction > 0 ? stage_half_height / kZoomStep : stage_half_height * kZoomStep;
    stage_half_height = std::clamp(h, kNearest, kFarthest);
    frame_camera();
    stand_stage();
}

obstacle_editor::stage_span obstacle_editor::group_span() const {
    const pref* p = stage();
    if (!p) return {kStageX, kStageX, kStageX};
    // The trigger, the picture and the parts, whichever reaches farthest.
    const engine::Object& root = p->object();
    const float x = root.position().x;
    float left = x, right = x;
    auto take = [&](float from, float to) { left = std::min(left, from), right = std::max(right, to); };
    if (const auto* box = root.get<engine::BoxCollider>())
        take(x + box->offset.x - box->size.x / 2, x + box->offset.x + box->size.x / 2);
    if (const engine::SpriteRenderer* drawer = p->pr.get(); drawer && drawer->sprite) {
        const float w = drawer->sprite->size.x * std::abs(drawer->object().lossy_scale().x);
        const float at = drawer->object().position().x - drawer->sprite->pivot.x * w;
        take(at, at + w);
    }
    for (const auto& child : root.children())
        if (const engine::Object* part = child.get()) take(part->position().x, part->position().x);
    const float hero = left - kHeroGap - kHeroReach;
    return {hero - kHeroReach, right, hero};
}

std::pair<float, float> obstacle_editor::stage_pixels() const {
    const engine::UiRect* l = left_panel.get();
    const engine::UiRect* r = right_panel.get();
    return {l ? l->screen_rect().x + l->screen_rect().w : 0, r ? r->screen_rect().x : scene().screen_size().x};
}

void obstacle_editor::fit_zoom() {
    const stage_span s = group_span();
    const auto [from, to] = stage_pixels();
    const float h = scene().screen_size().y;
    if (to <= from || h <= 0) return;
    // The camera's half height at which the span and its margins fill the stage's width.
    const float wanted = (s.right - s.left + 2 * kFitMargin) * h / (2 * (to - from));
    stage_half_height = std::clamp(wanted, kFitNearest, kFarthest);
}

void obstacle_editor::frame_camera() {
    engine::Camera* cam = scene().main_camera();
    if (!cam) return;
    cam->half_height = stage_half_height;
    const auto [from, to] = stage_pixels();
    const float off_centre = (from + to) / 2 - scene().screen_size().x / 2;
    // The hero beside the obstacle and the obstacle's trigger, in the middle of the stage; held
    // still while something is dragged, or the pointer would run away from what it holds.
    if (grab_.what == stage_handles::kind::none) {
        const stage_span s = group_span();
        camera_middle_ = (s.left + s.right) / 2;
    }
    cam->object().set_position(
        {camera_middle_ - off_centre * cam->world_per_pixel(), kGroundLine + stage_half_height * kCameraLift, -200});
}

void obstacle_editor::place_size_reference() {
    if (engine::Object* hero = size_reference.get())
        hero->set_position({group_span().hero, kGroundLine + kHeroHalf, kStageZ + 1});
}

bool obstacle_editor::over_panels(engine::Vec2 at) const {
    for (const auto& b : blockers)
        if (const engine::UiRect* r = b.get(); r && r->object().active() && r->screen_rect().contains(at)) return true;
    return false;
}

stage_handles::reach obstacle_editor::handle_reach() const {
    const engine::Camera* cam = scene().main_camera();
    const float k = cam ? cam->world_per_pixel() : 0.02f;
    return {kGrabPixels * k, kKnobPixels * k};
}

void obstacle_editor::pointer_on_stage() {
    const engine::PointerInput& in = scene().pointer();
    pref* p = stage();
    const engine::Camera* cam = scene().main_camera();
    if (!p || !cam) return;
    const engine::Vec2 at = stage_handles::local_point(*p, cam->screen_to_world(in.position));
    if (in.down && !over_panels(in.position)) {
        grab_ = stage_handles::pick(*p, at, handle_reach());
        grab_moved_ = false;
        if (grab_.what != stage_handles::kind::none) {
            remember();
            stop_typing();
        }
    }
    if (grab_.what == stage_handles::kind::none) return;
    if (in.held && !in.down) {
        stage_handles::drag(*p, grab_, at);
        grab_moved_ = true;
        unsaved_row_ = true;
    }
    if (in.up) {
        // A tap that moved nothing is no change to take back.
        if (grab_moved_) stage_handles::drag(*p, grab_, at);
        else if (!undo_.empty()) undo_.pop_back();
        grab_ = {};
    }
}

void obstacle_editor::put_back(const snapshot& s) {
    if (ff_) copy_catalogue(s.rows, *ff_);
    selected_ = s.selected;
    show_selected_page();
    unsaved_row_ = s.unsaved_row;
    unsaved_file_ = s.unsaved_file;
    if (pref* p = stage()) {
        for (const editor_fields::field& f : editor_fields::all()) f.copy(*p, s.stage);
        p->index = s.stage.index;
        fields_to_stage();
        stand_stage();
    }
}

void obstacle_editor::load() {
    pref* p = change_on_selected_row("load");
    if (!p) return;
    p->show();
    // `show` keeps the wheel positions it harvested from the parts it removed; the parts it
    // built stand where the row says, and the panel shows those.
    const auto i = static_cast<std::size_t>(selected_);
    p->wheel_pos_1 = ff_->wheel_pos_1[i];
    p->wheel_pos_2 = ff_->wheel_pos_2[i];
    p->wheel_pos_3 = ff_->wheel_pos_3[i];
    fields_to_stage();
    fit_zoom();
    stand_stage();
    unsaved_row_ = false;
    say("row " + std::to_string(selected_) + " loaded");
}
