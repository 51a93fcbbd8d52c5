// Tiles that have left their lists. The ground and backdrop steps never stop adding tiles, and
// a long flight would pile up thousands of them; here the scene keeps only those near the camera.
// What is taken away could not have been seen or touched, so a flight plays as it would with
// all of them:
// - a tile goes once it is far behind the camera and, when solid, physics has let go of it
//   (nothing that moves is near, see BoxCollider::parked), so no body meets it again;
// - the backdrop's root follows the camera at a fraction of its speed, so its steps put tiles far
//   ahead of the camera, which reaches them long after: a tile far ahead when it leaves its list
//   waits as numbers and is made again, the same, before it can come into view. The tiles are
//   made in the order they were placed, so where two overlap the same one is drawn on top.
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/world/world_layout.h"

namespace {

bool far_behind(const engine::Object& tile, float camera_x) {
    if (tile.position().x >= camera_x - world_layout::kLeftBehind) return false;
    const auto* box = tile.get<engine::BoxCollider>();
    return !box || box->parked();
}

// Oldest first: each step leaves one tile, so this is a constant amount of work a frame.
void drop_far_behind(engine::Scene& scene, std::deque<engine::ObjRef>& behind, float camera_x) {
    while (!behind.empty()) {
        engine::Object* tile = behind.front().get();
        if (tile && !far_behind(*tile, camera_x)) return;
        if (tile) scene.destroy(*tile);
        behind.pop_front();
    }
}

}  // namespace

void ff::leave_backdrop_tile(play_field& g, const engine::ObjRef& ref) {
    engine::Object* tile = ref.get();
    engine::Camera* cam = scene().main_camera();
    if (!tile) return;
    // Behind the others waiting, or far ahead: it waits too, so they are made in their order.
    if (g.fons_ahead.empty() && (!cam || tile->position().x <= cam->object().position().x + world_layout::kMadeAhead)) {
        g.fons_behind.push_back(ref);
        return;
    }
    const auto* drawer = tile->find_in_children<engine::SpriteRenderer>();
    g.fons_ahead.push_back(
        {tile->local_position(), tile->local_rotation(), tile->local_scale(), drawer ? drawer->sprite : nullptr});
    scene().destroy(*tile);
}

void ff::keep_tiles_near(play_field& g, float camera_x) {
    drop_far_behind(scene(), g.ground_behind, camera_x);
    drop_far_behind(scene(), g.fons_behind, camera_x);
    engine::Object* root = g.allfons.get();
    if (!root) return;
    const float root_x = root->position().x;
    while (!g.fons_ahead.empty() &&
           g.fons_ahead.front().local_position.x + root_x <= camera_x + world_layout::kMadeAhead) {
        const game::waiting_tile& w = g.fons_ahead.front();
        engine::Object& tile = scene().instantiate(fon_pref, root);
        tile.set_local_position(w.local_position);
        tile.set_local_rotation(w.local_rotation);
        tile.set_local_scale(w.local_scale);
        if (auto* drawer = tile.find_in_children<engine::SpriteRenderer>()) drawer->sprite = w.sprite;
        g.fons_behind.push_back(&tile);
        g.fons_ahead.pop_front();
    }
}
