// The obstacle's operations by name, for the designers' scripts (`call show`, `call set_napr 2`):
// the four authoring operations and setters for the fields a whole number can carry.
#include <string>

#include "engine/base/log.h"
#include "game/obstacles/pref.h"

namespace {

// An enumeration value from a script's number; out of range logs and leaves the field.
template <class E>
void set_enum(E& field, int value, int count, const char* operation) {
    if (value < 0 || value >= count) {
        engine::log_error(std::string(operation) + ": " + std::to_string(value) + " is not between 0 and " +
                          std::to_string(count - 1));
        return;
    }
    field = static_cast<E>(value);
}

}  // namespace

const engine::OperationTable<pref>& pref::operations() {
    static const engine::OperationTable<pref> ops{
        {"show", [](pref& p, int) { p.show(); }},
        {"creat", [](pref& p, int) { p.creat(); }},
        {"rewrite", [](pref& p, int) { p.rewrite(); }},
        {"zero", [](pref& p, int) { p.zero(); }},
        {"select_row", [](pref& p, int row) { p.index = row; }},
        {"set_giv_coin", [](pref& p, int v) { p.giv_coin = v; }},
        {"set_giv_diam", [](pref& p, int v) { p.giv_diam = v; }},
        {"set_stop", [](pref& p, int v) { p.stop = v != 0; }},
        {"set_speed_prep", [](pref& p, int v) { p.speed_prep = static_cast<float>(v); }},
        {"set_scale_percent",
         [](pref& p, int v) {
             p.scale = engine::Vec3{1, 1, 1} * (static_cast<float>(v) / 100);
         }},
        {"set_napr", [](pref& p, int v) { set_enum(p.napr, v, 4, "set_napr"); }},
        {"set_tip_place", [](pref& p, int v) { set_enum(p.tip_place, v, 4, "set_tip_place"); }},
        {"set_tip_prep", [](pref& p, int v) { set_enum(p.tip_prep, v, 3, "set_tip_prep"); }},
        {"set_aft_activate", [](pref& p, int v) { set_enum(p.aft_activate, v, 4, "set_aft_activate"); }},
        {"set_loc", [](pref& p, int v) { set_enum(p.loc, v, 3, "set_loc"); }},
    };
    return ops;
}
