// libFuzzer target for the flight code's reader. Each input is read twice: as a link's text, and
// as the record inside one (deflated and encoded here), so that the fuzzer reaches the checks of
// every field and not only the text's and the deflate stream's. The reader must say no (without
// throwing) or give a code whose every item is in the catalogue, and which reads back the same
// once written again. A broken rule aborts, so the fuzzer keeps the input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/byte_packing.h"
#include "game/share/flight_code.h"

namespace {

[[noreturn]] void broken(const char* rule) {
    std::fprintf(stderr, "flight_code_fuzz: broken: %s\n", rule);
    std::abort();
}

void check(const std::string& text, const ff_records::acc& catalogue) {
    std::string why;
    const auto code = read_flight_code(text, catalogue, why);
    if (!code) {
        if (why.empty()) broken("a refused code says why");
        return;
    }
    if (code->starter.id < 0 || static_cast<std::size_t>(code->starter.id) >= catalogue.all_canon.size())
        broken("the starter is in the catalogue");
    if (code->gun.id < 0 || static_cast<std::size_t>(code->gun.id) >= catalogue.all_weap.size())
        broken("the gun is in the catalogue");
    if (code->character < 0 || static_cast<std::size_t>(code->character) >= catalogue.all_pers.size())
        broken("the character is in the catalogue");
    if (code->power_ups.size() != catalogue.all_stuf.size()) broken("a count for every power-up");
    if (!std::isfinite(code->starter.power) || !std::isfinite(code->gun.pow)) broken("finite powers");
    for (const auto& a : code->inputs) {
        if (a.frame > code->frames) broken("no input after the flight's end");
        if (!std::isfinite(a.position.x) || !std::isfinite(a.position.y)) broken("finite pointer positions");
        if (a.kind == engine::InputAction::Kind::call && !flight_code_calls(a.operation))
            broken("only the flight's operations");
    }
    const auto again = read_flight_code(flight_code_text(*code), catalogue, why);
    if (!again) broken(("the written code reads again: " + why).c_str());
    if (!(*again == *code)) broken("the written code reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ff_records::acc catalogue = ff_records::default_account();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes, catalogue);
    std::string packed(1, static_cast<char>(flight_code::kVersion));
    packed += engine::deflated(bytes);
    check(engine::base64url(packed), catalogue);
    return 0;
}
