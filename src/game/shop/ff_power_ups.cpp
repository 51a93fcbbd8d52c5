// The power-ups used in flight, and the timers of the three that run for a while.
#include <array>

#include "game/sound/sound_names.h"
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/hero/gg.h"

namespace {

// power_up_timers walks only these slots, so a timed power-up missing here would never count down
// or end.
const std::array<std::int32_t, 3> kTimedSlots{slot::shield, slot::magnet, slot::blue_fire};

// A copy of an effect template under the hero, at a local position; null without a hero.
engine::Object* effect_on_hero(ff& c, std::size_t index, engine::Vec3 local) {
    // An index past the list or an empty template also gives null, so callers test the result
    // before naming or scaling the copy.
    engine::Object* hero = c.hero();
    if (!hero || index >= c.effects.size() || !c.effects[index]) return nullptr;
    engine::Object& copy = c.scene().instantiate(c.effects[index], hero);
    copy.set_local_position(local);
    return &copy;
}

// Finds the effect by the name stuf_activ gave it, so the two names must stay the same in both
// places; a missing child is simply passed over.
void destroy_hero_child(ff& c, std::string_view name) {
    if (engine::Object* hero = c.hero())
        if (engine::Object* child = hero->find_child(name)) c.scene().destroy(*child);
}

}  // namespace

// Uses one unit of the power-up in slot `id`: checks the stock, plays the sound, takes the unit,
// starts the effect and hides the button once nothing is left. A bad id or an empty slot changes
// nothing and makes no sound.
void ff::stuf_activ(std::int32_t id) {
    if (!flight_in_hand() || id < 0 || id >= slot::count || static_cast<std::size_t>(id) >= account->all_stuf.size())
        return;
    all_so& item = account->all_stuf[static_cast<std::size_t>(id)];
    // Charges of this flight for the first two slots, owned units for the others.
    const std::int32_t left = id == slot::small_boost || id == slot::shield ? item.to_pul : item.max_pul;
    if (left < 1) return;
    // The spare shot is left out because puff plays the shot's sound when it is fired.
    if (id != slot::spare_shot) sound.play(sfx::power_up[static_cast<std::size_t>(id)]);
    // The slot's button goes when its count reaches exactly 0.
    auto hide_when_spent = [&](std::int32_t count) {
        // The label is a child of its button, so the button is reached through the label's parent.
        if (count != 0 || static_cast<std::size_t>(id) >= stuf_in_game_text.size()) return;
        if (engine::Text* label = stuf_in_game_text[static_cast<std::size_t>(id)].get())
            if (engine::Object* button = label->object().parent()) button->set_active(false);
    };
    switch (id) {
        case slot::small_boost:
            item.to_pul -= 1;
            addforce(8, {1, 1, 0});
            expl();
            hide_when_spent(item.to_pul);
            break;
        case slot::shield:
            item.to_pul -= 1;
            // Set outside the check below, so a repeated use refills the time. At one step per
            // call of power_up_timers, 300 reaches 0 on the 300th call and the shield ends on the
            // 301st.
            stuf_timers[slot::shield] = 300;
            if (!stuf_rez[slot::shield]) {
                // A second use while the shield runs only restarts its time.
                if (engine::Object* fx = effect_on_hero(*this, effect::shield, {0, 0, -1})) {
                    fx->set_name("sh_ef");
                    fx->set_local_scale({0.5f, 0.5f, 0.5f});
                }
                // Set even when no effect could be drawn: the flag is what marks the shield as
                // running, and the picture only follows it.
                stuf_rez[slot::shield] = true;
            }
            hide_when_spent(item.to_pul);
            break;
        case slot::magnet:
            item.max_pul -= 1;
            stuf_rez[slot::magnet] = true;
            stuf_timers[slot::magnet] = 200;
            // The magnet has no effect object of its own; it is drawn on the hero's overlay, which
            // each use sets up again in full.
            if (engine::Object* hero = this->hero())
                if (gg* h = hero->get<gg>())
                    if (engine::SpriteRenderer* overlay = h->stuf_st.get()) {
                        overlay->flip_x = true;
                        overlay->sprite =
                            stuf_pic.size() > static_cast<std::size_t>(slot::magnet) ? stuf_pic[slot::magnet] : nullptr;
                        overlay->color = {255, 255, 255, 219};
                        overlay->visible = true;
                    }
            hide_when_spent(item.max_pul);
            break;
        case slot::blue_fire:
            // Taken before the alien is looked at, which is why the unit goes either way.
            item.max_pul -= 1;
            // Held by the alien, the unit is spent for nothing.
            if (!alien) {
                stuf_timers[slot::blue_fire] = 200;
                // The time above is already renewed; this check keeps a second use from hanging a
                // second flame on the hero, of which only one would be found by name at the end.
                if (!stuf_rez[slot::blue_fire]) {
                    stuf_rez[slot::blue_fire] = true;
                    if (engine::Object* fx = effect_on_hero(*this, effect::blue_fire, {-0.7f, -0.3f, -1}))
                        fx->set_name("blue_fire");
                }
            }
            hide_when_spent(item.max_pul);
            break;
        case slot::big_boost:
            item.max_pul -= 1;
            if (!alien) {
                addforce(25, {1, 1, 0});
                change_gg();
                if (engine::Object* fx = effect_on_hero(*this, effect::big_boost, {-1.8f, -2.8f, -2}))
                    fx->set_local_scale({2, 2, 2});
            }
            hide_when_spent(item.max_pul);
            break;
        default:  // the spare shot is fired through puff
            break;
    }
}

// Moves each running timed slot on by one step per call. A slot whose flag is off is left alone,
// whatever its timer holds.
void ff::power_up_timers() {
    for (const std::int32_t k : kTimedSlots) {
        const auto i = static_cast<std::size_t>(k);
        // The end is tested before the countdown, so a timer that drops to 0 in this call ends its
        // power-up in the next one.
        if (stuf_timers[i] <= 0 && stuf_rez[i]) {
            stuf_timers[i] = 0;
            stuf_rez[i] = false;
            if (k == slot::shield) destroy_hero_child(*this, "sh_ef");
            if (k == slot::blue_fire) destroy_hero_child(*this, "blue_fire");
        } else if (stuf_rez[i]) {
            stuf_timers[i] -= 1;
        }
    }
}
