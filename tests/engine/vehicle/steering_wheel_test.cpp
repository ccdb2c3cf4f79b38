/*
 * Drags a steering wheel with simulated pointers and reads back its angle, in degrees clockwise,
 * and its steer value, which is the angle over the 270 degree lock. A pointer event goes to the UI
 * first and reaches the wheel when follow_pointer runs after the world step. The wheel adds up
 * changes of the pointer's direction, so where the rim is grabbed does not matter.
 */
#include "engine/vehicle/steering_wheel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct SteeringWheelTest : test::SceneTest {
    SteeringWheel* wheel = nullptr;
    Vec2 centre;

    void SetUp() override {
        load([&](Scene& s) {
            auto& canvas = s.create("Canvas");
            canvas.add<UiCanvas>();
            auto& o = canvas.create_child("Wheel");
            UiRect::place(o, {0.5f, 0.5f}, {200, 200});
            o.add<Image>();
            o.add<PointerEvents>();
            wheel = &o.add<SteeringWheel>();
        });
        // Taken after loading, since the wheel and its canvas must exist before a screen rectangle
        // can be asked for.
        centre = world.ui().screen_rect(wheel->object())->center();
    }
    // A pointer at `degrees` clockwise from the top of the wheel, 80 px out.
    Vec2 at(float degrees) {
        // Screen y grows downwards, hence the minus on the cosine: 0 degrees is (0, -80) from the
        // centre and 90 is (80, 0). The 80 px stay inside the wheel's half width of 100.
        float r = glm::radians(degrees);
        return centre + Vec2{std::sin(r), -std::cos(r)} * 80.0f;
    }
    // Pointer motion moves the wheel in the frame after the UI saw it.
    void step(double seconds = test::kFrame) {
        world.step(seconds);
        wheel->follow_pointer(world, seconds);
    }
};

TEST_F(SteeringWheelTest, DraggingAroundTheCentreTurnsItByTheSameAngle) {
    world.ui().pointer_down(0, at(30));
    step();
    EXPECT_EQ(wheel->angle(), 0) << "grabbing the rim does not jerk the wheel";
    // The first move repeats the grab point and adds nothing; the other six add 30 degrees each,
    // 180 in all.
    for (float a = 30; a <= 210; a += 30) {
        world.ui().pointer_move(0, at(a));
        step();
    }
    EXPECT_NEAR(wheel->angle(), 180, 1e-2f) << "through the bottom, with no jump at 180 degrees";
    EXPECT_NEAR(wheel->steer(), 180.0f / 270.0f, 1e-4f);
    // Another 210 degrees would make 390, so the wheel has to stop at its lock of 270.
    for (float a = 240; a <= 420; a += 30) {
        world.ui().pointer_move(0, at(a));
        step();
    }
    EXPECT_EQ(wheel->angle(), 270) << "held at full lock";
    EXPECT_EQ(wheel->steer(), 1);
}

TEST_F(SteeringWheelTest, TurningBackGoesLeft) {
    world.ui().pointer_down(0, at(0));
    step();
    for (float a = -20; a >= -100; a -= 20) {
        world.ui().pointer_move(0, at(a));
        step();
    }
    EXPECT_NEAR(wheel->angle(), -100, 1e-2f);
    EXPECT_LT(wheel->steer(), 0);
}

TEST_F(SteeringWheelTest, ReleasedItSpringsBackToCentreAtItsReturnSpeed) {
    world.ui().pointer_down(0, at(0));
    step();
    world.ui().pointer_move(0, at(90));
    step();
    ASSERT_NEAR(wheel->angle(), 90, 1e-2f);
    world.ui().pointer_up(0, at(90));
    // A tenth of a second takes off 54 degrees and leaves 36. The next step could take 54 again
    // but must end at 0, not at -18.
    step(0.1);
    EXPECT_NEAR(wheel->angle(), 90 - 54, 1e-2f);  // 540 degrees a second
    step(0.1);
    EXPECT_EQ(wheel->angle(), 0) << "and stops at the centre";
}

TEST_F(SteeringWheelTest, ATouchTurnsItLikeTheMouse) {
    // Pointer id 7 stands for a finger; the drag tests above use id 0.
    world.ui().pointer_down(7, at(0));
    step();
    world.ui().pointer_move(7, at(45));
    step();
    EXPECT_NEAR(wheel->angle(), 45, 1e-2f);
}

}  // namespace
}  // namespace vm
