// Each starter's plain full-power launch on the real game, from a new account: a dearer starter
// throws the hero farther than every cheaper one.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "career.h"
#include "engine/base/log.h"
#include "game/core/account.h"
#include "game/core/catalogue_ids.h"
#include "launch_table.h"

namespace {

constexpr int kSeeds = 3;

// Flies each starter once per seed, 1 to 3, folds those flights into one row with launch_row, then
// compares metres pair by pair. A failed ASSERT leaves the test at once, so the comparisons run
// only when every starter has its full row.
TEST(Launch, EachStarterThrowsFartherThanTheCheaperOnes) {
    engine::set_log_quiet(true);
    std::map<int, LaunchRow> rows;
    for (const auto& s : ff_records::default_account().all_canon) {
        std::vector<FlightRow> flights;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            engine::Random unused(1);
            CareerSettings settings;
            settings.seed = static_cast<std::uint64_t>(seed);
            settings.flights = 1;
            settings.starter = s.id;
            const CareerResult r = play_career(*make_policy("plain", unused), settings);
            ASSERT_EQ(r.flights.size(), 1u);
            ASSERT_EQ(r.flights[0].starter, s.id);
            // A flight cut off by the frame cap has a shortened distance, which would make the
            // comparison meaningless.
            ASSERT_FALSE(r.flights[0].capped) << "starter " << s.id;
            flights.push_back(r.flights[0]);
        }
        rows[s.id] = launch_row(s.id, s.price, flights);
    }
    struct Case {
        int starter;
        std::vector<int> beats;  // the cheaper starters (3 and 5 share a price; the barrel's power is a draw)
    };
    // The cannon appears only among the beaten. The last three starters are not compared with one
    // another.
    const std::vector<Case> cases{
        {starter::slingshot, {starter::cannon}},
        {starter::sighted_cannon, {starter::cannon, starter::slingshot}},
        {starter::big_sighted_cannon, {starter::cannon, starter::slingshot, starter::sighted_cannon}},
        {starter::big_cannon, {starter::cannon, starter::slingshot, starter::sighted_cannon}},
        {starter::fuse_barrel, {starter::cannon, starter::slingshot, starter::sighted_cannon}},
    };
    // Indexing the map makes a default row for an id it lacks, so every starter named in the cases
    // must also be in the default account's all_canon.
    for (const Case& k : cases)
        for (int cheaper : k.beats)
            EXPECT_GT(rows[k.starter].metres, rows[cheaper].metres)
                << "starter " << k.starter << " (median " << rows[k.starter].metres << " m) over starter " << cheaper
                << " (median " << rows[cheaper].metres << " m)";
}

}  // namespace
