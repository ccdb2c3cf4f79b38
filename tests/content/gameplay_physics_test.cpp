// The driving scene under the physics world: what the levels author as
// solid stops the bus, and the trigger around it counts the hit.
#include <gtest/gtest.h>

#include "driving/driving_fixture.h"
#include "engine/physics/volume.h"

namespace vm::test {
namespace {

struct GamePlayPhysicsTest : DrivingTest {};

TEST_F(GamePlayPhysicsTest, AnObstacleStopsTheBusAndCountsOneHit) {
    enter(1, 0, false);
    start_driving();
    // Level 1's first obstacle, moved into the bus's way 15 m ahead.
    SceneObject& obstacle = levels().levels[0]->find_child("Obstacles")->child(0);
    const Transform& t = bus().transform();
    obstacle.transform().set_position(t.position() + t.forward() * 15.0f + Vec3{0, 0.6f, 0});
    obstacle.transform().set_rotation(t.rotation());
    vehicle().set_external_input(DriveInput{1, 0, 0});
    wait(4);
    EXPECT_EQ(text_of(levels().HitsCout), "1");
    const Vec3 gap = obstacle.transform().position() - bus().transform().position();
    const float front = bus().get<BoxVolume>().size.z / 2;
    const float half_depth = obstacle.get<BoxVolume>().size.z / 2;
    EXPECT_GT(glm::dot(gap, bus().transform().forward()), front + half_depth - 0.1f)
        << "the bus's front (" << front << " m ahead of its centre) is held at the block";
    EXPECT_LT(glm::length(body().velocity), 0.5f);
    EXPECT_FALSE(any_errors());
}

}  // namespace
}  // namespace vm::test
