#pragma once
// A world with one scene built by the test, stepped in headless frames.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm::test {

// The headless runner's frame, in seconds.
inline constexpr double kFrame = 1.0 / 60.0;

struct SceneTest : ::testing::Test {
    World world;

    // Registers a scene built by `build` and makes it current (wake and start run).
    void load(const std::function<void(Scene&)>& build) {
        world.scenes().register_scene("Test", build);
        ASSERT_TRUE(world.load_immediately("Test"));
    }
    void run(int frames, double seconds_per_frame = kFrame) {
        for (int i = 0; i < frames; ++i)
            world.step(seconds_per_frame);
    }
};

}  // namespace vm::test
