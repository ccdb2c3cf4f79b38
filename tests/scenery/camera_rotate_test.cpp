/*
 * Places a camera beside a target and measures how CameraRotate swings it about the vertical
 * through that target. build loads a fresh scene and refills the pointers, so a test may call it
 * twice; swung and faces then compare the camera with a centre the test passes in.
 */
#include "scenery/camera_rotate.h"

#include <gtest/gtest.h>

#include "support/fields.h"
#include "support/log_checks.h"
#include "support/scene_test.h"

namespace vm::scenery {
namespace {

struct CameraRotateTest : test::SceneTest {
    SceneObject* target = nullptr;
    SceneObject* camera = nullptr;
    CameraRotate* orbit = nullptr;

    void build(float speed_mod) {
        load([&](Scene& s) {
            target = &s.create("Bus");
            target->transform().set_position({2, 0, 3});
            camera = &s.create("MenuCamera");
            camera->transform().set_position({2, 4, -7});
            orbit = &camera->add<CameraRotate>();
            orbit->target = target->handle();
            orbit->speedMod = speed_mod;
        });
    }
    // Degrees the camera has swung about the vertical through the centre.
    float swung(const Vec3& centre, const Vec3& from) {
        Vec3 a = from - centre, b = camera->transform().position() - centre;
        // The camera starts at -90 degrees as seen from the centre and turns towards -180, so a 20
        // degree swing reads -90 - (-110) = 20. Past 90 degrees atan2 would jump to +180 and the
        // difference would be wrong.
        float angle = std::atan2(a.z, a.x) - std::atan2(b.z, b.x);
        return glm::degrees(angle);
    }
    bool faces(const Vec3& p) {
        Vec3 to = glm::normalize(p - camera->transform().position());
        // A dot product above 0.9999 allows an error of about 0.8 degrees.
        return glm::dot(camera->transform().forward(), to) > 0.9999f;
    }
};

TEST_F(CameraRotateTest, TurnsTwentyDegreesASecondFacingTheCentre) {
    build(1);
    const Vec3 centre{2, 0, 3};
    const Vec3 from = camera->transform().position();
    EXPECT_TRUE(faces(centre));
    run(60);
    EXPECT_NEAR(swung(centre, from), 20, 0.01f);
    EXPECT_NEAR(camera->transform().position().y, 4, 1e-4f);
    EXPECT_TRUE(faces(centre));
    run(30);
    // Measured from the starting place, so 1.5 s gives 30 degrees in all.
    EXPECT_NEAR(swung(centre, from), 30, 0.01f);
}

TEST_F(CameraRotateTest, SpeedModScalesTheTurnAndZeroOnlyFaces) {
    build(0);
    const Vec3 from = camera->transform().position();
    run(60);
    EXPECT_NEAR(glm::length(camera->transform().position() - from), 0, 1e-5f);
    EXPECT_TRUE(faces({2, 0, 3}));

    // The rebuilt camera stands where the first one did, so the earlier value of from still
    // serves: 2.5 * 20 = 50 degrees.
    build(2.5f);
    run(60);
    EXPECT_NEAR(swung({2, 0, 3}, from), 50, 0.01f);
}

TEST_F(CameraRotateTest, CentreIsTakenOnceAtTheStart) {
    build(1);
    const Vec3 from = camera->transform().position();
    // The target moves after the start. The orbit must keep the centre it stored in point and not
    // follow.
    target->transform().set_position({50, 0, 50});
    run(60);
    EXPECT_EQ(test::field<Vec3>(*orbit, "point"), Vec3(2, 0, 3));
    EXPECT_NEAR(swung({2, 0, 3}, from), 20, 0.01f);
    EXPECT_TRUE(faces({2, 0, 3}));
}

TEST_F(CameraRotateTest, MissingTargetIsSwallowed) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    load([&](Scene& s) { camera = &s.create("MenuCamera"); });
    // Added with no target set. Neither the start nor the five frames may report anything.
    camera->add<CameraRotate>();
    world.settle();
    run(5);
    EXPECT_TRUE(test::reported(*sink).empty());
}

}  // namespace
}  // namespace vm::scenery
