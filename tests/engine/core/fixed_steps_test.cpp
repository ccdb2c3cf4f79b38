#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"

namespace vm {
namespace {

struct StepCounter : WorldSystem {
    int steps = 0;
    void fixed_step(World&, double) override { ++steps; }
};

TEST(FixedSteps, ASlowFrameRunsAtMostTheCapAndDropsTheRest) {
    World world;
    world.scenes().register_scene("S", [](Scene&) {});
    ASSERT_TRUE(world.load_immediately("S"));
    auto counter = std::make_shared<StepCounter>();
    world.add_system(counter);

    world.step(1.0 / 60);
    EXPECT_EQ(counter->steps, 1);
    // A second's stall: four steps, not sixty, and the next frame is one
    // step again instead of paying the backlog.
    world.step(1.0);
    EXPECT_EQ(counter->steps, 1 + World::kMaxStepsPerFrame);
    EXPECT_NEAR(world.physics_time(), world.clock().time(), 1e-9);
    world.step(1.0 / 60);
    EXPECT_EQ(counter->steps, 2 + World::kMaxStepsPerFrame);
    // Short frames run steps only once a whole step of time has gathered.
    world.step(0.5 / 60);
    world.step(0.5 / 60);
    EXPECT_EQ(counter->steps, 3 + World::kMaxStepsPerFrame);
}

}  // namespace
}  // namespace vm
