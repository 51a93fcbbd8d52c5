#pragma once
// The obstacle: the component on the root of every copy of the obstacle template. `show` dresses
// it from its catalogue row; the authoring operations build the catalogue from an obstacle
// placed in the scene; every frame it moves, turns its wheels and leaves when far from the hero.
#include <cstdint>
#include <string>

#include "engine/animation/animation.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/object.h"
#include "game/obstacles/obstacle_records.h"

class ff;

class pref : public engine::ComponentOf<pref> {
public:
    using napravlenie = obstacle_records::napravlenie;
    using tip_places = obstacle_records::tip_places;
    using tip_prp = obstacle_records::tip_prp;
    using locs = obstacle_records::locs;
    using rezh_prep = obstacle_records::rezh_prep;
    using aft_activates = obstacle_records::aft_activates;

    engine::Sprite sprite = nullptr;             // picture of the sprite part
    engine::AnimationController anim_pr;         // the sprite part's animation, handed to `anim` before the first frame
    engine::Ref<engine::Animator> anim;          // template: the sprite part's animation component
    engine::Ref<engine::SpriteRenderer> pr;      // template: the sprite part's drawer
    std::string name_prp;                        // designer's label
    engine::Vec3 scale;                          // local scale of the sprite part
    engine::Vec3 force;                          // impulse handed to the hero on contact; zero: none
    std::int32_t giv_coin = 0;                   // coins given on contact
    std::int32_t giv_diam = 0;                   // diamonds given on contact
    bool stop = false;                           // catches and holds the hero
    float speed_prep = 0;                        // own speed, world units per second
    napravlenie napr = napravlenie::лево_право;  // direction of its own motion
    tip_places tip_place = tip_places::zeml;     // placement band
    tip_prp tip_prep = tip_prp::good;            // kind
    aft_activates aft_activate = aft_activates::ничего;  // behaviour after the hero's touch
    locs loc = locs::all;                                // location label
    engine::Vec3 bx_offset;                              // x, y: offset of the box trigger
    engine::Vec3 bx_size;                                // x, y: size of the box trigger
    std::int32_t index = 0;                              // the obstacle's catalogue row
    std::int32_t up = 0;                                 // vertical direction: 1 up, -1 down, 0 none
    std::int32_t right = 0;                              // horizontal direction: 1 right, -1 left, 0 none
    rezh_prep rezh = rezh_prep::norm;                    // `activate` stops its own motion
    engine::AnimationController wheel;                   // wheel parts' animation; none: no wheel parts
    engine::Vec3 wheel_pos_1, wheel_pos_2, wheel_pos_3;  // local positions of "w1", "w2", "w3"
    engine::AnimationController effect;                  // effect parts' animation; none: no effect parts
    engine::Vec3 effect_pos_1;                           // local position of "e1"
    engine::Quat effect_rot_1;                           // local rotation of "e1"
    engine::Vec3 effect_pos_2;                           // local position of "e2"
    engine::Quat effect_rot_2;                           // local rotation of "e2"
    engine::Vec3 scale_whil{1, 1, 1};                    // local scale of each wheel part
    engine::Vec3 scale_ef{1, 1, 1};                      // local scale of each effect part
    engine::ObjRef gg;                                   // the hero, found before the first frame
    bool post_magnit = false;                            // touched while the magnet was on

    void show();
    void creat();
    void rewrite();
    void zero();
    // Removes the wheel and effect parts and builds them anew from the obstacle's own fields,
    // without harvesting: the editor shows a field change on the stage this way.
    void rebuild_parts();

    void start() override;
    void update() override;
    static const engine::OperationTable<pref>& operations();

    // Height limits of vertical motion, for the state object and the tests.
    float lower_limit() const { return y0; }
    float upper_limit() const { return y1; }

private:
    // Where parts are built from: the row for `show`, the obstacle's own fields otherwise.
    struct part_source {
        engine::AnimationController wheel;
        engine::Vec3 wheel_pos_1, wheel_pos_2, wheel_pos_3, scale_whil;
        engine::AnimationController effect;
        engine::Vec3 effect_pos_1, effect_pos_2, scale_ef;
        engine::Quat effect_rot_1, effect_rot_2;
    };
    part_source own_parts() const;
    // Calls f(field, list) for each field that `show`, `creat` and `rewrite` copy as it is
    // between the obstacle and its catalogue row.
    template <class F>
    static void plain_fields(F&& f) {
        f(&pref::scale, &obstacle_records::scale);
        f(&pref::force, &obstacle_records::force);
        f(&pref::giv_coin, &obstacle_records::giv_coin);
        f(&pref::giv_diam, &obstacle_records::giv_diam);
        f(&pref::stop, &obstacle_records::stop);
        f(&pref::speed_prep, &obstacle_records::speed_prep);
        f(&pref::napr, &obstacle_records::napr);
        f(&pref::sprite, &obstacle_records::sprt_prp);
        f(&pref::tip_place, &obstacle_records::tip_place);
        f(&pref::aft_activate, &obstacle_records::aft_activate);
        f(&pref::name_prp, &obstacle_records::name_prp);
        f(&pref::tip_prep, &obstacle_records::tip_prep);
        f(&pref::loc, &obstacle_records::loc);
    }
    void harvest();
    void build_wheels(const part_source& s);
    void build_effects(const part_source& s);
    void show_sprite();
    engine::BoxCollider* trigger() const { return object().get<engine::BoxCollider>(); }
    // The row exists; otherwise the index error is logged.
    bool row_exists(const ::ff& c) const;
    void log_bad_index() const;  // "хуй" and the index

    ::ff* ff = nullptr;
    float y0 = 0;  // lower height limit of vertical motion
    float y1 = 0;  // upper height limit of vertical motion
};
