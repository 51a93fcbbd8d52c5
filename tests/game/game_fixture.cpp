/*
 * Prepares saves, obstacles and launches for tests on the real scene, and presses its buttons
 * through the pointer. equip_starter_in_save ends a running scene, so it comes before the game is
 * started; place_block and launch_at need one running. tap presses at the point screen_centre
 * finds.
 */
#include "game_fixture.h"

#include "game/save/save_file.h"

void GameFixture::equip_starter_in_save(int id) {
    scene.reset();  // a running game's last saves land first, not over this one
    auto account = std::make_shared<ff_records::acc>(ff_records::default_account());
    for (auto& s : account->all_canon) s.eqp = s.id == id ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
    ASSERT_TRUE(save_account(data_dir.string(), *account));
}

engine::Object& GameFixture::place_block(const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    engine::Object& block = scene->create(name, c->game_go.get());
    block.set_position({centre.x, centre.y, 0});
    block.add<engine::BoxCollider>().size = size;
    return block;
}

void GameFixture::launch_at(engine::Vec2 where, engine::Vec2 v) {
    c->boom_after();
    // Held, so that a cannon's firing animation, which the launch sets off, cannot launch again.
    if (auto* firing = c->game_cmp->pushka->find_in_children<engine::Animator>()) firing->enabled = false;
    // Set after the launch, so that these values replace whatever position and speed it gave.
    hero_object()->set_position({where.x, where.y, hero_object()->position().z});
    field()->ggrg->set_velocity(v);
}

engine::Vec2 GameFixture::screen_centre(const engine::Object& ui) const {
    const engine::Rect r = ui.get<engine::UiRect>()->screen_rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void GameFixture::tap(const engine::Object& ui) {
    pointer.position = screen_centre(ui);
    // Held for one whole frame, so the scene sees the press before the release.
    pointer.down = pointer.held = true;
    frames(1);
    release();
}

engine::Object* GameFixture::button_for(engine::Object& root, std::string_view operation) {
    // Searches depth first, root included; the first match wins, and null means none.
    if (const auto* b = root.get<engine::Button>(); b && b->operation == operation) return &root;
    for (const auto& child : root.children())
        if (engine::Object* o = child.get())
            if (engine::Object* found = button_for(*o, operation)) return found;
    return nullptr;
}
