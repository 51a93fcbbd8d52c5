// Writes a random input script for a soak run: pointer presses, drags and releases anywhere on
// (and a little off) the screen, and calls of every operation a button, an event or a script can
// reach, with random arguments. The same seed gives the same script.
// usage: soak_input SEED FRAMES [WIDTHxHEIGHT]
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ff.h"
#include "game/core/menu_flow.h"

namespace {

template <class T>
bool whole(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

template <class Table>
void add_names(const Table& table, std::vector<std::string>& names) {
    for (const auto& [name, operation] : table) names.emplace_back(name);
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0, frames = 0;
    int width = 1280, height = 720;
    const bool sized = argc < 4 || [&] {
        const std::string_view s = argv[3];
        const auto x = s.find('x');
        return x != std::string_view::npos && whole(s.substr(0, x), width) && whole(s.substr(x + 1), height);
    }();
    if (argc < 3 || argc > 4 || !whole(argv[1], seed) || !whole(argv[2], frames) || !sized) {
        std::fprintf(stderr, "usage: soak_input SEED FRAMES [WIDTHxHEIGHT]\n");
        return 2;
    }
    std::vector<std::string> operations;
    add_names(ff::operations(), operations);
    add_names(menu_flow::operations(), operations);
    add_names(title_screen::operations(), operations);

    std::mt19937_64 random(seed);
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    std::uniform_real_distribution<float> x(-0.1f * width, 1.1f * width), y(-0.1f * height, 1.1f * height);
    std::uniform_int_distribution<std::size_t> pick(0, operations.size() - 1);
    std::uniform_int_distribution<int> argument(-3, 200);
    bool held = false;
    for (std::uint64_t frame = 1; frame <= frames; ++frame) {
        if (chance(0.02)) {
            const std::string& op = operations[pick(random)];
            // Quitting ends the run; let most runs play on.
            if (op != "quite" || chance(0.05))
                std::printf("%llu call %s %d\n", static_cast<unsigned long long>(frame), op.c_str(), argument(random));
        }
        if (!held && chance(0.03)) {
            std::printf("%llu down %.1f %.1f\n", static_cast<unsigned long long>(frame), x(random), y(random));
            held = true;
        } else if (held && chance(0.2)) {
            std::printf("%llu move %.1f %.1f\n", static_cast<unsigned long long>(frame), x(random), y(random));
        } else if (held && chance(0.05)) {
            std::printf("%llu up %.1f %.1f\n", static_cast<unsigned long long>(frame), x(random), y(random));
            held = false;
        }
    }
    return 0;
}
