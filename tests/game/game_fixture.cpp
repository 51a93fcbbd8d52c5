#include "game_fixture.h"

#include "game/core/save_file.h"

void GameFixture::equip_starter_in_save(int id) {
    auto account = std::make_shared<ff_records::acc>(ff_records::default_account());
    for (auto& s : account->all_canon) s.eqp = s.id == id ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
    ASSERT_TRUE(save_account(data_dir.string(), *account));
}
