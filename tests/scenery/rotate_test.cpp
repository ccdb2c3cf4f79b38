#include "scenery/rotate.h"

#include <gtest/gtest.h>

#include "support/scene_test.h"

namespace vm::scenery {
namespace {

struct RotateTest : test::SceneTest {};

TEST_F(RotateTest, NinetyMakesAQuarterTurnASecondAboutItsOwnForwardAxis) {
    SceneObject* fan = nullptr;
    load([&](Scene& s) {
        auto& pole = s.create("Pole");
        pole.transform().set_euler_angles({0, 90, 0});
        fan = &pole.create_child("Fan");
        fan->transform().set_local_euler_angles({0, 0, 0});
        fan->add<rotate>().turnSpeed = 90;
    });
    // Under the yawed parent the fan's own forward axis is world x.
    const Vec3 forward = fan->transform().forward();
    const Vec3 left = -fan->transform().right();
    ASSERT_NEAR(forward.x, 1, 1e-5f);
    run(60);
    EXPECT_NEAR(glm::length(fan->transform().forward() - forward), 0, 1e-4f);
    // A positive quarter turn about z brings the up axis to where left was.
    EXPECT_NEAR(glm::length(fan->transform().up() - left), 0, 1e-4f);
    const Quat expected = fan->parent()->transform().rotation() * angle_axis(90, kWorldForward);
    EXPECT_NEAR(std::abs(glm::dot(fan->transform().rotation(), expected)), 1, 1e-5f);
}

}  // namespace
}  // namespace vm::scenery
