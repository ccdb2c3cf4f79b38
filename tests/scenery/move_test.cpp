/*
 * Lets a prop glide through lists of positions and orientations and checks how it eases, when it
 * goes on to the next entry and where it comes to rest. The position shows the motion, while the
 * path state is read from the component's own fields by name.
 */
#include "scenery/move.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fields.h"
#include "support/scene_test.h"

namespace vm::scenery {
namespace {

using test::field;

struct MoveTest : test::SceneTest {
    SceneObject* prop = nullptr;
    Move* glide = nullptr;

    void build(std::vector<Vec3> points, std::vector<Vec3> orients, float accuracy) {
        load([&](Scene& s) {
            prop = &s.create("Balloon");
            glide = &prop->add<Move>();
            glide->points = CheckedArray<Vec3>(points);
            glide->orients = CheckedArray<Vec3>(orients);
            glide->accuracy = accuracy;
        });
    }
    Vec3 at() { return prop->transform().position(); }
    int indexp() { return field<std::int32_t>(*glide, "indexp"); }
    Vec3 target() { return field<Vec3>(*glide, "targetPos"); }
};

TEST_F(MoveTest, EasesAHundredthOfTheWayPerFrameWhateverTheFrameTime) {
    // The step is a fixed share per frame, not per second. After 50 frames 0.99^50, or about
    // 0.605, of the way is left, so x is about 3.95 at all three frame times.
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        build({{10, 0, 0}}, {{0, 90, 0}}, 0);
        run(50, frame);
        EXPECT_NEAR(at().x, 10 * (1 - std::pow(0.99, 50)), 1e-3) << frame;
        const float turned = glm::degrees(glm::angle(prop->transform().rotation()));
        EXPECT_GT(turned, 30) << frame;
        EXPECT_LT(turned, 90) << frame;
    }
}

TEST_F(MoveTest, AccuracyZeroNeverReachesAnything) {
    build({{1, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {0, 90, 0}}, 0);
    // After 3000 frames the remaining gap is far below the tolerance, and still the target does
    // not move on to (5, 0, 0).
    run(3000);
    EXPECT_EQ(target(), Vec3(1, 0, 0));
    EXPECT_EQ(indexp(), 0);
    EXPECT_NEAR(at().x, 1, 1e-4f);
}

TEST_F(MoveTest, OnePositionIsApproachedAndKept) {
    build({{0, 2, 0}}, {{0, 45, 0}}, 0.01f);
    run(1000);
    EXPECT_NEAR(glm::length(at() - Vec3(0, 2, 0)), 0, 1e-3f);
    // There is no second entry, so arriving keeps the target and the index as they are.
    EXPECT_EQ(target(), Vec3(0, 2, 0));
    EXPECT_EQ(indexp(), 0);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(prop->transform().rotation(), quat_from_euler({0, 45, 0}))), 1,
                1e-5f);
}

TEST_F(MoveTest, PathGoesOnAtEachArrivalAndRestsBackAtTheFirstPosition) {
    build({{1, 0, 0}, {1, 0, 1}}, {{0, 0, 0}, {0, 90, 0}}, 0.01f);
    int frames_to_second = 0;
    // The cap keeps a path that never advances from hanging the test. Closing a gap of 1 to 0.1 at
    // a hundredth per frame takes about 230 frames, well below it.
    while (target() != Vec3(1, 0, 1) && frames_to_second < 1000) {
        run(1);
        ++frames_to_second;
    }
    ASSERT_LT(frames_to_second, 1000);
    // Within 0.1 of (1, 0, 0), the first target, on arrival.
    EXPECT_LT(glm::length(at() - Vec3(1, 0, 0)), 0.1f);
    // The orientation goes on together with the position.
    EXPECT_EQ(field<Vec3>(*glide, "targetOr"), Vec3(0, 90, 0));
    run(1000);
    // After the second position the target returns to the first, but both indices stay at 1. The
    // path therefore ends there and does not begin another round.
    EXPECT_EQ(target(), Vec3(1, 0, 0));
    EXPECT_EQ(indexp(), 1);
    EXPECT_EQ(field<std::int32_t>(*glide, "indexo"), 1);
    EXPECT_NEAR(glm::length(at() - Vec3(1, 0, 0)), 0, 1e-3f);
}

TEST_F(MoveTest, EmptyListsEndTheStepWithAnError) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    // Only the positions are empty, so the start fails on its first read of that list.
    build({}, {{0, 0, 0}}, 0.01f);
    EXPECT_TRUE(sink->contains(LogLevel::Error, "start failed: index 0 outside an array of 0"));
    sink->clear();
    // The default target is the origin, where the prop stands: the frame step
    // asks for the next entry and fails there, each frame, without moving it.
    run(2);
    EXPECT_TRUE(sink->contains(LogLevel::Error, "update failed: index 1 outside an array of 0"));
    EXPECT_EQ(at(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace vm::scenery
