/*
 * Builds the table through which the editor reads, steps, copies and sets the fields of an
 * obstacle without knowing their types. Each maker function takes a pointer to a member of pref
 * and wraps it in small functions that work on whatever obstacle they are given. Numbers change by
 * arithmetic, while enumerations, pictures and controllers share one routine that moves through a
 * list of names. The table is built once, on the first call of all(), and find() turns a name into
 * a position in it.
 */
#include "game/editor/editor_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/obstacles/catalogue_file.h"

namespace editor_fields {
namespace {

// Degrees per step of size 1, so the panel's one step size serves angles too.
constexpr float kDegreesPerUnit = 10;

// Whole ten-thousandths: repeated steps of 0.1 land on 0.3, not 0.30000001, so the file stays tidy.
float tidy(float v) { return std::round(v * 10000.0f) / 10000.0f; }

// 0 is x, 1 is y and any other number is z; there is no range check.
float& component_of(engine::Vec3& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }
float component_of(const engine::Vec3& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }

// The next position in a ring of n, n > 0.
std::size_t next(std::size_t at, int direction, std::size_t n) {
    // Going down adds n - 1 instead of subtracting 1, so the unsigned sum cannot drop below zero.
    // With n = 5, down from 0 is (0 + 5 + 4) % 5 = 4 and up from 4 is (4 + 5 + 1) % 5 = 0. A
    // direction of 0 counts as down.
    return (at + n + static_cast<std::size_t>(direction > 0 ? 1 : n - 1)) % n;
}

// The member pointer is captured by value, so the returned function stays valid after the maker
// returns and works for any pair of obstacles.
template <class T>
std::function<void(pref&, const pref&)> copier(T pref::*member) {
    return [member](pref& to, const pref& from) { to.*member = from.*member; };
}

// `components` only tells the panel how many values to show. With 2, z is not shown, yet the
// copier still carries the whole vector, z included.
field vector(const char* name, engine::Vec3 pref::*member, int components) {
    // The values fill `field` by position: name, type, components, text, step, copy, set.
    // Reordering the members of `field` means reordering them in every maker here.
    return {name,
            kind::vector,
            components,
            [member](const pref& p, int c) { return number_text(component_of(p.*member, c)); },
            [member](pref& p, int c, int direction, float size, const choices&) {
                float& v = component_of(p.*member, c);
                // The rounding is done on each step, so errors do not pile up over many steps. A
                // typed value goes through the setter below and is stored unrounded.
                v = tidy(v + static_cast<float>(direction) * size);
            },
            copier(member),
            [member](pref& p, int c, float value) { component_of(p.*member, c) = value; }};
}

field whole(const char* name, std::int32_t pref::*member) {
    return {name,
            kind::whole,
            1,
            [member](const pref& p, int) { return std::to_string(p.*member); },
            [member](pref& p, int, int direction, float size, const choices&) {
                // The step is rounded to a whole number but is at least 1, so a size of 0.1 still
                // moves the value by 1, and a size of 2.5 moves it by 3.
                p.*member += direction * std::max(1, static_cast<int>(std::lround(size)));
            },
            copier(member),
            [member](pref& p, int, float value) { p.*member = static_cast<std::int32_t>(std::lround(value)); }};
}

field real(const char* name, float pref::*member) {
    return {name,
            kind::real,
            1,
            [member](const pref& p, int) { return number_text(p.*member); },
            [member](pref& p, int, int direction, float size, const choices&) {
                // Steps are rounded to four decimals, as for vectors; there is no lower or upper
                // limit.
                p.*member = tidy(p.*member + static_cast<float>(direction) * size);
            },
            copier(member),
            [member](pref& p, int, float value) { p.*member = value; }};
}

// A step flips the value whatever its direction or size. No setter is given, so `set` stays empty
// and must be tested before it is called.
field flag(const char* name, bool pref::*member) {
    return {name,
            kind::flag,
            1,
            [member](const pref& p, int) { return std::string(p.*member ? "true" : "false"); },
            [member](pref& p, int, int, float, const choices&) { p.*member = !(p.*member); },
            copier(member)};
}

// A field that takes one of a list of names: steps go to the next name in the list, a value
// outside the list steps to its first or last.
field named(const char* name, kind type, std::function<std::string(const pref&)> shown,
            std::function<std::vector<option>(const choices&)> options,
            std::function<void(pref&, std::size_t, const choices&)> choose,
            std::function<void(pref&, const pref&)> copy) {
    // `step` is left empty here and filled in below. `options` and `choose` are copied, not moved,
    // because the step function needs them too.
    field f{name, type, 1, [shown](const pref& p, int) { return shown(p); }, {}, std::move(copy), {}, options, choose};
    // The list is asked for again on every step, so it follows the choices passed in at that
    // moment. The current position is found by comparing the shown text with the option names, so
    // both must spell a value the same way.
    f.step = [shown, options, choose](pref& p, int, int direction, float, const choices& c) {
        const std::vector<option> list = options(c);
        // With no names there is nothing to choose, and both list.size() - 1 and the remainder in
        // next() need at least one entry.
        if (list.empty()) return;
        const std::string now = shown(p);
        // One past the end stands for "not found". The loop does not stop at a match, so the last
        // of several equal names counts.
        std::size_t at = list.size();
        for (std::size_t k = 0; k < list.size(); ++k)
            if (list[k].name == now) at = k;
        // With three names, up from position 2 wraps to 0. A value not in the list goes to 0 on a
        // step up and to 2 on a step down.
        choose(p, at == list.size() ? (direction > 0 ? 0 : list.size() - 1) : next(at, direction, list.size()), c);
    };
    return f;
}

// The enumerator's number is used as the index into value_names and a chosen index is cast
// straight back. The names must therefore be in enumerator order, starting at 0 and without gaps.
template <class E>
field choice(const char* name, E pref::*member) {
    return named(
        name, kind::choice,
        [member](const pref& p) { return std::string(value_names<E>()[static_cast<std::size_t>(p.*member)]); },
        [](const choices&) {
            std::vector<option> out;
            for (const char* n : value_names<E>()) out.push_back({n});
            return out;
        },
        [member](pref& p, std::size_t k, const choices&) { p.*member = static_cast<E>(k); }, copier(member));
}

// An unset picture reads as "none", but the options hold only the given pictures. A step can thus
// leave "none" but not return to it, unless a picture has that name.
field picture(const char* name, engine::Sprite pref::*member) {
    return named(
        name, kind::picture, [member](const pref& p) { return p.*member ? (p.*member)->name : std::string("none"); },
        [](const choices& c) {
            std::vector<option> out;
            // Each entry is dereferenced for its name, so the list of pictures must hold no null.
            for (engine::Sprite s : c.pictures) out.push_back({s->name, s});
            return out;
        },
        [member](pref& p, std::size_t k, const choices& c) { p.*member = c.pictures.at(k); }, copier(member));
}

// None first, then the controllers in order. Compared by name: the catalogue's controllers may
// come from another reading of the same file.
field controller(const char* name, engine::AnimationController pref::*member) {
    // Option 0 is the empty controller, so the options are one longer than c.controllers and the
    // list is never empty.
    return named(
        name, kind::controller,
        [member](const pref& p) { return p.*member ? (p.*member).name() : std::string("none"); },
        [](const choices& c) {
            std::vector<option> out{{"none"}};
            for (const engine::AnimationController& a : c.controllers) out.push_back({a.name()});
            return out;
        },
        [member](pref& p, std::size_t k, const choices& c) {
            // Undoes the shift made by the leading "none": option 3 takes controllers.at(2). An
            // index past the end throws instead of reading outside the list.
            p.*member = k == 0 ? engine::AnimationController{} : c.controllers.at(k - 1);
        },
        copier(member));
}

// Shown and edited as a turn about z alone; a step or a typed value replaces the whole rotation
// with one about z.
field angle(const char* name, engine::Quat pref::*member) {
    return {name,
            kind::angle,
            1,
            [member](const pref& p, int) { return number_text((p.*member).z_degrees()); },
            [member](pref& p, int, int direction, float size, const choices&) {
                // A size of 0.5 is 5 degrees, so one step up from 30 gives 35. The setter below
                // takes degrees directly, without this factor.
                const float degrees = (p.*member).z_degrees() + static_cast<float>(direction) * size * kDegreesPerUnit;
                p.*member = engine::Quat::about_z(tidy(degrees));
            },
            copier(member),
            [member](pref& p, int, float degrees) { p.*member = engine::Quat::about_z(degrees); }};
}

// The step function does nothing but is not empty, so a caller may step any field without testing
// for this kind.
field text(const char* name, std::string pref::*member) {
    // Typed, not stepped.
    return {name,
            kind::text,
            1,
            [member](const pref& p, int) { return p.*member; },
            [](pref&, int, int, float, const choices&) {},
            copier(member)};
}

// Takes the field by value and hands it back, so it can wrap a maker call inside the table. Only
// the pointer to `meaning` is kept, so the text must outlive the field, as a string literal does.
field about(field f, const char* meaning) {
    f.meaning = meaning;
    return f;
}

}  // namespace

// Prints three decimals and trims them: 0.25 becomes "0.250" and then "0.25".
std::string number_text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Removes the point left when the decimals were all zeros: 10 goes from "10.000" to "10." to
    // "10".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.0001 prints as "-0.000" and is trimmed to "-0", which is shown
    // as plain 0.
    return s == "-0" ? "0" : s;
}

