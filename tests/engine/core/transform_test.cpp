/*
 * Pins down the conventions for rotations and transforms: angles in degrees, +z forward, +x right,
 * +y up, and children that follow their parent. The Math tests check free functions on vectors and
 * quaternions. The TransformTest cases move a parent and child through their transforms and
 * compare world and local values.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {
namespace {

void expect_near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30}, {350, 90, 0},   {45, 270, 180},
                          {89, 10, 0}, {0, 359, 1},  {300, 123, 321}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quat q = quat_from_euler(e);
        Quat back = quat_from_euler(euler_from_quat(q));
        // Different angles can describe one rotation, and q and -q are the same rotation too, so
        // the quaternions are compared by the size of their dot product.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    expect_near(euler_from_quat(quat_from_euler({10, 20, 30})), {10, 20, 30});
    // Angles come back in the range from 0 to 360, so -10 reads as 350 and -20 as 340.
    expect_near(euler_from_quat(quat_from_euler({-10, -20, 0})), {350, 340, 0});
}

TEST(Math, YawTurnsForwardTowardsRight) {
    expect_near(quat_from_euler({0, 90, 0}) * kWorldForward, kWorldRight);
    // A positive pitch tips the nose down.
    expect_near(quat_from_euler({90, 0, 0}) * kWorldForward, {0, -1, 0});
}

TEST(Math, MoveTowardsNeverPassesTheTarget) {
    expect_near(move_towards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    expect_near(move_towards({0, 0, 0}, {10, 0, 0}, 30), {10, 0, 0});
    // Start and target coincide, so there is no direction to normalise and the result must not
    // become NaN.
    expect_near(move_towards({1, 1, 1}, {1, 1, 1}, 1), {1, 1, 1});
}

TEST(Math, NlerpIsNormalisedAndTakesTheShortWay) {
    Quat a = quat_from_euler({0, 0, 0});
    Quat b = quat_from_euler({0, 90, 0});
    Quat half = nlerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_NEAR(euler_from_quat(half).y, 45.0f, 1e-3f);
    // -b is the same rotation as b, so at t = 1 the result equals b up to its sign, which abs
    // removes.
    EXPECT_NEAR(std::abs(glm::dot(nlerp(a, -b, 1.0f), b)), 1.0f, 1e-6f);
}

struct TransformTest : ::testing::Test {
    World world;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    void SetUp() override {
        world.scenes().register_scene("S", [&](Scene& s) {
            parent = &s.create("Parent");
            child = &parent->create_child("Child");
        });
        ASSERT_TRUE(world.load_immediately("S"));
    }
};

TEST_F(TransformTest, WorldPositionFollowsTheParent) {
    parent->transform().set_position({10, 0, 0});
    parent->transform().set_euler_angles({0, 90, 0});
    child->transform().set_local_position({0, 0, 2});
    // The parent's yaw turns the local offset (0, 0, 2) into (2, 0, 0), and its position adds 10.
    expect_near(child->transform().position(), {12, 0, 0});
    child->transform().set_position({0, 5, 0});
    expect_near(child->transform().position(), {0, 5, 0});
    // Setting the world position leaves the rotation alone, so the child still has its parent's
    // yaw.
    expect_near(child->transform().euler_angles(), {0, 90, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    child->transform().set_position({0, 0, 0});
    child->transform().look_at({5, 0, 5});
    expect_near(child->transform().forward(), glm::normalize(Vec3{1, 0, 1}));
    EXPECT_NEAR(child->transform().euler_angles().y, 45.0f, 1e-3f);
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    parent->transform().set_euler_angles({0, 90, 0});
    child->transform().rotate(kWorldForward, 90, Space::Self);
    expect_near(child->transform().forward(), {1, 0, 0});  // roll leaves forward alone
    // The roll takes up to -x in the parent's space, and the parent's yaw of 90 turns -x into +z.
    expect_near(child->transform().up(), {0, 0, 1}, 1e-4f);
    // The identity in world space cancels the parent's yaw, so the next turn starts from +z.
    child->transform().set_rotation(Quat(1, 0, 0, 0));
    child->transform().rotate(kWorldUp, 90, Space::World);
    expect_near(child->transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, RotateAroundKeepsDistanceAndFacing) {
    child->transform().set_position({0, 0, -10});
    child->transform().look_at({0, 0, 0});
    // The axis is deliberately not of unit length: only its direction may matter, or the angle and
    // distance would come out wrong.
    child->transform().rotate_around({0, 0, 0}, {0, 0.8f, 0}, 90);
    expect_near(child->transform().position(), {-10, 0, 0});
    // The turn applies to the facing as well, so the child still looks at the centre.
    expect_near(child->transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    parent->transform().set_position({3, 0, 0});
    child->transform().set_local_position({1, 0, 0});
    child->set_parent(nullptr);
    // The parent's 3 plus the local 1 give 4 in the world, which becomes the local position of a
    // root.
    expect_near(child->transform().position(), {4, 0, 0});
    EXPECT_EQ(world.scene().find_path("/Child"), child);
    child->set_parent(parent);
    // Attaching works the other way: the world's 4 less the parent's 3 leaves 1.
    expect_near(child->transform().local_position(), {1, 0, 0});
    EXPECT_THROW(parent->set_parent(child), EngineError);  // its own descendant
}

}  // namespace
}  // namespace vm
