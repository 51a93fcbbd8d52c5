#pragma once
// `ff` on a scene of the test's own making, without the shipped content: a camera, a play field
// template, one launcher template per starter (a `w2` with its seat) and a hero with a body and
// a box. A subsystem's test adds just what it needs (labels, lists, effect templates) to the
// controller between make_controller() and start(), and runs frames by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/core/account.h"
#include "game/core/ff.h"

class BareGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // The controller with the bare templates; it has loaded the account from `data_dir` (write a
    // save there first to start from another account). Its start-up runs at the first frame.
    ff& make_controller();
    // Runs the start-up (the first frame).
    void start() { frames(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->frame(kFrame);
    }
    engine::Object* hero() const;

    std::filesystem::path data_dir;
    std::unique_ptr<engine::Scene> scene;
    ff* c = nullptr;
};
