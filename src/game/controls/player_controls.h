#pragma once
// Play without a pointer, and with one button: the keys and controller buttons of each frame
// become the game's controls (control_bindings.h), and a focus ring shows which button of the
// panel on top Enter (or the one button) presses; arrows move it. In one-button play a press
// anywhere on the play area works the launcher (see one_button_area).
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"
#include "game/controls/control_bindings.h"

class ff;

class player_controls : public engine::ComponentOf<player_controls> {
public:
    struct panel {
        engine::ObjRef root;
        // Over everything, taking every press: the one button presses its focused button. The
        // title is not: there the one button launches unless the arrows have shown the ring.
        bool modal = true;
    };
    std::vector<control_binding> bindings;  // scene
    std::vector<panel> panels;              // scene: the panels the focus works on, topmost first
    engine::ObjRef ring;                    // scene: a UI picture laid over the focused button
    engine::ObjRef one_button_area;         // scene: the play area's press target in one-button play

    // Read by the state dump and the tests.
    const engine::Button* focused() const { return focused_.get(); }
    bool ring_shown() const;

    void start() override;
    void update() override;

private:
    void act(const control_binding& binding, bool down);
    void one_button(bool down);
    void press_focused();
    void move_focus(int direction);
    // The panel on top this frame and its buttons; the focus stays on a button while it can.
    void find_panel();
    void place_ring();
    bool focus_on_panel() const;  // the one button presses the focused button

    ff* ff_ = nullptr;
    const panel* panel_ = nullptr;
    engine::ObjRef panel_root_;
    std::vector<engine::Button*> stops_;
    engine::Ref<engine::Button> focused_;
    bool keys_in_use_ = false;  // a key or button came since the last press of the pointer
    bool arrows_used_ = false;  // on this panel
    bool one_button_held_ = false;
};
