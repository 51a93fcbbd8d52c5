#pragma once
// The settings panel, over the title screen or the pause menu: sound, music, reduced flashes,
// one-button play, the best flight's ghost and showing the first-flight hints again. Each switch
// acts at once and is written to settings.json straight away.
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"
#include "game/core/find_controller.h"
#include "game/settings/settings.h"

class settings_panel : public controller_component<settings_panel> {
public:
    // scene: the switches' icons and captions, and the pictures of each state
    engine::Ref<engine::Image> sound_icon, music_icon, flash_icon, one_button_icon, ghost_icon, hints_icon;
    engine::Ref<engine::Text> sound_caption, music_caption, flash_caption, one_button_caption, ghost_caption,
        hints_caption;
    engine::Sprite sound_on = nullptr, sound_off = nullptr, music_on = nullptr, music_off = nullptr;
    engine::Sprite one_button_on = nullptr, one_button_off = nullptr, ghost_on = nullptr, ghost_off = nullptr;

    static const engine::OperationTable<settings_panel>& operations();
    void open_settings();
    void close_settings();
    void toggle(bool settings::*which);  // one switch: sound, music, reduced flashes, ...
    void show_hints_again();             // forgets the hints done, so each shows again until done

private:
    void changed();  // applies, saves and redraws
    void redraw();
};
