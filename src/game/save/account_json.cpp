#include "game/save/account_json.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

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
    // Each key here must be spelled exactly as in the all_so overload of read_value. A mismatch
    // raises no error: the member is taken for missing, and the saved value gives way to the
    // default.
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

// --- Reading. Each object's reader starts its lines with the object's place, e.g.
// "all_canon[2].vec.", so a line names the value as "all_canon[2].vec.x is not a number".

using json = nlohmann::json;
using engine::json_reader;

// What a value is not, or nothing when it was read.
using why_not = const char*;
// A number past the ends of its type: `out` is then set to the end it is past (for a float, an
// infinity), which the repair mends where it mends any number so far out.
constexpr why_not kPastTheEnd = "in range";

template <class Int>
why_not read_whole(const json& v, Int& out) {
    using limits = std::numeric_limits<Int>;
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(limits::max())) return out = limits::max(), kPastTheEnd;
        return out = static_cast<Int>(u), nullptr;
    }
    if (v.is_number_integer()) {
        auto s = v.get<std::int64_t>();
        if (s < limits::min() || s > limits::max()) return out = s < 0 ? limits::min() : limits::max(), kPastTheEnd;
        return out = static_cast<Int>(s), nullptr;
    }
    if (v.is_number_float()) {
        // Other writers may spell a whole number as 12.0; -min() is exactly 2^31 or 2^63.
        double d = v.get<double>();
        if (d != std::trunc(d)) return "a whole number";
        if (d < static_cast<double>(limits::min()) || d >= -static_cast<double>(limits::min()))
            return out = d < 0 ? limits::min() : limits::max(), kPastTheEnd;
        return out = static_cast<Int>(d), nullptr;
    }
    return "a whole number";
}

template <class Enum>
why_not read_enum(const json& v, Enum& out, int highest) {
    int value = 0;  // an enumeration past the int's end is no value the repair knows
    if (why_not why = read_whole(v, value)) return why;
    if (value < 0 || value > highest) return "a known enumeration value";
    return out = static_cast<Enum>(value), nullptr;
}

why_not read_value(const json& v, std::int64_t& out) { return read_whole(v, out); }
why_not read_value(const json& v, std::int32_t& out) { return read_whole(v, out); }
why_not read_value(const json& v, float& out) {
    if (!v.is_number()) return "a number";
    const double d = v.get<double>();
    if (!engine::any_float.within(d))
        return out = std::copysign(std::numeric_limits<float>::infinity(), d), kPastTheEnd;
    return out = static_cast<float>(d), nullptr;
}
why_not read_value(const json& v, bool& out) {
    if (!v.is_boolean()) return "true or false";
    return out = v.get<bool>(), nullptr;
}
why_not read_value(const json& v, ff_records::equiping& out) { return read_enum(v, out, 2); }
why_not read_value(const json& v, ff_records::tip_item& out) { return read_enum(v, out, 3); }

// Walks the account's objects, collecting the problems that make the document no account, the
// members no account has, and the numbers past the ends of their type.
class account_reader {
public:
    std::vector<std::string> problems, unread;
    // Each number past the end of its type: its place ("all_weap[3].max_pul") and the end it
    // was read as.
    std::vector<std::pair<std::string, ordered_json>> past_the_end;

    // The members of an object, read by `read(json_reader&)`; `place` is empty or ends with ".".
    template <class Read>
    void object(const json& v, const std::string& place, Read read) {
        json_reader r(place, v, problems, "a member of an account");
        r.say_unknown_to(unread);
        read(r);
        r.nothing_else();
    }

    // A member absent or null (a writer's spelling of a float it could not write) keeps `out`,
    // which holds the default on entry.
    template <class T>
    void member(json_reader& r, const char* key, T& out) {
        const json* v = r.member(key);
        if (!v || v->is_null()) return engine::log_info("account: " + r.where() + key + " missing, default kept");
        value(r, key, *v, out);
    }

