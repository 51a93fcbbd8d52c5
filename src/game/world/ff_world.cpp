// The endless world: ground and backdrop tiles added ahead of the camera, and the 3 x 3 space
// grid re-centred under it.
#include <array>

#include "game/world/world_layout.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"

namespace {

engine::Sprite random_tile_sprite(engine::Random& random, const std::vector<engine::Sprite>& list) {
    // Entry 0 belongs to the template's own tiles.
    return list.size() >= 2 ? list[static_cast<std::size_t>(random.range(1, static_cast<int>(list.size())))] : nullptr;
}

void give_sprite(engine::Object& tile, engine::Sprite sprite) {
    if (auto* drawer = tile.find_in_children<engine::SpriteRenderer>()) drawer->sprite = sprite;
}

// One re-centring of the nine space tiles, listed row by row from the top left with the centre at
// index 4. Each order puts the tile the camera moved towards at index 4: for up, order[4] is 1,
// the old top middle, while the bottom row 6, 7, 8 moves up and becomes the first row.
struct Shift {
    std::array<int, 9> order;  // new list as old grid positions
    std::array<int, 3> moved;
    engine::Vec3 move;
    world_records::storona direction;
};

const Shift* shift_for(std::int32_t i) {
    using S = world_records::storona;
    constexpr float d = world_layout::kSpaceShift;
    static const Shift up{{6, 7, 8, 0, 1, 2, 3, 4, 5}, {6, 7, 8}, {0, d, 0}, S::верх};
    static const Shift left{{2, 0, 1, 5, 3, 4, 8, 6, 7}, {2, 5, 8}, {-d, 0, 0}, S::лево};
    static const Shift right{{1, 2, 0, 4, 5, 3, 7, 8, 6}, {0, 3, 6}, {d, 0, 0}, S::право};
    static const Shift down{{3, 4, 5, 6, 7, 8, 0, 1, 2}, {0, 1, 2}, {0, -d, 0}, S::вниз};
    switch (i) {
        case 1: return &up;
        case 3: return &left;
        case 5: return &right;
        case 7: return &down;
        default: return nullptr;
    }
}

}  // namespace

void ff::world_triggers() {
    play_field* g = field();
    engine::Camera* cam = scene().main_camera();
    if (!g || !cam) return;
    auto camera = [&] { return cam->object().position(); };

    if (game && camera().x > ex) {
        // Advanced before ch_gr, which places its tile from the new value: ex 81.9 becomes
        // 162.50286 and the tile lands at 169.50286. One call makes at most one ground step.
        ex += world_layout::kGroundStep;
        ch_gr();
    }
    if (engine::Object* root = g->allfons.get()) ef = root->position().x;
    // eff is relative to the moving root: with eff 49 and the root at 10, the step comes beyond
    // 59, and the next one beyond 140 if the root stays there.
    if (game && camera().x > eff + ef) {
        eff += world_layout::kBackdropStep;
        ch_fr();
    }
    keep_tiles_near(*g, camera().x);
    // Looked up again for each check, since a shift replaces centr_cosm and the checks after it
    // must measure from the new centre.
    auto centre = [&] {
        engine::Object* c = g->centr_cosm.get();
        return c ? c->position() : engine::Vec3{};
    };
    if (!g->centr_cosm) return;
    constexpr float reach = world_layout::kSpaceFollow;
    // A shift is refused while the last one was its opposite, so the grid does not flip back and
    // forth; after up, down has to wait for a sideways shift.
    if (camera().y > centre().y + reach && to_cosm != storona::вниз) ch_cosm(1);
    if (camera().y < centre().y - reach && to_cosm != storona::верх) ch_cosm(7);
    if (camera().x < centre().x - reach && to_cosm != storona::право) ch_cosm(3);
    if (camera().x > centre().x + reach && to_cosm != storona::лево) ch_cosm(5);
}

void ff::ch_gr() {
    play_field* g = field();
    engine::Object* field = game_go.get();
    if (!g || !field || g->ground.empty()) return;
    // The oldest tile is queued, not destroyed, because it may still be in view or touched;
    // keep_tiles_near removes it later.
    if (g->ground.front()) g->ground_behind.push_back(g->ground.front());
    g->ground.erase(g->ground.begin());
    engine::Object& tile = scene().instantiate(gr_pref);
    tile.set_name("gr");
    g->ground.push_back(&tile);
    tile.set_position({ex + world_layout::kGroundLead, world_layout::kGroundTileY, 0});
    tile.set_parent(field, true);
    if (!earth_list.empty()) give_sprite(tile, random_tile_sprite(scene().random(), earth_list[0].earth_spr_list));
}

void ff::ch_fr() {
    play_field* g = field();
    engine::Object* root = g ? g->allfons.get() : nullptr;
    if (!g || !root || g->fons.empty()) return;
    engine::Object* last = g->fons.back().get();
    // Read before the front tile leaves: in a list of one, front and last are the same tile, and
    // leave_backdrop_tile may destroy it. A last tile at 163.8 puts the new one at 327.6.
    const float x = last ? last->position().x : 0.0f;
    leave_backdrop_tile(*g, g->fons.front());
    g->fons.erase(g->fons.begin());
    engine::Object& tile = scene().instantiate(fon_pref);
    g->fons.push_back(&tile);
    tile.set_position({x + world_layout::kBackdropSpacing, world_layout::kBackdropTileY, world_layout::kBackdropTileZ});
    tile.set_parent(root, true);
    if (!locs_list.empty()) give_sprite(tile, random_tile_sprite(scene().random(), locs_list[0].loc_spr_list));
}

void ff::ch_cosm(std::int32_t i) {
    const Shift* shift = shift_for(i);
    play_field* g = field();
    // The shift tables index 0 to 8, so any other list size is left alone.
    if (!shift || !g || g->allcosm.size() != 9) return;
    // A copy, because the new centre, the order and the moved tiles are all given as positions in
    // the old grid.
    const std::vector<engine::ObjRef> old = g->allcosm;
    g->centr_cosm = old[static_cast<std::size_t>(i)];
    std::vector<engine::ObjRef> next;
    for (int from : shift->order) next.push_back(old[static_cast<std::size_t>(from)]);
    for (int m : shift->moved)
        if (engine::Object* tile = old[static_cast<std::size_t>(m)].get())
            tile->set_local_position(tile->local_position() + shift->move);
    to_cosm = shift->direction;
    g->allcosm = std::move(next);
}
