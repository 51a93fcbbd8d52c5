// The gun: a shot of this flight, else a spare shot, pushes the hero on.
#include "game/sound/sound_names.h"
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"

// Spends a shot of the flight first and touches the account's spare shots only when none is left.
// With neither, it returns before the sound and the push, so an empty gun does nothing.
void ff::puff() {
    if (!flight_in_hand()) return;
    all_so& spare = account->all_stuf.at(static_cast<std::size_t>(slot::spare_shot));
    if (eq_weap->to_pul >= 1) {
        // Counting down first makes the new count the index of the icon to dim: from 3 shots to 2,
        // icon 2, the third, goes out.
        eq_weap->to_pul -= 1;
        // Icons go out from the last one; a shot picked up past the icons has none to dim.
        const auto icon = static_cast<std::size_t>(eq_weap->to_pul);
        if (icon < puls_ref.size())
            if (engine::Image* i = puls_ref[icon].get()) i->color = {255, 255, 255, 50};
        expl();
        bullet_fly();
    } else if (spare.max_pul >= 1) {
        spare.max_pul -= 1;
        if (spare.max_pul == 0 && stuf_ref.size() > static_cast<std::size_t>(slot::spare_shot))
            show(stuf_ref[slot::spare_shot], false);
        bullet_fly();
        expl();
    } else {
        return;
    }
    sound.play(sfx::shot);
    // Under the alien the shot is still spent, drawn and heard, but gives no push.
    if (!alien) {
        addforce(eq_weap->pow, {1, 1, 1});
        change_gg();
    }
}

// Also serves the small boost in stuf_activ. Without a hero or a template it draws nothing, and
// the caller carries on.
void ff::expl() {
    engine::Object* hero = this->hero();
    if (!hero || effects.size() <= effect::explosion) return;
    engine::Object& fx = scene().instantiate(effects[effect::explosion], hero);
    fx.set_local_position({-0.6f, -0.6f, -10});
    fx.set_local_scale({1.5f, 1.5f, 1.8f});
    if (auto* anim = fx.find_in_children<engine::Animator>()) anim->set_bool("act", true);
}

void ff::bullet_fly() {
    engine::Object* hero = this->hero();
    if (!hero || effects.size() <= effect::shot) return;
    engine::Object& shot = scene().instantiate(effects[effect::shot], hero);
    shot.set_name("DDDD");
    shot.set_rotation(144);
    // A gun id beyond the sprite list leaves the template's own sprite in place.
    if (auto* drawer = shot.find_in_children<engine::SpriteRenderer>())
        if (static_cast<std::size_t>(eq_weap->id) < bulet.size())
            drawer->sprite = bulet[static_cast<std::size_t>(eq_weap->id)];
    shot.set_local_position({5.44f, -6.6f, 1});
}
