#include "engine/physics/oriented_box.h"

#include <gtest/gtest.h>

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
    OrientedBox b = box_at({10, 0, 5}, 90, {2, 4, 6}, {2, 1, 1}, {0, 2, 0});
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.center.z, 5, 1e-4f);
    EXPECT_NEAR(b.half.x, 2, 1e-4f) << "the object's scale applies";
    EXPECT_NEAR(b.half.y, 2, 1e-4f);
    EXPECT_NEAR(b.half.z, 3, 1e-4f);
    EXPECT_NEAR(std::abs(b.axis[2].x), 1, 1e-4f) << "turned a quarter: its z axis lies along x";
}

TEST_F(OrientedBoxTest, OverlapsByTheSeparatingAxes) {
    struct Case {
        const char* name;
        Vec3 position;
        float yaw;
        bool overlaps;
    };
    // Against a 2 m cube at the origin.
    const Case cases[] = {
        {"apart along x", {2.5f, 0, 0}, 0, false},
        {"touching faces", {2.0f, 0, 0}, 0, true},
        {"overlapping", {1.5f, 0, 1.5f}, 0, true},
        {"corners clear when square", {2.2f, 0, 2.2f}, 0, false},
        {"a turned corner reaches in", {2.3f, 0, 0}, 45, true},
        {"turned but apart", {2.3f, 0, 2.3f}, 45, false},
        {"above", {0, 2.5f, 0}, 30, false},
    };
    OrientedBox cube = box_at({0, 0, 0}, 0, {2, 2, 2});
    for (const Case& c : cases) {
        OrientedBox other = box_at(c.position, c.yaw, {2, 2, 2});
        EXPECT_EQ(cube.overlaps(other), c.overlaps) << c.name;
        EXPECT_EQ(other.overlaps(cube), c.overlaps) << c.name << ", the other way round";
    }
}

TEST_F(OrientedBoxTest, ALongThinBoxCrossingAtAnAngle) {
    OrientedBox road = box_at({0, 0, 0}, 0, {0.2f, 1, 20});
    EXPECT_TRUE(road.overlaps(box_at({0, 0, 8}, 90, {0.2f, 1, 20})));
    EXPECT_FALSE(road.overlaps(box_at({0, 0, 12}, 90, {0.2f, 1, 3})));
    EXPECT_TRUE(road.overlaps(box_at({0.5f, 0, 0}, 30, {0.2f, 1, 3})));
}

}  // namespace
}  // namespace vm
