#pragma once
// The best flight on screen: the record flag on the ground at the record distance with the
// distance beside it, and the ghost of the flight that set the record, flown frame for frame
// from each launch as a faint silhouette with a faint trail. While a flight flies its path is
// recorded; a flight that sets a new record keeps it as the new ghost when the game-over panel
// saves the record (written to ghost.json by the save's thread, after the save).
#include <vector>

#include "engine/render/render.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"

class ff;

class best_flight : public engine::ComponentOf<best_flight> {
public:
    engine::ObjRef ghost;                           // scene: the silhouette, a sprite drawer
    std::vector<engine::Ref<engine::Line>> trail;   // scene: the trail's pieces, nearest the ghost first
    engine::ObjRef flag;                            // scene: the record flag, standing on its foot
    engine::Ref<engine::Text> flag_label;           // scene: a UI label written above the flag
    float ground_y = 0;                             // scene: the ground's top, where the flag stands
    engine::Color trail_colour{210, 235, 255, 90};  // scene: the piece nearest the ghost; it fades behind

    // Read by the state dump and the tests.
    bool ghost_shown() const;

    void start() override;
    void update() override;

private:
    void record();
    void fly_ghost();
    void place_flag();

    ff* ff_ = nullptr;
    engine::ObjRef field_;  // the play field whose flight is recorded
    std::int64_t record_at_launch_ = 0;
};
