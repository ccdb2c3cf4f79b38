/*
 * Checks how a box volume becomes an oriented box with a centre, half extents and axes, first from
 * its object's own transform and then from a matrix passed in. Both ways must put scale into the
 * half extents and rotation into the axes.
 */
#include "engine/physics/oriented_box.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/volume.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct OrientedBoxTest : test::SceneTest {
    OrientedBox box_at(const Vec3& position, float yaw, const Vec3& size, Vec3 scale = {1, 1, 1},
                       Vec3 centre = {0, 0, 0}) {
        auto& o = world.scene().create("Box");
        o.transform().set_position(position);
        o.transform().set_euler_angles({0, yaw, 0});
        o.transform().set_local_scale(scale);
        auto& v = o.add<BoxVolume>();
        v.size = size;
        v.center = centre;
        return OrientedBox::of(v);
    }
};

TEST_F(OrientedBoxTest, TakesTheObjectsPlaceTurnAndScale) {
    // The centre is (10, 0, 5) plus the volume's offset (0, 2, 0). Half of x is 2 * 2 / 2 = 2, and
    // the unscaled z gives 6 / 2 = 3.
    OrientedBox b = box_at({10, 0, 5}, 90, {2, 4, 6}, {2, 1, 1}, {0, 2, 0});
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.center.z, 5, 1e-4f);
    EXPECT_NEAR(b.half.x, 2, 1e-4f) << "the object's scale applies";
    EXPECT_NEAR(b.half.y, 2, 1e-4f);
    EXPECT_NEAR(b.half.z, 3, 1e-4f);
    EXPECT_NEAR(std::abs(b.axis[2].x), 1, 1e-4f) << "turned a quarter: its z axis lies along x";
}

TEST_F(OrientedBoxTest, InAnotherFrameTheMatrixGivenPlacesIt) {
    auto& o = world.scene().create("Box");
    auto& v = o.add<BoxVolume>();
    v.size = {2, 4, 6};
    v.center = {0, 1, 0};
    // Half a metre up and a quarter turn, scaled twice along the object's x.
    const Mat4 placement = glm::translate(Mat4(1), Vec3{0, 0.5f, 0}) *
                           glm::mat4_cast(quat_from_euler({0, 90, 0})) *
                           glm::scale(Mat4(1), Vec3{2, 1, 1});
    OrientedBox b = OrientedBox::of(v, placement);
    EXPECT_NEAR(b.center.y, 1.5f, 1e-5f);
    EXPECT_NEAR(b.half.x, 2, 1e-5f);
    // The axis keeps length 1 although x is scaled by two.
    EXPECT_NEAR(b.axis[0].z, -1, 1e-5f) << "x turned a quarter right lies along -z";
    EXPECT_EQ(OrientedBox::of(v, placement), b);
}

}  // namespace
}  // namespace vm
