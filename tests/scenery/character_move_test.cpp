/*
 * Walks an object to one way point and checks that it keeps a steady speed, stops exactly there
 * and keeps its rotation.
 */
#include "scenery/character_move.h"

#include <gtest/gtest.h>

#include "support/log_checks.h"
#include "support/scene_test.h"

namespace vm::scenery {
namespace {

struct CharacterMoveTest : test::SceneTest {
    SceneObject* walker = nullptr;
    CharacterMove* move = nullptr;

    void build(bool with_point) {
        load([&](Scene& s) {
            auto& point = s.create("WayPoint");
            point.transform().set_position({6, 0, 8});  // 10 units from the origin
            walker = &s.create("Walker");
            // The way point lies at about 37 degrees, so a walker that turned to face it would no
            // longer stand at 45.
            walker->transform().set_euler_angles({0, 45, 0});
            move = &walker->add<CharacterMove>();
            move->speed = 2;
            if (with_point) move->movePoints.push_back(point.handle());
        });
    }
    float distance_left() { return glm::length(Vec3(6, 0, 8) - walker->transform().position()); }
};

TEST_F(CharacterMoveTest, ArrivesAfterFiveSecondsAndStandsStill) {
    build(true);
    const Quat facing = walker->transform().rotation();
    run(294);  // 4.9 s
    // At 2 units a second, 294 frames cover 9.8 of the 10 units, and the next 6 frames cover the
    // rest.
    EXPECT_NEAR(distance_left(), 0.2f, 1e-3f);
    run(6);
    EXPECT_NEAR(distance_left(), 0, 1e-4f);
    run(60);
    // Exact equality: the last step must land on the point, with no overshoot or jitter in the
    // second that follows.
    EXPECT_EQ(walker->transform().position(), Vec3(6, 0, 8));
    EXPECT_EQ(walker->transform().rotation(), facing);
}

TEST_F(CharacterMoveTest, MissingWayPointIsSwallowedEachFrame) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    build(false);
    // With an empty list every frame lacks its way point, yet the walker stays put and nothing is
    // reported.
    run(10);
    EXPECT_EQ(walker->transform().position(), Vec3(0, 0, 0));
    EXPECT_TRUE(test::reported(*sink).empty());
}

}  // namespace
}  // namespace vm::scenery