    void entry(json_reader& r, all_so& out) {
        member(r, "id", out.id);
        member(r, "power", out.power);
        member(r, "pricel", out.pricel);
        member(r, "in_pers", out.in_pers);
        member(r, "price", out.price);
        member(r, "eqp", out.eqp);
        member(r, "rot", out.rot);
        member(r, "vec", out.vec);
        member(r, "pow", out.pow);
        member(r, "max_pul", out.max_pul);
        member(r, "to_pul", out.to_pul);
        member(r, "tip_Item", out.tip_Item);
    }

private:
    template <class T>
    void value(json_reader& r, const char* key, const json& v, T& out) {
        const why_not why = read_value(v, out);
        if (why == kPastTheEnd && std::is_arithmetic_v<T>) past_the_end.emplace_back(r.where() + key, out);
        else if (why) r.say(std::string(key) + " is not " + why);
    }
    void value(json_reader& r, const char* key, const json& v, engine::Vec3& out) {
        if (!v.is_object()) return r.say(std::string(key) + " is not an {x, y, z} object");
        object(v, r.where() + key + ".", [&](json_reader& m) {
            member(m, "x", out.x);
            member(m, "y", out.y);
            member(m, "z", out.z);
        });
    }
    // `out` holds the default list on entry; entry i takes its missing members from its entry i.
    void value(json_reader& r, const char* key, const json& v, std::vector<all_so>& out) {
        if (!v.is_array()) return r.say(std::string(key) + " is not a list");
        std::vector<all_so> read;
        read.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = r.where() + key + "[" + std::to_string(i) + "]";
            all_so& e = read.emplace_back(i < out.size() ? out[i] : all_so{});
            if (v[i].is_object()) object(v[i], at + ".", [&](json_reader& m) { entry(m, e); });
            else r.say(std::string(key) + "[" + std::to_string(i) + "] is not an object");
        }
        out = std::move(read);
    }
};

// "all_weap[3].max_pul" as a pointer into the account's JSON: "/all_weap/3/max_pul".
ordered_json::json_pointer pointer_to(const std::string& place) {
    std::string pointer = "/";
    for (char ch : place) {
        if (ch == '[' || ch == '.') pointer += '/';
        else if (ch != ']') pointer += ch;
    }
    return ordered_json::json_pointer(pointer);
}

// A number past the end of its type is no account's unless the repair replaced it (or dropped
// its entry): coins past the end of an int64 are not money the game can keep.
void refuse_what_the_repair_left(const std::vector<std::pair<std::string, ordered_json>>& past_the_end,
                                 const acc& account) {
    if (past_the_end.empty()) return;
    const ordered_json repaired = account_to_json(account);
    std::string refused;
    for (const auto& [place, end] : past_the_end) {
        const auto at = pointer_to(place);
        if (repaired.contains(at) && repaired.at(at) == end)
            refused += (refused.empty() ? "account member " : "; account member ") + place + " is not in range";
    }
    if (!refused.empty()) throw account_format_error(refused);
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
    if (!document.is_object()) throw account_format_error("account member (document) is not an object");
    account_reader read;
    acc account = defaults;
    read.object(json(document), "", [&](json_reader& r) {
        read.member(r, "coin", account.coin);
        read.member(r, "diamond", account.diamond);
        read.member(r, "all_stuf", account.all_stuf);
        read.member(r, "all_weap", account.all_weap);
        read.member(r, "all_canon", account.all_canon);
        read.member(r, "all_pers", account.all_pers);
        read.member(r, "record", account.record);
        read.member(r, "rekl", account.rekl);
    });
    // A newer game's member is no damage: the rest is this game's account.
    for (const std::string& line : read.unread) engine::log_info("account: " + line + ", left unread");
    if (!read.problems.empty()) {
        std::string all;
        for (const std::string& p : read.problems) all += (all.empty() ? "account member " : "; account member ") + p;
        throw account_format_error(all);
    }
    repair_account(account, defaults);
    refuse_what_the_repair_left(read.past_the_end, account);
    return account;
}
