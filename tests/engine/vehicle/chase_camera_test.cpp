#include "engine/vehicle/chase_camera.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/volume.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/sight_blockers.h"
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
            // Covers the top-left 200x200 units, so a drag from (150, 150) begins on it and one
            // from (900, 400) over the open scene.
            UiRect::place(*button, {0, 0}, {200, 200}, {100, 100});
            button->add<Image>();
            button->add<Button>();
        });
        // One frame is enough to put the camera in its place at the start; later changes are
        // eased.
        run(1);
    }
    Vec3 place() const { return cam->object().transform().position(); }
    // A press, one move and a release of pointer `id` (0 is the mouse).
    void drag(Vec2 from, Vec2 by, int id = UiSystem::kMousePointer) {
        // Each event gets a frame of its own, so the press is handled at its starting point before
        // the pointer moves away.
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
    // A dot product above 0.999 allows about 2.5 degrees between the view and a point 1.5 above
    // the bus's origin.
    EXPECT_GT(glm::dot(cam->object().transform().forward(), towards), 0.999f);
}

TEST_F(ChaseCameraTest, FollowsTheVehicleSmoothly) {
    bus->transform().set_position({30, 0, 20});
    run(1);
    // The new resting place is 30 - 14 = 16. After one frame the camera must have left -4 without
    // having arrived.
    EXPECT_GT(place().x, -4);
    EXPECT_LT(place().x, 16) << "closes on its place over a few frames";
    run(120);
    EXPECT_NEAR(place().x, 16, 0.01f);
}

TEST_F(ChaseCameraTest, ADragOverTheSceneOrbitsItAndOrbitOffBringsItBack) {
    ASSERT_TRUE(cam->use_orbit_in_third_person);
    drag({900, 400}, {100, 0});
    // Orbiting turns 0.3 degrees per pixel, so 100 pixels give 30.
    EXPECT_NEAR(cam->orbit_yaw(), 30, 1e-3f);
    cam->use_orbit_in_third_person = false;
    run(1);
    EXPECT_EQ(cam->orbit_yaw(), 0);
    drag({900, 400}, {100, 0});
    EXPECT_EQ(cam->orbit_yaw(), 0) << "no orbiting while it is off";
}

TEST_F(ChaseCameraTest, AFingerDragOrbitsLikeTheMouse) {
    drag({900, 400}, {-50, 20}, 3);
    // At the same rate -50 pixels across give -15 degrees of yaw, and 20 down give 6 of pitch.
    EXPECT_NEAR(cam->orbit_yaw(), -15, 1e-3f);
    EXPECT_NEAR(cam->orbit_pitch(), 6, 1e-3f);
}

TEST_F(ChaseCameraTest, ADragThatBeginsOnAWidgetIsNotAnOrbit) {
    // The pointer leaves the button during this drag, yet where the press began decides.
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
    // An explicit target rules out falling back to another vehicle. The bus is then hidden and
    // moved far off, and the exact comparison shows that the camera does not follow at all.
    cam->target = bus->handle();
    const Vec3 before = place();
    bus->set_active(false);
    bus->transform().set_position({100, 0, 0});
    run(10);
    EXPECT_EQ(place(), before);
}

TEST_F(ChaseCameraTest, AfterADragItEasesBackBehindTheVehicle) {
    drag({900, 400}, {100, 40});
    EXPECT_NEAR(cam->orbit_yaw(), 30, 1e-3f);
    // Stops two frames short of the delay, as the count may already have begun within the drag.
    run(static_cast<int>(cam->return_delay * 60) - 2);
    EXPECT_NEAR(cam->orbit_yaw(), 30, 1e-3f) << "it holds the view a moment";
    run(20);
    EXPECT_LT(cam->orbit_yaw(), 28);
    EXPECT_GT(cam->orbit_yaw(), 10) << "it swings back, it does not snap";
    EXPECT_LT(cam->orbit_pitch(), 12);
    run(180);
    // Compared exactly: the return ends on zero and does not merely approach it.
    EXPECT_EQ(cam->orbit_yaw(), 0);
    EXPECT_EQ(cam->orbit_pitch(), 0);
    EXPECT_NEAR(place().x, 10 - 14, 0.01f) << "behind the bus again";
    // The short way: a drag past half a turn comes back the other way round.
    drag({300, 400}, {700, 0});
    // 700 pixels make 210 degrees, which is kept as 210 - 360 = -150, so the way back is 150
    // degrees instead of 210. The drag starts further left to leave room on the screen.
    EXPECT_NEAR(cam->orbit_yaw(), -150, 1e-3f);
}