// The table lives until the program ends and is not changed after it is built, so positions from
// find() and references to its fields stay valid.
const std::vector<field>& all() {
    static const std::vector<field> fields{
        about(vector("scale", &pref::scale, 3), "local scale of the obstacle's picture"),
        about(vector("force", &pref::force, 3), "impulse handed to the hero on contact; 0 0 0: none"),
        about(whole("giv_coin", &pref::giv_coin), "coins paid out on contact"),
        about(whole("giv_diam", &pref::giv_diam), "diamonds paid out on contact"),
        about(flag("stop", &pref::stop), "the obstacle catches and holds the hero"),
        about(real("speed_prep", &pref::speed_prep), "speed of its own motion, world units per second"),
        about(choice("napr", &pref::napr), "direction of its own motion"),
        about(picture("sprt_prp", &pref::sprite), "the obstacle's picture"),
        about(choice("tip_place", &pref::tip_place), "placement band: ground, sky, space, or sky and space"),
        about(choice("tip_prep", &pref::tip_prep), "kind: the hero's contact acts on bad ones"),
        about(choice("aft_activate", &pref::aft_activate), "what it does once the hero has touched it"),
        about(text("name_prp", &pref::name_prp), "the designers' label; the game does not read it"),
        about(choice("loc", &pref::loc), "location label; the game does not read it"),
        about(vector("bx_offset", &pref::bx_offset, 2), "offset of the box trigger the hero meets"),
        about(vector("bx_size", &pref::bx_size, 2), "size of the box trigger the hero meets"),
        about(controller("wheel", &pref::wheel), "animation of the wheel parts; none: no wheel parts"),
        about(vector("wheel_pos_1", &pref::wheel_pos_1, 3), "where wheel part w1 sits"),
        about(vector("wheel_pos_2", &pref::wheel_pos_2, 3), "where wheel part w2 sits"),
        about(vector("wheel_pos_3", &pref::wheel_pos_3, 3), "where wheel part w3 sits; 0 0 0: no third wheel"),
        about(controller("effect", &pref::effect), "animation of the effect parts; none: no effect parts"),
        about(vector("effect_pos_1", &pref::effect_pos_1, 3), "where effect part e1 sits"),
        about(angle("effect_rot_1", &pref::effect_rot_1), "turn of effect part e1, degrees"),
        about(vector("effect_pos_2", &pref::effect_pos_2, 3),
              "where effect part e2 sits; 0 0 0: no second effect part"),
        about(angle("effect_rot_2", &pref::effect_rot_2), "turn of effect part e2, degrees"),
        about(controller("anim_pr", &pref::anim_pr),
              "animation of the picture; its events freeze, flash, explode, carry off"),
        about(vector("scale_whil", &pref::scale_whil, 3), "local scale of every wheel part"),
        about(vector("scale_ef", &pref::scale_ef, 3), "local scale of every effect part"),
    };
    return fields;
}

// Compares the characters, not the pointers, so the name may come from any buffer, but it must not
// be null.
std::size_t find(const char* name) {
    const auto& f = all();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (std::string_view(f[i].name) == name) return i;
    return f.size();
}

}  // namespace editor_fields
