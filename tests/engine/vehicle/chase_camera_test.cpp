#include "engine/vehicle/chase_camera.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct ChaseCameraTest : test::SceneTest {
    SceneObject* bus = nullptr;
    ChaseCamera* cam = nullptr;
    SceneObject* button = nullptr;

    void SetUp() override {
        world.add_system(std::make_shared<VehicleSystem>());
        load([&](Scene& s) {
            bus = &s.create("Bus");
            bus->add<VehicleController>();
            bus->transform().set_position({10, 0, 20});
            bus->transform().set_euler_angles({0, 90, 0});
            cam = &s.create("ChaseCamera").add<ChaseCamera>();
            auto& canvas = s.create("Canvas");
            canvas.add<UiCanvas>();
            button = &canvas.create_child("Button");
            UiRect::place(*button, {0, 0}, {200, 200}, {100, 100});
            button->add<Image>();
            button->add<Button>();
        });
        run(1);
    }
    Vec3 place() const { return cam->object().transform().position(); }
    // A press, one move and a release of pointer `id` (0 is the mouse).
    void drag(Vec2 from, Vec2 by, int id = UiSystem::kMousePointer) {
        world.ui().pointer_down(id, from);
        run(1);
        world.ui().pointer_move(id, from + by);
        run(1);
        world.ui().pointer_up(id, from + by);
        run(1);
    }
};

TEST_F(ChaseCameraTest, SitsBehindAndAboveTheVehicleLookingAtIt) {
    // The bus faces +x: behind it is -x.
    EXPECT_NEAR(place().x, 10 - 14, 1e-3f);
    EXPECT_NEAR(place().y, 5, 1e-3f);
    EXPECT_NEAR(place().z, 20, 1e-3f);
    Vec3 towards = glm::normalize(Vec3{10, 1.5f, 20} - place());
    EXPECT_GT(glm::dot(cam->object().transform().forward(), towards), 0.999f);
}

TEST_F(ChaseCameraTest, FollowsTheVehicleSmoothly) {
    bus->transform().set_position({30, 0, 20});
    run(1);
    EXPECT_GT(place().x, -4);
    EXPECT_LT(place().x, 16) << "closes on its place over a few frames";
    run(120);
    EXPECT_NEAR(place().x, 16, 0.01f);
}

TEST_F(ChaseCameraTest, ADragOverTheSceneOrbitsItAndOrbitOffBringsItBack) {
    ASSERT_TRUE(cam->use_orbit_in_third_person);
    drag({900, 400}, {100, 0});
    EXPECT_NEAR(cam->orbit_yaw(), 30, 1e-3f);
    cam->use_orbit_in_third_person = false;
    run(1);
    EXPECT_EQ(cam->orbit_yaw(), 0);
    drag({900, 400}, {100, 0});
    EXPECT_EQ(cam->orbit_yaw(), 0) << "no orbiting while it is off";
}

TEST_F(ChaseCameraTest, AFingerDragOrbitsLikeTheMouse) {
    drag({900, 400}, {-50, 20}, 3);
    EXPECT_NEAR(cam->orbit_yaw(), -15, 1e-3f);
    EXPECT_NEAR(cam->orbit_pitch(), 6, 1e-3f);
}

TEST_F(ChaseCameraTest, ADragThatBeginsOnAWidgetIsNotAnOrbit) {
    drag({150, 150}, {500, 0});
    EXPECT_EQ(cam->orbit_yaw(), 0);
}

// Without a target it follows the first live vehicle in scene order, and
// notices at once when that changes.
TEST_F(ChaseCameraTest, WithoutATargetItFollowsTheFirstLiveVehicleAsVehiclesComeAndGo) {
    auto& other = world.scene().create("OtherBus");
    other.add<VehicleController>();
    other.transform().set_position({-50, 0, 0});
    run(120);
    EXPECT_NEAR(place().x, 10 - 14, 1e-2f);  // still the first bus
    bus->set_active(false);
    run(120);
    EXPECT_NEAR(place().x, -50, 1e-2f);  // behind the other, which faces +z
    EXPECT_NEAR(place().z, -14, 1e-2f);
    bus->set_active(true);
    run(120);
    EXPECT_NEAR(place().x, 10 - 14, 1e-2f);
    EXPECT_NEAR(place().z, 20, 1e-2f);
}

TEST_F(ChaseCameraTest, AFollowedTargetThatIsHiddenLeavesTheCameraWhereItIs) {
    cam->target = bus->handle();
    const Vec3 before = place();
    bus->set_active(false);
    bus->transform().set_position({100, 0, 0});
    run(10);
    EXPECT_EQ(place(), before);
}

}  // namespace
}  // namespace vm
