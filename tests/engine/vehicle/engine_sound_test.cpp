/*
 * Checks the engine sound at two levels. First come the plain functions that turn speed and
 * throttle into revs from 0 to 1, ease those revs over time and map them to a pitch. Then a small
 * scene lets the vehicle system write pitch and volume to the AudioSource that the vehicle refers
 * to by handle.
 */
#include "engine/vehicle/engine_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/scene_test.h"

namespace vm {
namespace {

// Speed at which the top gear reaches full revs.
constexpr float kRevSpeed = 20;  // m/s

TEST(EngineSoundTest, RevsClimbThroughEachGearAndDropAtEachShift) {
    const EngineSoundTuning t;
    struct Case {
        float speed, throttle, revs;
    };
    // Each gear climbs in a line to 1 at its shift speed, and the shift speed itself already
    // belongs to the next gear, which starts at shift_drop. The sign of the speed is ignored, revs
    // stop at 1, and a NaN speed gives 0.
    const Case cases[] = {
        {0, 0, 0},
        {0, 1, t.load_revs},
        {t.shift_speeds[0] / 2, 0, 0.5f},
        {t.shift_speeds[0] - 0.01f, 0, 1.0f},
        {t.shift_speeds[0], 0, t.shift_drop},  // second gear
        {t.shift_speeds[2], 0, t.shift_drop},  // top gear
        {kRevSpeed, 0, 1},
        {-kRevSpeed, 0, 1},  // reversing hard, the same
        {kRevSpeed * 2, 1, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(target_revs(t, c.speed, c.throttle, kRevSpeed), c.revs, 0.01f)
            << c.speed << " m/s, throttle " << c.throttle;
}

TEST(EngineSoundTest, RevsEaseTowardsTheirTargetAndPitchFollowsThem) {
    const EngineSoundTuning t;
    EXPECT_EQ(ease_revs(t, 0.2f, 0.8f, 0), 0.2f);
    // After one time constant about 63% of the gap is closed: 0.2 + 0.6 * 0.632 = 0.579.
    EXPECT_NEAR(ease_revs(t, 0.2f, 0.8f, t.revs_seconds), 0.2f + 0.6f * (1 - std::exp(-1.0f)),
                1e-5f);
    // The gap left after two seconds is 0.6 * exp(-2 / revs_seconds), which stays under the
    // tolerance only while revs_seconds is below about 0.23.
    EXPECT_NEAR(ease_revs(t, 0.2f, 0.8f, 2), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(pitch_at_revs(t, 0), t.idle_pitch);
    EXPECT_FLOAT_EQ(pitch_at_revs(t, 1), t.max_pitch);
    EXPECT_FLOAT_EQ(pitch_at_revs(t, 3), t.max_pitch);
}

struct EngineSoundSceneTest : test::SceneTest {
    RigidBody* body = nullptr;
    VehicleController* vehicle = nullptr;
    AudioSource* engine = nullptr;

    void SetUp() override {
        world.add_system(std::make_shared<AudioSystem>());
        world.add_system(std::make_shared<VehicleSystem>());
        load([&](Scene& s) {
            auto& bus = s.create("Bus");
            body = &bus.add<RigidBody>();
            vehicle = &bus.add<VehicleController>();
            auto& sound = bus.create_child("EngineSound");
            engine = &sound.add<AudioSource>();
            engine->clip = make_tone("engine", 100, 1.0f);
            engine->loop = true;
            // The source sits on a child object, so this handle is the vehicle's link to it.
            vehicle->engine_sound = sound.handle();
        });
    }
};

TEST_F(EngineSoundSceneTest, TheEngineSoundTakesThePitchOfItsRevsAndTheGamesVolumes) {
    // Idle is the louder of the two, so the volume falls as the bus speeds up.
    vehicle->idle_engine_volume = 0.056f;
    vehicle->max_engine_volume = 0.019f;
    run(30);
    const EngineSoundTuning& t = vehicle->engine_sound_tuning;
    EXPECT_FLOAT_EQ(engine->pitch, t.idle_pitch);
    EXPECT_FLOAT_EQ(engine->volume, 0.056f * t.gain);

    // The velocity is set directly, without pedals. Revs ease, so the pitch only has to pass the
    // middle of its range, while the volume must match the blend at 10 m/s.
    body->velocity = {0, 0, 10};
    run(60);
    EXPECT_GT(engine->pitch, t.idle_pitch + 0.5f * (t.max_pitch - t.idle_pitch));
    EXPECT_FLOAT_EQ(engine->volume, vehicle->engine_volume_at(10) * t.gain);

    vehicle->idle_engine_volume = vehicle->max_engine_volume = 0;
    run(1);
    EXPECT_EQ(engine->volume, 0) << "silent until the engine is started";
}

}  // namespace
}  // namespace vm
