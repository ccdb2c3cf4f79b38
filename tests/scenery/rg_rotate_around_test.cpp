/*
 * Drives an orbit camera with simulated mouse and touch events and checks its angles, position and
 * drag state. build loads a scene with a target, a camera carrying RG_RotateAround and a touch
 * area whose enter and exit events call the component. Turning by hand needs two flags: isMove,
 * set by the area, and isDrag, set by the drag. The pointer helpers run one frame per event, so
 * the order of calls in a test is also the timing the component sees.
 */
#include "scenery/rg_rotate_around.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/fields.h"
#include "support/log_checks.h"
#include "support/scene_test.h"

namespace vm::scenery {
namespace {

using test::field;
using test::kFrame;

TEST(ClampAngle, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // One turn is added or taken before clamping: -370 + 360 = -10 and 400 - 360 = 40. The wide
    // limits of the later cases let the wrapped value through, and show that exactly -360 and 360
    // are left unwrapped.
    for (const Case& c : {
             Case{-370, -20, 80, -10},
             Case{400, -20, 80, 40},
             Case{100, -20, 80, 80},
             Case{30, -20, 80, 30},
             Case{-30, -20, 80, -20},
             // One wrap only: 800 becomes 440, then clamps.
             Case{800, -1000, 1000, 440},
             Case{-360, -1000, 1000, -360},
             Case{360, -1000, 1000, 360},
         })
        EXPECT_FLOAT_EQ(RG_RotateAround::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// The touch area covers the left half of a 1280x720 screen.
constexpr Vec2 kInside{200, 300};
// The area ends at x = 640, so this point is well outside it.
constexpr Vec2 kOutside{1000, 300};
constexpr float kXSpeed = 250;
constexpr float kYSpeed = 120;

struct OrbitTest : test::SceneTest {
    SceneObject* target = nullptr;
    SceneObject* camera = nullptr;
    RG_RotateAround* orbit = nullptr;

    // The default speed of 0 switches the self-turning off, so a drag test sees only what the drag
    // adds.
    void build(float rotation_speed = 0, bool wire_target = true) {
        load([&](Scene& s) {
            target = &s.create("Bus");
            target->transform().set_position({0, 1, 5});
            camera = &s.create("GarageCamera");
            camera->transform().set_euler_angles({10, 30, 0});
            camera->add<RigidBody>();
            orbit = &camera->add<RG_RotateAround>();
            if (wire_target) orbit->target = target->handle();
            orbit->distance = 8;
            orbit->xSpeed = kXSpeed;
            orbit->ySpeed = kYSpeed;
            orbit->yMinLimit = -20;
            orbit->yMaxLimit = 80;
            orbit->rotationSpeed = rotation_speed;

            auto& canvas = s.create("Canvas");
            canvas.add<UiCanvas>();
            auto& area = canvas.create_child("TouchArea");
            auto& rect = area.add<UiRect>();
            rect.anchor_max = {0.5f, 1};
            auto& events = area.add<PointerEvents>();
            events.on_enter.add(*orbit, "touchEntr");
            events.on_exit.add(*orbit, "touchLeft");
        });
    }
    float& x() { return field<float>(*orbit, "x"); }
    float& y() { return field<float>(*orbit, "y"); }
    // isDrag is a static member: it belongs to no single camera and is not destroyed with the
    // scene.
    bool drag() const { return RG_RotateAround::isDrag; }
    bool in_area() { return field<bool>(*orbit, "isMove"); }

    // One frame per pointer event, as a player's drag spans frames.
    void down(Vec2 p, int id = UiSystem::kMousePointer) {
        world.ui().pointer_down(id, p);
        run(1);
    }
    void move(Vec2 p, int id = UiSystem::kMousePointer) {
        world.ui().pointer_move(id, p);
        run(1);
    }
    void up(Vec2 p, int id = UiSystem::kMousePointer) {
        world.ui().pointer_up(id, p);
        run(1);
    }
};

TEST_F(OrbitTest, StartPlacesTheCameraAtDistanceAndFreezesItsBody) {
    build();
    EXPECT_NEAR(x(), 30, 1e-3f);
    EXPECT_NEAR(y(), 10, 1e-3f);
    const Quat q = quat_from_euler({10, 30, 0});
    // The expected place is 8 units behind the view direction, rotated by the start angles and
    // then moved to the target.
    const Vec3 expected = q * Vec3(0, 0, -8) + Vec3(0, 1, 5);
    EXPECT_NEAR(glm::length(camera->transform().position() - expected), 0, 1e-4f);
    EXPECT_NEAR(glm::length(target->transform().position() - camera->transform().position()), 8,
                1e-4f);
    EXPECT_TRUE(camera->get<RigidBody>().freeze_rotation());
    EXPECT_FALSE(drag());
}

TEST_F(OrbitTest, StartWithoutTargetIsLoggedAndLeavesTheCamera) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    build(0, false);
    EXPECT_TRUE(
        sink->contains(LogLevel::Error, "/GarageCamera: RG_RotateAround.target is not set"));
    // build gave the camera a rotation but no position, so unmoved means still at the origin.
    EXPECT_NEAR(glm::length(camera->transform().position()), 0, 1e-6f);
    // Later frames do nothing without a target, and say nothing.
    sink->clear();
    run(5);
    EXPECT_NEAR(glm::length(camera->transform().position()), 0, 1e-6f);
    EXPECT_TRUE(test::reported(*sink).empty());
}

TEST_F(OrbitTest, TurnsByItselfAtItsOwnHeight) {
    build(20);
    const float height = camera->transform().position().y;
    run(60);
    // One second turns 20 * 250 * 0.02 = 100 degrees, from 30 to 130. The pitch does not change,
    // so neither does the height.
    EXPECT_NEAR(x(), 30 + 20 * 1.0f * kXSpeed * 0.02f, 0.05f);
    EXPECT_NEAR(camera->transform().position().y, height, 1e-4f);
}

TEST_F(OrbitTest, MouseDragInsideTheAreaTurnsTheCamera) {
    build();
    // A mouse has to hover over the area first. That raises the enter event and sets isMove before
    // the button goes down.
    move(kInside);
    ASSERT_TRUE(in_area());
    down(kInside);
    move(kInside + Vec2(10, 0));  // the GUI pass after this frame's late step sets isDrag
    ASSERT_TRUE(drag());
    // Taken after the move that set the drag flag, so only the next step of 40 - 10 = 30 pixels is
    // measured.
    const float x0 = x(), y0 = y();
    move(kInside + Vec2(40, -20));  // 30 px right, 20 px up
    EXPECT_NEAR(x(), x0 + 30 * Input::kMouseAxisPerPixel * kXSpeed * 0.02f, 1e-3f);
    // Moving the mouse up lowers y, hence the minus sign.
    EXPECT_NEAR(y(), y0 - 20 * Input::kMouseAxisPerPixel * kYSpeed * 0.02f, 1e-3f);
    const Vec3 expected = quat_from_euler({y(), x(), 0}) * Vec3(0, 0, -8) + Vec3(0, 1, 5);
    EXPECT_NEAR(glm::length(camera->transform().position() - expected), 0, 1e-4f);
}

TEST_F(OrbitTest, DraggingOutsideTheAreaKeepsTurningByItself) {
    build(20);
    move(kOutside);
    EXPECT_FALSE(in_area());
    down(kOutside);
    const float x0 = x();
    for (int i = 1; i <= 30; ++i)
        move(kOutside + Vec2(i * 10.0f, i * 5.0f));
    // The drag flag is set even out here, but without isMove it neither steers the camera nor
    // stops the self-turning. Thirty frames add 0.5 s * 100 = 50 degrees to x, and the pitch stays
    // at 10.
    EXPECT_TRUE(drag());
    EXPECT_NEAR(x(), x0 + 30 * 20 * kFrame * kXSpeed * 0.02f, 0.05f);
    EXPECT_NEAR(y(), 10, 1e-4f);
}

TEST_F(OrbitTest, ReleaseEndsTheDragAtOnceOrAfterTheCountingTail) {
    struct Case {
        float dx, dy;
        bool long_drag;
    };
    // A release counts as a long drag only when both directions reach 5 pixels: 4.9 by 30 does
    // not, 5 by 5 does.
    for (const Case& c : {Case{20, 3, false}, Case{3, 20, false}, Case{4.9f, 30, false},
                          Case{5, 5, true}, Case{20, 20, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " x " << c.dy << " px");
        build();
        move(kInside);
        down(kInside);
        move(kInside + Vec2(c.dx, c.dy) * 0.5f);
        move(kInside + Vec2(c.dx, c.dy));
        ASSERT_TRUE(drag());
        up(kInside + Vec2(c.dx, c.dy));
        // The distances run from the press to the release, so the two half moves add up to the
        // full drag.
        EXPECT_NEAR(field<float>(*orbit, "xMouseMoved"), c.dx, 1e-3f);
        EXPECT_NEAR(field<float>(*orbit, "yMouseMoved"), c.dy, 1e-3f);
        // The release ran one frame, about 0.017 s, which is less than the 0.02 s delay. A long
        // drag is therefore still on here, while a short one has already ended.
        EXPECT_EQ(drag(), c.long_drag);
        // The first StartCounting runs 0.02 s after the release.
        run(2);
        EXPECT_FALSE(drag());
    }
}

TEST_F(OrbitTest, ANewDragCancelsTheCounting) {
    build();
    move(kInside);
    down(kInside);
    move(kInside + Vec2(20, 20));
    up(kInside + Vec2(20, 20));
    ASSERT_TRUE(drag());
    // The long release has left one delayed StartCounting waiting.
    EXPECT_EQ(world.delayed_calls().pending(), 1u);
    down(kInside);
    move(kInside + Vec2(1, 0));
    // The new drag must remove the waiting call, or it would fire in the five frames below (about
    // 0.08 s) and end a drag still in progress.
    EXPECT_EQ(world.delayed_calls().pending(), 0u);
    run(5);
    EXPECT_TRUE(drag());
    EXPECT_EQ(field<float>(*orbit, "counter"), 0);
}

struct TouchOrbitTest : OrbitTest {
    // Set before a test calls build, so the scene starts on the touch platform.
    void SetUp() override { world.input().set_touch_platform(true); }
};

TEST_F(TouchOrbitTest, OneFingerDragsAndASecondFingerStopsIt) {
    build();
    // A finger needs no hover: touching down inside the area enters it at once.
    down(kInside, 1);
    ASSERT_TRUE(in_area());
    move(kInside + Vec2(10, 0), 1);
    ASSERT_TRUE(drag());
    float x0 = x();
    move(kInside + Vec2(40, 0), 1);  // touch deltas are pixels, not axis units
    // 30 pixels give 30 * 250 * 0.02 = 150 degrees, without the per-pixel factor of the mouse.
    EXPECT_NEAR(x(), x0 + 30 * kXSpeed * 0.02f, 1e-3f);
    move(kInside + Vec2(40, -10), 1);  // a finger moving up turns like the mouse moving up
    EXPECT_LT(y(), 10);

    // The second finger lands outside the area and still ends the drag.
    down(kOutside, 2);
    EXPECT_FALSE(drag());
    x0 = x();
    const Vec3 p0 = camera->transform().position();
    // The first finger moves on by 100 pixels. Neither angle nor position may follow, and with a
    // rotation speed of 0 no self-turning can hide a change.
    for (int i = 1; i <= 10; ++i)
        move(kInside + Vec2(40 + i * 10.0f, 0), 1);
    EXPECT_EQ(x(), x0);
    EXPECT_NEAR(glm::length(camera->transform().position() - p0), 0, 1e-5f);
}

TEST_F(TouchOrbitTest, LiftedFingerLeavesTheArea) {
    build();
    down(kInside, 1);
    EXPECT_TRUE(in_area());
    up(kInside, 1);
    // Unlike a mouse, which goes on hovering after its button is released, a lifted finger is no
    // longer over the area.
    EXPECT_FALSE(in_area());
}

TEST_F(TouchOrbitTest, DragStepWithNoTouchLeavesTheCamera) {
    build();
    down(kInside, 1);
    move(kInside + Vec2(10, 0), 1);
    ASSERT_TRUE(drag());
    // The finger is gone but the area and the drag flag still say drag.
    world.input().set_touches({});
    // Called by hand to set the area flag with no finger present. The drag step then has no touch
    // to read a movement from and must leave the camera in place.
    orbit->touchEntr();
    const Vec3 p0 = camera->transform().position();
    run(1);
    EXPECT_NEAR(glm::length(camera->transform().position() - p0), 0, 1e-6f);
}

}  // namespace
}  // namespace vm::scenery
