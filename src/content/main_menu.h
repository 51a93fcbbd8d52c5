#pragma once
// The title screen shown when the app starts, over the first launcher.
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/core/ff.h"

namespace content {

class MainMenu : public engine::ComponentOf<MainMenu> {
public:
    static const engine::OperationTable<MainMenu>& operations();
    engine::Ref<ff> controller;
    void play();  // leaves the title screen for the first flight
    void update() override;
};

void build_main_menu(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller);

}  // namespace content
