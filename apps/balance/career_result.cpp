/*
 * Turns a CareerResult into JSON and back, so that a career played in a worker can reach the
 * parent through a file. Flight rows go through FLIGHT_FIELDS, expanded once to write and once to
 * read, while the other keys are spelled out by hand in to_json and career_from_json and must be
 * kept equal there. Reading is strict: a missing key or a wrong type throws, which play_plans
 * catches.
 */
#include "career_result.h"

namespace {

nlohmann::json moment_json(const ItemMoment& m) { return {{"flight", m.flight}, {"minutes", m.minutes}}; }
ItemMoment moment_from(const nlohmann::json& j) { return {j.at("flight").get<int>(), j.at("minutes").get<double>()}; }

}  // namespace

// Field lists written once for both directions, so the two can never disagree.
// clang-format off
#define FLIGHT_FIELDS(X) \
    X(flight) X(starter) X(gun) X(fill) X(distance) X(record) X(new_record) X(top) X(seconds) \
    X(game_seconds) X(bounces) X(ground_seconds) X(cycle_seconds) X(minutes) X(paid) X(pickups) X(diamonds) X(diamonds_paid) X(spent) \
    X(spent_diamonds) X(coins) X(diamond_balance) X(actions) X(capped) X(caught) X(bought)
// clang-format on

nlohmann::json to_json(const CareerResult& r) {
    // Made an array explicitly, so a career without flights is written as [] and not as null.
    nlohmann::json flights = nlohmann::json::array();
    for (const FlightRow& f : r.flights) {
        nlohmann::json row;
// The member's name becomes the key: WRITE(fill) expands to row["fill"] = f.fill.
#define WRITE(field) row[#field] = f.field;
        FLIGHT_FIELDS(WRITE)
#undef WRITE
        flights.push_back(std::move(row));
    }
    nlohmann::json items = nlohmann::json::array();
    for (const ItemTimes& i : r.items)
        items.push_back(
            {{"list_id", i.list_id}, {"affordable", moment_json(i.affordable)}, {"bought", moment_json(i.bought)}});
    return {{"policy", r.policy},
            {"seed", r.seed},
            {"flights", flights},
            {"items", items},
            {"rows", r.rows},
            {"row_names", r.row_names},
            {"saved_coins", r.saved_coins},
            {"saved_diamonds", r.saved_diamonds},
            {"spawns", r.spawns},
            {"spawns_removed_first_frame", r.spawns_removed_first_frame}};
}

CareerResult career_from_json(const nlohmann::json& j) {
    CareerResult r;
    r.policy = j.at("policy").get<std::string>();
    r.seed = j.at("seed").get<std::uint64_t>();
    for (const auto& row : j.at("flights")) {
        // A member of FlightRow left out of FLIGHT_FIELDS comes back with its default value here,
        // without an error.
        FlightRow f;
#define READ(field) row.at(#field).get_to(f.field);
        FLIGHT_FIELDS(READ)
#undef READ
        r.flights.push_back(std::move(f));
    }
    for (const auto& i : j.at("items"))
        r.items.push_back(
            {i.at("list_id").get<std::int32_t>(), moment_from(i.at("affordable")), moment_from(i.at("bought"))});
    // Each row is a two-element JSON array, below the altitude threshold first.
    r.rows = j.at("rows").get<std::vector<std::array<std::int64_t, 2>>>();
    r.row_names = j.at("row_names").get<std::vector<std::string>>();
    r.saved_coins = j.at("saved_coins").get<std::int64_t>();
    r.saved_diamonds = j.at("saved_diamonds").get<std::int64_t>();
    r.spawns = j.at("spawns").get<std::int64_t>();
    r.spawns_removed_first_frame = j.at("spawns_removed_first_frame").get<std::int64_t>();
    return r;
}
