#include "content/controls.h"

#include "content/builders.h"
#include "game/controls/one_button_area.h"
#include "game/controls/player_controls.h"
#include "game/core/catalogue_ids.h"

namespace content {
namespace {

using Device = engine::KeyEvent::Device;

// Keys 1 to 5 are the power-up buttons along the bottom as they read from the left; the spare
// shot's slot fires with the gun. A controller has them on its shoulders, triggers and Y.
std::vector<control_binding> bindings() {
    std::vector<control_binding> out{
        {Device::keyboard, "space", control::one_button, 0},
        {Device::keyboard, "escape", control::back, 0},
        {Device::keyboard, "p", control::pause, 0},
        {Device::keyboard, "return", control::press_focus, 0},
        {Device::keyboard, "keypad enter", control::press_focus, 0},
        {Device::pad, "a", control::one_button, 0},
        {Device::pad, "b", control::back, 0},
        {Device::pad, "start", control::pause, 0},
        {Device::pad, "leftshoulder", control::power_up, slot::small_boost},
        {Device::pad, "rightshoulder", control::power_up, slot::big_boost},
        {Device::pad, "lefttrigger", control::power_up, slot::shield},
        {Device::pad, "righttrigger", control::power_up, slot::blue_fire},
        {Device::pad, "y", control::power_up, slot::magnet},
    };
    const std::int32_t keyed_slots[] = {slot::small_boost, slot::shield, slot::magnet, slot::blue_fire,
                                        slot::big_boost};
    for (int i = 0; i < 5; ++i)
        out.push_back({Device::keyboard, std::to_string(i + 1), control::power_up, keyed_slots[i]});
    const char* arrows[] = {"up", "down", "left", "right"};
    const char* pad_arrows[] = {"dpup", "dpdown", "dpleft", "dpright"};
    for (int i = 0; i < 4; ++i) {
        out.push_back({Device::keyboard, arrows[i], control::focus_move, i});
        out.push_back({Device::pad, pad_arrows[i], control::focus_move, i});
    }
    return out;
}

// Nearer than the gun's press target, which it hands the presses to at the launch.
engine::Object& one_button_target(engine::Scene& scene, engine::Object& camera) {
    engine::Object& target = camera_press_area(scene, camera, "one_button", 19);
    target.add<one_button_area>();
    return target;
}

}  // namespace

void build_controls(engine::Scene& scene, engine::SpriteLibrary& sprites, ff& c, engine::Object& shop,
                    engine::Object& camera) {
    engine::Object& object = scene.create("controls");
    auto& controls = object.add<player_controls>();
    controls.bindings = bindings();
    controls.panels = {
        {c.settings_canv, true}, {&shop, true}, {c.paus_menu, true}, {c.game_over_canv, true}, {c.menu, false}};
    controls.one_button_area = &one_button_target(scene, camera);
    // Last of the UI's roots, so it is drawn over every panel.
    auto& ring = ui_image(scene, nullptr, "focus_ring", sprites.get("focus_ring"), {0, 0}, {0, 0}, {0, 0}, {100, 100});
    ring.object().set_active(false);
    controls.ring = &ring.object();
}

}  // namespace content
