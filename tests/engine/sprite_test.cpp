/*
 * Loads a sprite manifest that includes two others from real JSON files in a temporary folder, one
 * of them broken, and checks what the library holds afterwards.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"

namespace {

struct ManifestFolder {
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sprite-test-" + std::to_string(::getpid()));
    ManifestFolder() { std::filesystem::create_directories(dir); }
    ~ManifestFolder() { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
};

}  // namespace

TEST(SpriteLibrary, IncludedManifestsAddTheirSpritesAndABrokenOneIsReported) {
    engine::set_log_quiet(true);
    ManifestFolder f;
    f.write("main.json", R"({"include": ["more.json", "broken.json"], "a": {"file": "a.svg", "size": [2, 3]}})");
    f.write("more.json", R"({"b": {"file": "b.svg", "size": [4, 5], "pivot": [0, 1]}})");
    // Unlike a and b, this entry has no size. It makes load_manifest return false and c stay out,
    // yet the sprites of the other two manifests still load.
    f.write("broken.json", R"({"c": {"file": "c.svg"}})");
    engine::SpriteLibrary lib;
    EXPECT_FALSE(lib.load_manifest(f.dir.string(), "main.json"));
    ASSERT_TRUE(lib.has("a"));
    ASSERT_TRUE(lib.has("b"));
    EXPECT_EQ(lib.get("b")->size, (engine::Vec2{4, 5}));
    EXPECT_EQ(lib.get("b")->pivot, (engine::Vec2{0, 1}));
    EXPECT_FALSE(lib.has("c"));
    // A name no manifest has yields a placeholder, which still does not count as present.
    EXPECT_NE(lib.get("nothing"), nullptr);
    EXPECT_FALSE(lib.has("nothing"));
}
