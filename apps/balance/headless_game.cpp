#include "headless_game.h"

#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "game/core/ff.h"
#include "game/save/save_file.h"

namespace {

// A folder of its own for each game: careers run side by side in several processes. A memory
// file system where there is one, since every game over saves with a sync to the disk.
std::filesystem::path new_data_dir() {
    static std::atomic<int> made{0};
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    const std::filesystem::path dir =
        base / ("balance-" + std::to_string(::getpid()) + "-" + std::to_string(made.fetch_add(1)));
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

HeadlessGame::HeadlessGame(std::uint64_t seed, const std::string& asset_dir, const ff_records::acc* account)
    : data_dir_(new_data_dir()), scene_(std::make_unique<engine::Scene>()), driver_(*scene_) {
    if (account && !save_account(data_dir_.string(), *account))
        throw std::runtime_error("the account cannot be saved in " + data_dir_.string());
    scene_->random().reseed(seed);
    scene_->set_screen_size({1280, 720});
    sprites_.load_manifest(asset_dir, "sprites.json");
    game_ = content::build_game(*scene_, sprites_, data_dir_.string());
    if (!game_.errors.empty()) {
        std::string all;
        for (const std::string& e : game_.errors) all += (all.empty() ? "" : "; ") + e;
        throw std::runtime_error("the game cannot start: " + all);
    }
    controller_ = scene_->each<ff>().front();
    frames(1);  // the controller's start-up runs before its first frame
}

HeadlessGame::~HeadlessGame() {
    scene_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
}

std::uint64_t HeadlessGame::frame_count() const { return scene_->time().frame; }
