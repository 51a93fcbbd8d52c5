// The designers' side of the catalogue on `ff`: an obstacle to work on, and writing the
// catalogue back to its file.
#include "engine/render/render.h"
#include "game/core/ff.h"
#include "game/obstacles/catalogue_file.h"
#include "game/obstacles/pref.h"

namespace {
constexpr float kPlacedZ = -10;
}

void ff::obstacle_place(std::int32_t row) {
    engine::Object* field = game_go.get();
    const engine::Camera* cam = scene().main_camera();
    if (!field || !cam) return;
    engine::Object& obstacle = scene().instantiate(prep_pref);
    obstacle.set_name("prep");
    const engine::Vec3 c = cam->object().position();
    obstacle.set_position({c.x, c.y, kPlacedZ});
    obstacle.set_parent(field, true);
    if (pref* p = obstacle.get<pref>()) {
        p->up = p->right = 0;  // it stays where the designer looks at it
        p->index = row;
        p->show();
    }
}

// A script's save that fails (a folder it cannot write, a full disk) ends the run as a failure:
// the designer's rows would otherwise be lost without anyone noticing.
void ff::catalogue_save() {
    if (!save_catalogue(catalogue_file, *this)) scene().request_quit(1);
}
