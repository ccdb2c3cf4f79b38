/*
 * Checks loading scenes by name, at once or across frames, and that a failed load leaves the
 * current scene in place. The fixture starts in MainMenu, so the scene's name tells whether it was
 * replaced. An asynchronous load hands back an operation straight away, and later steps advance it
 * and swap the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct SceneLoadTest : ::testing::Test {
    World world;
    int builds = 0;
    void SetUp() override {
        world.scenes().register_scene("MainMenu", [](Scene& s) { s.create("Menu"); });
        world.scenes().register_scene("GamePlay", [this](Scene& s) {
            ++builds;
            s.create("Road");
        });
        ASSERT_TRUE(world.load_immediately("MainMenu"));
    }
};

TEST_F(SceneLoadTest, NamesMatchWithoutRegardToCase) {
    EXPECT_TRUE(world.load_immediately("Gameplay"));
    EXPECT_EQ(world.scene().name(), "GamePlay");
    EXPECT_TRUE(world.load_immediately("GAMEPLAY"));
    // The second load names the scene that is already current and still builds it afresh.
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneLoadTest, HeldActivationStopsAtNinetyPercentUntilReleased) {
    auto op = world.scenes().load_async("GamePlay");
    // Must come before the first step, because an allowed load completes within one.
    op->set_allow_activation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    for (int i = 0; i < 30; ++i)
        world.step(kFrame);
    // Thirty steps are far more than an allowed load takes, so 0.9 is the hold and not slow
    // progress.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->is_done());
    EXPECT_EQ(world.scene().name(), "MainMenu");
    op->set_allow_activation(true);
    world.step(kFrame);
    EXPECT_TRUE(op->is_done());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.scene().name(), "GamePlay");
    EXPECT_NE(world.find_active("Road"), nullptr);
    EXPECT_EQ(world.find_active("Menu"), nullptr);
}

TEST_F(SceneLoadTest, AllowedLoadReplacesTheSceneAtTheEndOfItsFrame) {
    auto op = world.scenes().load_async("GamePlay");
    // Asking for the load changes nothing yet; the swap waits for the step.
    EXPECT_EQ(world.scene().name(), "MainMenu");
    world.step(kFrame);
    EXPECT_TRUE(op->is_done());
    EXPECT_EQ(world.scene().name(), "GamePlay");
}

TEST_F(SceneLoadTest, UnknownSceneIsAnErrorInTheLogAndTheSceneStays) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    auto op = world.scenes().load_async("Credits");
    world.step(kFrame);
    EXPECT_TRUE(op->failed());
    // A failed load never counts as done, so code waiting on one has to look at both answers.
    EXPECT_FALSE(op->is_done());
    EXPECT_EQ(world.scene().name(), "MainMenu");
    EXPECT_TRUE(sink->contains(LogLevel::Error, "cannot load scene 'Credits'"));
}

TEST_F(SceneLoadTest, BuilderThatThrowsLeavesTheCurrentScene) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    world.scenes().register_scene("Broken",
                                  [](Scene&) { throw std::runtime_error("levels.json: bad"); });
    // The builder's exception does not reach the caller: it becomes a false result and a log line
    // with its message.
    EXPECT_FALSE(world.load_immediately("Broken"));
    EXPECT_EQ(world.scene().name(), "MainMenu");
    EXPECT_TRUE(
        sink->contains(LogLevel::Error, "building scene 'Broken' failed: levels.json: bad"));
}

}  // namespace
}  // namespace vm
