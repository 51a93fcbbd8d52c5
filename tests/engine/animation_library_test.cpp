/*
 * Writes small animation files to a temporary directory, loads them through the library and checks
 * the controllers and the problems that come back. Sprites must be loaded first, because clips
 * name them and the library looks those names up as it reads. A controller with a problem is left
 * out while the others in the file still load. Further tests hand a loaded controller to an
 * animator in a scene, and check that turns about z survive the trip through a quaternion.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animation_library.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own libraries and a manifest with two sprites, "a" and "b". The picture files
// are never written: names and sizes are enough to load the manifest.
class AnimationLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("flight-anim-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "sprites.json")
            << R"({"a": {"file": "a.svg", "size": [1, 1]}, "b": {"file": "b.svg", "size": [1, 1]}})";
        ASSERT_TRUE(sprites.load_manifest(dir.string(), "sprites.json"));
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> load(const std::string& text) {
        // Each call overwrites the same file. The stream is a temporary, closed at the end of this
        // statement, so the text is on disk before the library reads it.
        std::ofstream(dir / "animations.json") << text;
        return library.load((dir / "animations.json").string(), sprites);
    }
    fs::path dir;
    engine::SpriteLibrary sprites;
    engine::AnimationLibrary library;
};

TEST_F(AnimationLibraryTest, ControllersAreReadByNameAndShareTheirClips) {
    const auto problems = load(R"({
      "blink": {"idle": {"length": 0.5, "loop": true, "sprites": [[0, "a"], [0.25, "b"]]},
                "active": {"length": 1, "events": [[0.5, "ping", 3]], "alphas": [[0, 1], [1, 0]]}},
      "still": {}
    })");
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    const engine::AnimationController blink = library.get("blink");
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink.name(), "blink");
    // Equality here means the same clip set, so asking twice must not make a second copy.
    EXPECT_EQ(library.get("blink"), blink) << "one shared clip set";
    EXPECT_EQ(blink.get()->idle.sprites.size(), 2u);
    EXPECT_EQ(blink.get()->active.events.front().argument, 3);
    // A controller without clips is valid and differs from an unknown name, which gives an empty
    // one.
    EXPECT_TRUE(library.get("still"));
    EXPECT_FALSE(library.get("nothing"));
}

TEST_F(AnimationLibraryTest, ProblemsNameTheFileTheControllerAndTheMemberAndTheRestLoads) {
    const auto problems = load(R"({
      "bad": {"idle": {"sprites": [[0, "zzz"]], "speed": 2}, "later": {}},
      "good": {"idle": {"sprites": [[0, "a"]]}}
    })");
    // Three problems from one load: reading goes on after each, so an author sees them together.
    // One bad member is enough to drop the whole of "bad".
    ASSERT_EQ(problems.size(), 3u);
    auto reported = [&](const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("animations.json: controller \"bad\": idle: sprites[0] names no sprite: \"zzz\""));
    EXPECT_TRUE(reported("animations.json: controller \"bad\": idle: \"speed\" is not a member of a clip"));
    EXPECT_TRUE(reported("animations.json: controller \"bad\": \"later\" is not a clip"));
    EXPECT_FALSE(library.get("bad"));
    EXPECT_TRUE(library.get("good"));
    EXPECT_NE(load("{")[0].find("not valid JSON"), std::string::npos);
}

// Values out of their range once loaded silently: an alpha past 1 was clamped at play, a negative
// length held the first pose, an argument past the int's end wrapped round.
TEST_F(AnimationLibraryTest, AValueOutOfItsRangeIsAProblemNamingTheMember) {
    // The index in a message is that of the faulty entry: with alphas at 1 and then 5, it is
    // alphas[1]. The argument 4294967296 is 2 to the power 32, which would turn into 0 if cut down
    // to 32 bits.
    const struct {
        const char* clip;
        const char* problem;
    } cases[] = {
        {R"({"alphas": [[0, 1], [0.5, 5]]})", "idle: alphas[1] must be [time, alpha from 0 to 1]"},
        {R"({"alphas": [[0, -0.5]]})", "idle: alphas[0] must be [time, alpha from 0 to 1]"},
        {R"({"length": -1})", "idle: \"length\" must be a number from 0 to 3600, not -1"},
        {R"({"length": "1"})", "idle: \"length\" must be a number from 0 to 3600, not \"1\""},
        {R"({"scales": [[-0.1, [1, 1, 1]]]})", "idle: scales[0] must be [time, value], its time a number"},
        {R"({"events": [[0, "slow_mo", 4294967296]]})", "idle: events[0] must be [time, \"operation\"]"},
        {R"({"events": [[-1, "self_destr"]]})", "idle: events[0] must be [time, \"operation\"]"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.clip);
        const auto problems = load(std::string(R"({"c": {"idle": )") + k.clip + "}}");
        // Exactly one problem, so a bad value is neither missed nor reported twice.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find("animations.json: controller \"c\": " + std::string(k.problem)), std::string::npos)
            << problems[0];
        EXPECT_FALSE(library.get("c"));
    }
}

TEST_F(AnimationLibraryTest, AnAnimatorGivenAControllerShowsItsFirstFrameAtOnceAndNoneHoldsThePose) {
    ASSERT_TRUE(
        load(R"({"blink": {"idle": {"length": 0.5, "loop": true, "sprites": [[0, "a"], [0.25, "b"]]}}})").empty());
    engine::Scene scene;
    engine::Object& o = scene.create("part");
    auto& drawer = o.add<engine::SpriteRenderer>();
    auto& anim = o.add<engine::Animator>();
    // Set before the controller arrives, to show that set_controller() clears it.
    anim.set_bool("act", true);
    anim.set_controller(library.get("blink"));
    // No frame has run yet: the first sprite is set by set_controller() itself, so a new part
    // never shows a stale picture.
    EXPECT_EQ(drawer.sprite, sprites.get("a"));
    EXPECT_FALSE(anim.get_bool("act")) << "flags start cleared";
    // 20 frames are a third of a second, past the change to "b" at 0.25 and short of the loop at
    // 0.5.
    for (int i = 0; i < 20; ++i) scene.frame(1.0f / 60);
    EXPECT_EQ(drawer.sprite, sprites.get("b"));
    anim.set_controller({});
    EXPECT_FALSE(anim.controller());
    // Had the clip played on, it would stand at 0.67 s, which is 0.17 s into its second loop, and
    // show "a". Still seeing "b" proves the pose is held.
    for (int i = 0; i < 20; ++i) scene.frame(1.0f / 60);
    EXPECT_EQ(drawer.sprite, sprites.get("b"));
}

TEST(Quat, ATurnAboutZReadsBackAsTheSameAngle) {
    // Sizes are compared without their signs because 180 and -180 degrees are the same turn.
    for (float degrees : {0.0f, 30.0f, -90.0f, 179.0f, 180.0f})
        EXPECT_NEAR(std::fabs(engine::Quat::about_z(degrees).z_degrees()), std::fabs(degrees), 1e-3) << degrees;
    const engine::Quat half = engine::Quat::about_z(180);
    // A quaternion holds half the angle: for 180 degrees z is the sine of 90, which is 1, and w
    // its cosine, 0. In the same way 0.7071068 in both is the sine and cosine of 45, a turn of 90.
    EXPECT_NEAR(half.z, 1, 1e-6);
    EXPECT_NEAR(half.w, 0, 1e-6);
    EXPECT_NEAR((engine::Quat{0, 0, 0.7071068f, 0.7071068f}).z_degrees(), 90, 1e-3);
}

}  // namespace