TEST_F(ChaseCameraTest, ABiggerVehicleIsFollowedFromFurtherBack) {
    auto& hull = bus->add<BoxVolume>();
    hull.size = {2.55f, 2.75f, 12};
    run(200);
    EXPECT_NEAR(place().x, 10 - 14, 0.01f) << "the size it fits";
    // It is shorter than the first hull but taller, so the extra distance comes from its height.
    hull.size = {2.55f, 4.1f, 11};  // a double-decker
    run(200);
    EXPECT_LT(place().x, 10 - 16.5f);
    EXPECT_GT(place().y, 6);
}

// With the physics: what stands between the vehicle and the camera.
struct ChaseCameraWallTest : test::SceneTest {
    SceneObject* bus = nullptr;
    ChaseCamera* cam = nullptr;
    SceneObject* wall = nullptr;

    void SetUp() override {
        add_vehicle_systems(world);
        load([&](Scene& s) {
            bus = &s.create("Bus");
            bus->add<VehicleController>();
            bus->add<BoxVolume>().size = {2.55f, 2.75f, 12};
            cam = &s.create("ChaseCamera").add<ChaseCamera>();
            // A house 8 m behind the bus, facing +z.
            wall = &s.create("House");
            wall->transform().set_position({0, 4, -8});
            // The box reaches from z = -8.5 to -7.5 and up to y = 8. The line from the bus to the
            // resting place crosses its face at a height of about 3.4, so the view is blocked.
            wall->add<BoxVolume>().size = {20, 8, 1};
        });
        run(1);
    }
    // The bus stands at the origin facing +z, so the distance behind it is the negated z.
    float behind() const { return -cam->object().transform().position().z; }
};

TEST_F(ChaseCameraWallTest, ItComesInFrontOfAWallAndBackOutOnceTheWayIsClear) {
    // SetUp ran a single frame, so the camera comes in at once, while the way out below is eased.
    // It must keep at least 0.4 m off the face.
    EXPECT_LT(behind(), 7.5f - 0.4f) << "in front of the house's face at 7.5 m";
    EXPECT_GT(behind(), 5);
    // The unblocked reach is the length of (0, 3.5, 14), about 14.4 m, measured from the point
    // looked at, 1.5 m up.
    EXPECT_LT(cam->reach(), glm::length(Vec3{0, 3.5f, 14}));
    wall->set_active(false);
    run(1);
    EXPECT_LT(behind(), 8) << "out again gently";
    run(300);
    EXPECT_NEAR(behind(), 14, 0.05f);
}

TEST_F(ChaseCameraWallTest, ATriggerInTheWayIsNotAWall) {
    wall->get<BoxVolume>().is_trigger = true;
    // SetUp's frame already pulled the camera in while the house was solid, so it needs time to
    // ease out again.
    run(300);
    EXPECT_NEAR(behind(), 14, 0.05f);
}

// What hides the bus without stopping anything: the camera behind the bus
// looks from (0, 5, -14) at (0, 1.5, 0); a crown of 3 m across at 8 m
// behind, 3.5 m up, is in that line.
struct SightCase {
    const char* what;
    Vec3 object;  // where the blockers' object stands...
    float yaw;    // ...and its heading
    Vec3 centre;  // a box of theirs, in the object's space
    float box_yaw;
    Vec3 size;
    float wall = 0;  // metres behind the bus of a solid house as well (0: none)
    float lo, hi;    // where the camera ends up, metres behind the bus
};

void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.what;
}

struct SightFixture : test::SceneTest {
    ChaseCamera* cam = nullptr;
    SceneObject* blockers = nullptr;

