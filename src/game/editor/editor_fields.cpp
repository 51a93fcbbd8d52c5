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

float& component_of(engine::Vec3& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }
float component_of(const engine::Vec3& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }

// The next position in a ring of n, n > 0.
std::size_t next(std::size_t at, int direction, std::size_t n) {
    return (at + n + static_cast<std::size_t>(direction > 0 ? 1 : n - 1)) % n;
}

template <class T>
std::function<void(pref&, const pref&)> copier(T pref::*member) {
    return [member](pref& to, const pref& from) { to.*member = from.*member; };
}

field vector(const char* name, engine::Vec3 pref::*member, int components) {
    return {name, kind::vector, components,
            [member](const pref& p, int c) { return number_text(component_of(p.*member, c)); },
            [member](pref& p, int c, int direction, float size, const choices&) {
                float& v = component_of(p.*member, c);
                v = tidy(v + static_cast<float>(direction) * size);
            },
            copier(member), [member](pref& p, int c, float value) { component_of(p.*member, c) = value; }};
}

field whole(const char* name, std::int32_t pref::*member) {
    return {name, kind::whole, 1, [member](const pref& p, int) { return std::to_string(p.*member); },
            [member](pref& p, int, int direction, float size, const choices&) {
                p.*member += direction * std::max(1, static_cast<int>(std::lround(size)));
            },
            copier(member), [member](pref& p, int, float value) { p.*member = static_cast<std::int32_t>(std::lround(value)); }};
}

field real(const char* name, float pref::*member) {
    return {name, kind::real, 1, [member](const pref& p, int) { return number_text(p.*member); },
            [member](pref& p, int, int direction, float size, const choices&) {
                p.*member = tidy(p.*member + static_cast<float>(direction) * size);
            },
            copier(member), [member](pref& p, int, float value) { p.*member = value; }};
}

field flag(const char* name, bool pref::*member) {
    return {name, kind::flag, 1, [member](const pref& p, int) { return std::string(p.*member ? "true" : "false"); },
            [member](pref& p, int, int, float, const choices&) { p.*member = !(p.*member); }, copier(member)};
}

template <class E>
field choice(const char* name, E pref::*member) {
    return {name, kind::choice, 1,
            [member](const pref& p, int) { return std::string(value_names<E>()[static_cast<std::size_t>(p.*member)]); },
            [member](pref& p, int, int direction, float, const choices&) {
                p.*member = static_cast<E>(next(static_cast<std::size_t>(p.*member), direction, value_names<E>().size()));
            },
            copier(member)};
}

field picture(const char* name, engine::Sprite pref::*member) {
    return {name, kind::picture, 1,
            [member](const pref& p, int) { return p.*member ? (p.*member)->name : std::string("none"); },
            [member](pref& p, int, int direction, float, const choices& c) {
                if (c.pictures.empty()) return;
                const auto at = std::find(c.pictures.begin(), c.pictures.end(), p.*member);
                // A picture outside the list steps to the list's first or last.
                if (at == c.pictures.end()) p.*member = direction > 0 ? c.pictures.front() : c.pictures.back();
                else p.*member = c.pictures[next(static_cast<std::size_t>(at - c.pictures.begin()), direction, c.pictures.size())];
            },
            copier(member)};
}

field controller(const char* name, engine::AnimationController pref::*member) {
    return {name, kind::controller, 1,
            [member](const pref& p, int) { return p.*member ? (p.*member).name() : std::string("none"); },
            [member](pref& p, int, int direction, float, const choices& c) {
                // Position 0 of the ring is none, then the controllers in order. By name: the
                // catalogue's controllers may come from another reading of the same file.
                const std::size_t n = c.controllers.size() + 1;
                std::size_t at = 0;
                for (std::size_t k = 0; k < c.controllers.size(); ++k)
                    if (p.*member && c.controllers[k].name() == (p.*member).name()) at = k + 1;
                const std::size_t to = next(at, direction, n);
                p.*member = to == 0 ? engine::AnimationController{} : c.controllers[to - 1];
            },
            copier(member)};
}

field angle(const char* name, engine::Quat pref::*member) {
    return {name, kind::angle, 1, [member](const pref& p, int) { return number_text((p.*member).z_degrees()); },
            [member](pref& p, int, int direction, float size, const choices&) {
                const float degrees = (p.*member).z_degrees() + static_cast<float>(direction) * size * kDegreesPerUnit;
                p.*member = engine::Quat::about_z(tidy(degrees));
            },
            copier(member), [member](pref& p, int, float degrees) { p.*member = engine::Quat::about_z(degrees); }};
}

field text(const char* name, std::string pref::*member) {
    // Typed, not stepped.
    return {name, kind::text, 1, [member](const pref& p, int) { return p.*member; },
            [](pref&, int, int, float, const choices&) {}, copier(member)};
}

}  // namespace

std::string number_text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

const std::vector<field>& all() {
    static const std::vector<field> fields{
        vector("scale", &pref::scale, 3),
        vector("force", &pref::force, 3),
        whole("giv_coin", &pref::giv_coin),
        whole("giv_diam", &pref::giv_diam),
        flag("stop", &pref::stop),
        real("speed_prep", &pref::speed_prep),
        choice("napr", &pref::napr),
        picture("sprt_prp", &pref::sprite),
        choice("tip_place", &pref::tip_place),
        choice("tip_prep", &pref::tip_prep),
        choice("aft_activate", &pref::aft_activate),
        text("name_prp", &pref::name_prp),
        choice("loc", &pref::loc),
        vector("bx_offset", &pref::bx_offset, 2),
        vector("bx_size", &pref::bx_size, 2),
        controller("wheel", &pref::wheel),
        vector("wheel_pos_1", &pref::wheel_pos_1, 3),
        vector("wheel_pos_2", &pref::wheel_pos_2, 3),
        vector("wheel_pos_3", &pref::wheel_pos_3, 3),
        controller("effect", &pref::effect),
        vector("effect_pos_1", &pref::effect_pos_1, 3),
        angle("effect_rot_1", &pref::effect_rot_1),
        vector("effect_pos_2", &pref::effect_pos_2, 3),
        angle("effect_rot_2", &pref::effect_rot_2),
        controller("anim_pr", &pref::anim_pr),
        vector("scale_whil", &pref::scale_whil, 3),
        vector("scale_ef", &pref::scale_ef, 3),
    };
    return fields;
}

std::size_t find(const char* name) {
    const auto& f = all();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (std::string_view(f[i].name) == name) return i;
    return f.size();
}

}  // namespace editor_fields
