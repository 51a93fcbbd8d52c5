// The controller's life before its first frame: default account, load, equipped items, start-up.
#include "engine/base/log.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/scene_check.h"
#include "game/sound/sound_names.h"

ff::ff() : account(std::make_shared<acc>()), account_def(std::make_shared<acc>(ff_records::default_account())) {}

void ff::equip_lookup() {
    auto first_equipped = [](std::vector<all_so>& list) -> all_so* {
        for (auto& e : list)
            if (e.eqp == equiping::eqip) return &e;
        return nullptr;
    };
    eq_cannon = first_equipped(account->all_canon);
    eq_weap = first_equipped(account->all_weap);
    eq_pers = first_equipped(account->all_pers);
}

void ff::created() {
    load_();
    equip_lookup();
}

void ff::start() {
    RequestInterstitial();
    RequestRewarded();
    report_scene_problems(*this);
    apply_settings();
    // Every button clicks; a press that turns the sound off is silent.
    scene().set_button_listener([self = engine::Ref<ff>(this)] {
        if (ff* c = self.get()) c->sound.play(sfx::button);
    });
    // A script's in-flight calls are part of the flight's code, as a button's presses are.
    scene().set_call_listener([self = engine::Ref<ff>(this)](std::string_view operation, int argument) {
        if (ff* c = self.get()) c->tape.call(c->scene().time().frame, operation, argument);
    });
    save();
    if (engine::Object* field = game_go.get()) game_cmp = field->get<play_field>();
    rebut_canv();
    max_ts = 10;
    if (engine::Object* p = paw.get()) p->set_active(false);
}
