#pragma once
// The real game with helpers for obstacles: place one, keep the hero hovering, list the live ones.
#include <vector>

#include "game_fixture.h"
#include "game/obstacles/pref.h"

class ObstacleFixture : public GameFixture {
protected:
    using napravlenie = obstacle_records::napravlenie;
    using tip_places = obstacle_records::tip_places;

    // The live obstacles, oldest first.
    std::vector<pref*> live() const {
        std::vector<pref*> out;
        for (const auto& child : c->game_go->children())
            if (engine::Object* o = child.get())
                if (pref* p = o->get<pref>()) out.push_back(p);
        return out;
    }
    // An obstacle dressed from `row` in front of the camera, as a designer places one.
    pref& place(int row) {
        c->obstacle_place(row);
        return *live().back();
    }
    // Launched, then held at `where` with velocity `v` and no gravity, so its speed stays put.
    void hover_hero(engine::Vec2 where, engine::Vec2 v) {
        launch_at(where, v);
        field()->ggrg->gravity_scale = 0;
    }
    std::vector<std::string> part_names(const pref& p) const {
        std::vector<std::string> names;
        for (const auto& child : p.object().children()) names.push_back(child->name());
        return names;
    }
    bool logged(const std::string& text) const {
        for (const auto& l : engine::log_lines())
            if (l.text == text) return true;
        return false;
    }
    int count_logged_containing(const std::string& text) const {
        int n = 0;
        for (const auto& l : engine::log_lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
};
