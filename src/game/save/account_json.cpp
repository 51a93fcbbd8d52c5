#include "game/save/account_json.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/files/json_reader.h"
#include "game/save/account_repair.h"

using ordered_json = nlohmann::ordered_json;
using all_so = ff_records::all_so;
using acc = ff_records::acc;

namespace {

ordered_json vec_to_json(engine::Vec3 v) {
    ordered_json j = ordered_json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

ordered_json entry_to_json(const all_so& e) {
    ordered_json j = ordered_json::object();
    j["id"] = e.id;
    j["power"] = e.power;
    j["pricel"] = e.pricel;
    j["in_pers"] = vec_to_json(e.in_pers);
    j["price"] = e.price;
    j["eqp"] = static_cast<int>(e.eqp);
    j["rot"] = e.rot;
    j["vec"] = vec_to_json(e.vec);
    j["pow"] = e.pow;
    j["max_pul"] = e.max_pul;
    j["to_pul"] = e.to_pul;
    j["tip_Item"] = static_cast<int>(e.tip_Item);
    return j;
}

ordered_json list_to_json(const std::vector<all_so>& list) {
    ordered_json j = ordered_json::array();
    for (const all_so& e : list) j.push_back(entry_to_json(e));
    return j;
}

// --- Reading. `where` names the value in error and repair lines, e.g. "all_canon[2].vec.x".

[[noreturn]] void fail(const std::string& where, const char* expected) {
    throw account_format_error("account member " + where + " is not " + expected);
}

template <class Int>
Int read_whole(const ordered_json& v, const std::string& where) {
    using limits = std::numeric_limits<Int>;
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(limits::max())) fail(where, "in range");
        return static_cast<Int>(u);
    }
    if (v.is_number_integer()) {
        auto s = v.get<std::int64_t>();
        if (s < limits::min() || s > limits::max()) fail(where, "in range");
        return static_cast<Int>(s);
    }
    if (v.is_number_float()) {
        // Other writers may spell a whole number as 12.0; -min() is exactly 2^31 or 2^63.
        double d = v.get<double>();
        if (d != std::trunc(d)) fail(where, "a whole number");
        if (d < static_cast<double>(limits::min()) || d >= -static_cast<double>(limits::min())) fail(where, "in range");
        return static_cast<Int>(d);
    }
    fail(where, "a whole number");
}

template <class Enum>
Enum read_enum(const ordered_json& v, const std::string& where, int highest) {
    int value = read_whole<int>(v, where);
    if (value < 0 || value > highest) fail(where, "a known enumeration value");
    return static_cast<Enum>(value);
}

void read_value(const ordered_json& v, const std::string& where, std::int64_t& out) {
    out = read_whole<std::int64_t>(v, where);
}
void read_value(const ordered_json& v, const std::string& where, std::int32_t& out) {
    out = read_whole<std::int32_t>(v, where);
}
void read_value(const ordered_json& v, const std::string& where, float& out) {
    if (!v.is_number()) fail(where, "a number");
    const double d = v.get<double>();
    if (!engine::any_float.within(d)) fail(where, "in range");
    out = static_cast<float>(d);
}
void read_value(const ordered_json& v, const std::string& where, bool& out) {
    if (!v.is_boolean()) fail(where, "true or false");
    out = v.get<bool>();
}
void read_value(const ordered_json& v, const std::string& where, ff_records::equiping& out) {
    out = read_enum<ff_records::equiping>(v, where, 2);
}
void read_value(const ordered_json& v, const std::string& where, ff_records::tip_item& out) {
    out = read_enum<ff_records::tip_item>(v, where, 3);
}

void read_value(const ordered_json& v, const std::string& where, engine::Vec3& out);
void read_value(const ordered_json& v, const std::string& where, all_so& out);
void read_value(const ordered_json& v, const std::string& where, std::vector<all_so>& out);

// A member absent or null (a writer's spelling of a float it could not write) keeps `out`,
// which holds the default on entry.
template <class T>
void read_member(const ordered_json& object, const std::string& where, const char* key, T& out) {
    std::string path = where.empty() ? std::string(key) : where + "." + key;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        engine::log_info("account: " + path + " missing, default kept");
        return;
    }
    read_value(*it, path, out);
}

void read_value(const ordered_json& v, const std::string& where, engine::Vec3& out) {
    if (!v.is_object()) fail(where, "an {x, y, z} object");
    read_member(v, where, "x", out.x);
    read_member(v, where, "y", out.y);
    read_member(v, where, "z", out.z);
}

void read_value(const ordered_json& v, const std::string& where, all_so& out) {
    if (!v.is_object()) fail(where, "an object");
    read_member(v, where, "id", out.id);
    read_member(v, where, "power", out.power);
    read_member(v, where, "pricel", out.pricel);
    read_member(v, where, "in_pers", out.in_pers);
    read_member(v, where, "price", out.price);
    read_member(v, where, "eqp", out.eqp);
    read_member(v, where, "rot", out.rot);
    read_member(v, where, "vec", out.vec);
    read_member(v, where, "pow", out.pow);
    read_member(v, where, "max_pul", out.max_pul);
    read_member(v, where, "to_pul", out.to_pul);
    read_member(v, where, "tip_Item", out.tip_Item);
}

// `out` holds the default list on entry; entry i takes its missing members from its entry i.
void read_value(const ordered_json& v, const std::string& where, std::vector<all_so>& out) {
    if (!v.is_array()) fail(where, "a list");
    std::vector<all_so> read;
    read.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        all_so entry = i < out.size() ? out[i] : all_so{};
        read_value(v[i], where + "[" + std::to_string(i) + "]", entry);
        read.push_back(entry);
    }
    out = std::move(read);
}

}  // namespace

ordered_json account_to_json(const acc& account) {
    ordered_json j = ordered_json::object();
    j["coin"] = account.coin;
    j["diamond"] = account.diamond;
    j["all_stuf"] = list_to_json(account.all_stuf);
    j["all_weap"] = list_to_json(account.all_weap);
    j["all_canon"] = list_to_json(account.all_canon);
    j["all_pers"] = list_to_json(account.all_pers);
    j["record"] = account.record;
    j["rekl"] = account.rekl;
    return j;
}

acc account_from_json(const ordered_json& document, const acc& defaults) {
    if (!document.is_object()) fail("(document)", "an object");
    acc account = defaults;
    read_member(document, "", "coin", account.coin);
    read_member(document, "", "diamond", account.diamond);
    read_member(document, "", "all_stuf", account.all_stuf);
    read_member(document, "", "all_weap", account.all_weap);
    read_member(document, "", "all_canon", account.all_canon);
    read_member(document, "", "all_pers", account.all_pers);
    read_member(document, "", "record", account.record);
    read_member(document, "", "rekl", account.rekl);
    repair_account(account, defaults);
    return account;
}