    void build(const SightCase& c) {
        add_vehicle_systems(world);
        load([&](Scene& s) {
            auto& bus = s.create("Bus");
            bus.add<VehicleController>();
            bus.add<BoxVolume>().size = {2.55f, 2.75f, 12};
            cam = &s.create("ChaseCamera").add<ChaseCamera>();
            blockers = &s.create("Crowns");
            blockers->transform().set_position(c.object);
            blockers->transform().set_euler_angles({0, c.yaw, 0});
            blockers->add<SightBlockers>().boxes.push_back({c.centre, c.box_yaw, c.size});
            if (c.wall > 0) {
                auto& house = s.create("House");
                house.transform().set_position({0, 4, -c.wall - 0.5f});
                house.add<BoxVolume>().size = {20, 8, 1};
            }
        });
        run(1);
    }
    float behind() const { return -cam->object().transform().position().z; }
};

const Vec3 kCrown{3, 3, 3};
const SightCase kCrownInTheWay{"InTheWay", {0, 0, 0}, 0, {0, 3.5f, -8}, 0, kCrown, 0, 5, 6.5f};

struct ChaseCameraSightTest : SightFixture, ::testing::WithParamInterface<SightCase> {
    void SetUp() override { build(GetParam()); }
};

TEST_P(ChaseCameraSightTest, ItComesInFrontOfWhatHidesTheBusAndOnlyThat) {
    const SightCase& c = GetParam();
    run(300);
    EXPECT_GT(behind(), c.lo);
    EXPECT_LT(behind(), c.hi);
}

INSTANTIATE_TEST_SUITE_P(
    Crowns, ChaseCameraSightTest,
    ::testing::Values(
        // In the way: in front of its near face at 6.5 m.
        kCrownInTheWay,
        SightCase{"Beside", {0, 0, 0}, 0, {3.5f, 3.5f, -8}, 0, kCrown, 0, 13.9f, 14.1f},
        SightCase{"Above", {0, 0, 0}, 0, {0, 7.5f, -8}, 0, kCrown, 0, 13.9f, 14.1f},
        // The boxes are the object's: they move and turn with it (a tram).
        SightCase{"CarriedIntoTheWay", {0, 0, -8}, 0, {0, 3.5f, 0}, 0, kCrown, 0, 5, 6.5f},
        SightCase{"TurnedIntoTheWay", {4, 0, -8}, 90, {0, 3.5f, -4}, 0, kCrown, 0, 5, 6.5f},
        SightCase{"TurnedOutOfTheWay", {0, 0, -8}, 90, {0, 3.5f, -4}, 0, kCrown, 0, 13.9f, 14.1f},
        // A long box beside the way, turned across it: its near face at 7.5 m.
        SightCase{"BoxTurnedAcross", {0, 0, 0}, 0, {3, 3.5f, -8}, 90, {1, 3, 8}, 0, 6, 7.5f},
        SightCase{"BoxAlong", {0, 0, 0}, 0, {3, 3.5f, -8}, 0, {1, 3, 8}, 0, 13.9f, 14.1f},
        // Turned the way the levels turn things (clockwise seen from above):
        // only its far end reaches the line, or only its near end.
        SightCase{"BoxFarEndIn", {0, 0, 0}, 0, {2.5f, 3.5f, -8}, 30, {0.6f, 3, 10}, 0, 10, 12.5f},
        SightCase{"BoxNearEndIn", {0, 0, 0}, 0, {2.5f, 3.5f, -8}, -30, {0.6f, 3, 10}, 0, 2.9f, 4},
        // With a house as well: the nearer of the two.
        SightCase{"CrownBeforeTheHouse", {0, 0, 0}, 0, {0, 3.5f, -8}, 0, kCrown, 11, 5, 6.5f},
        SightCase{"HouseBeforeTheCrown", {0, 0, 0}, 0, {0, 5, -11}, 0, kCrown, 5, 3, 4.6f}),
    [](const auto& info) { return std::string(info.param.what); });

struct ChaseCameraCrownTest : SightFixture {
    void SetUp() override { build(kCrownInTheWay); }
};

TEST_F(ChaseCameraCrownTest, OnceTheWayIsClearItEasesBackOut) {
    run(60);
    EXPECT_LT(behind(), 6.5f);
    blockers->set_active(false);
    run(1);
    EXPECT_LT(behind(), 8) << "out again gently";
    run(300);
    EXPECT_NEAR(behind(), 14, 0.05f);
}

}  // namespace
}  // namespace vm
