// Writes a random input script for a soak run: pointer presses, drags and releases anywhere on
// (and a little off) the screen, keys and controller buttons pressed and let go, and calls of
// every operation a button, an event or a script can reach, with random arguments. The same seed
// gives the same script.
// usage: soak_input SEED FRAMES [WIDTHxHEIGHT]
#include <charconv>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_input.h"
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

// Keys or buttons pressed and let go at random: a press of one not held, else its release.
class presses {
public:
    presses(const char* device, std::vector<std::string> names) : device_(device), names_(std::move(names)) {}
    void maybe(std::mt19937_64& random, double p, std::uint64_t frame) {
        if (!std::bernoulli_distribution(p)(random)) return;
        const std::string& name = names_[std::uniform_int_distribution<std::size_t>(0, names_.size() - 1)(random)];
        const bool down = held_.insert(name).second;
        if (!down) held_.erase(name);
        std::printf("%llu %s %s %s\n", static_cast<unsigned long long>(frame), device_, name.c_str(),
                    down ? "down" : "up");
    }

private:
    const char* device_;
    std::vector<std::string> names_;
    std::set<std::string> held_;
};

// The named keys, the power-up digits and the letters the game or the editor hears (P pauses;
// Z and S undo and save in the editor), and a letter nothing hears.
std::vector<std::string> soak_keys() {
    std::vector<std::string> keys(engine::named_keys().begin(), engine::named_keys().end());
    for (const char* k : {"1", "2", "3", "4", "5", "p", "z", "s", "q"}) keys.emplace_back(k);
    return keys;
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
    presses keys("key", soak_keys());
    presses pad("pad", {engine::pad_buttons().begin(), engine::pad_buttons().end()});
    bool held = false;
    for (std::uint64_t frame = 1; frame <= frames; ++frame) {
        keys.maybe(random, 0.03, frame);
        pad.maybe(random, 0.02, frame);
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
