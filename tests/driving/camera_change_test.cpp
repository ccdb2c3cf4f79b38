/*
 * Presses the camera button in the real driving scene and checks the cycle: chase camera, two
 * fixed cameras of the current bus, then back. The helpers read the state from three sides, namely
 * the active camera objects, the chase camera's own flags and the stored position in the cycle.
 * Further tests cover a bus index out of range, a reload halfway and a camera missing from the
 * list.
 */
#include "driving/camera_change.h"

#include <gtest/gtest.h>

#include <vector>

#include "driving/driving_fixture.h"
#include "engine/vehicle/chase_camera.h"
#include "support/fields.h"

namespace vm {
namespace {

struct CameraChangeTest : test::DrivingTest {
    std::vector<int> shown_cameras() {
        std::vector<int> out;
        const ObjArray& cams = cameras().Camera;
        for (int k = 0; k < cams.size(); ++k)
            if (cams[k]->active_self()) out.push_back(k);
        return out;
    }
    bool chase_view() { return cameras().VehicleMainCamera->child(0).active_self(); }
    bool orbit() {
        return cameras().VehicleMainCamera->get<ChaseCamera>().use_orbit_in_third_person;
    }
    // The cycle's position, read by field name, so renaming `i` breaks this helper at the lookup.
    std::int32_t position() { return test::field<std::int32_t>(cameras(), "i"); }
};

TEST_F(CameraChangeTest, EachBusCyclesItsTwoFixedCamerasAndReturnsToTheChaseCamera) {
    // The first and the last bus, the two ends of the index arithmetic below.
    for (std::int32_t b : {0, 3}) {
        SCOPED_TRACE("bus " + std::to_string(b));
        enter(4, b);
        ASSERT_EQ(cameras().Camera.size(), 12);
        ASSERT_EQ(cameras().BusBody.size(), 4);
        EXPECT_TRUE(shown_cameras().empty());
        EXPECT_TRUE(chase_view());
        EXPECT_TRUE(orbit());
        // What the return step undoes, made visible beforehand.
        cameras().Camera[8 + b]->set_active(true);
        cameras().BusBody[b]->set_active(false);
        bus().child(0).set_active(true);

        cameras().ChangeCamera();
        EXPECT_EQ(position(), 1);
        EXPECT_FALSE(chase_view());
        EXPECT_FALSE(orbit());
        // The fixed cameras of bus b are at 2b and 2b + 1; for bus 3 that is 6 and 7. Camera 8 +
        // b, here 11, is listed only because the test switched it on, and it stays on until the
        // return step.
        EXPECT_EQ(shown_cameras(), (std::vector<int>{2 * b, 8 + b}));

        cameras().ChangeCamera();
        EXPECT_EQ(position(), 2);
        EXPECT_EQ(shown_cameras(), (std::vector<int>{2 * b + 1, 8 + b}));

        cameras().ChangeCamera();
        EXPECT_EQ(position(), 0);
        EXPECT_TRUE(chase_view());
        EXPECT_TRUE(orbit());
        EXPECT_TRUE(shown_cameras().empty());
        EXPECT_TRUE(cameras().BusBody[b]->active_self());
        EXPECT_FALSE(bus().child(0).active_self());
    }
}

TEST_F(CameraChangeTest, ABusIndexOutsideTheFourDoesNothing) {
    // Valid indices are 0 to 3, so 4 is the first one past the end. The level is entered with bus
    // 0 and the store changed afterwards, which shows that the press reads the index anew.
    for (std::int32_t b : {5, -1, 4}) {
        enter(4, 0);
        store.set_int(pref_key::kCurrentPlayer, b);
        cameras().ChangeCamera();
        EXPECT_EQ(position(), 0);
        EXPECT_TRUE(chase_view());
        EXPECT_TRUE(shown_cameras().empty());
    }
}

TEST_F(CameraChangeTest, ARestartInTheMiddleOfTheCycleStartsAtTheChaseCamera) {
    enter(4, 1);
    cameras().ChangeCamera();
    ASSERT_EQ(position(), 1);
    // Reloads without enter(), so the store keeps bus 1 and only the scene starts over.
    ASSERT_TRUE(world.load_immediately(scene_name::kGameplayReload));
    EXPECT_EQ(position(), 0);
    EXPECT_TRUE(chase_view());
    EXPECT_TRUE(shown_cameras().empty());
}

TEST_F(CameraChangeTest, AMissingCameraEndsThePressAtThatStepAndIsReported) {
    enter(4, 2);
    // Leaves indices 0 to 3, while the first press for bus 2 needs camera 2 * 2 = 4.
    cameras().Camera.items().resize(4);
    EXPECT_FALSE(world.dispatch(cameras(), "ChangeCamera", [&] { cameras().ChangeCamera(); }));
    EXPECT_TRUE(logged(LogLevel::Error, "ChangeCamera failed"));
    EXPECT_FALSE(chase_view()) << "the steps before stay done";
    EXPECT_FALSE(orbit());
    // The position moves on only after the camera is shown, so a failed press doesn't advance it.
    EXPECT_EQ(position(), 0);
}

}  // namespace
}  // namespace vm
