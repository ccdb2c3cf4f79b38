// What the sound card would play, through SDL's disk driver: the scene's
// sound objects as the AudioSystem publishes them, mixed on SDL's thread.

#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/master_volume.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/disk_audio.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct AudioDeviceTest : test::SceneTest {
    std::shared_ptr<AudioSystem> audio = std::make_shared<AudioSystem>();
    test::DiskAudio disk;
    float master_before = MasterVolume::get();

    void SetUp() override { world.add_system(audio); }
    void TearDown() override {
        audio->set_output(nullptr);
        MasterVolume::set(master_before);
    }

    // From here on, each frame's voices reach the device.
    void connect() { audio->set_output(&disk.device().exchange()); }
};

// A looping tone on an object, authored active or not.
AudioSource& add_tone(Scene& s, bool active) {
    auto& o = s.create("Hum");
    auto& source = o.add<AudioSource>();
    source.clip = make_tone("hum", 220, 1.0f, 0.5f);
    source.loop = true;
    o.set_active(active);
    return source;
}

TEST_F(AudioDeviceTest, AnActiveSoundObjectIsHeardAndAnInactiveOneIsNot) {
    SceneObject* quiet = nullptr;
    load([&](Scene& s) {
        add_tone(s, true);
        auto& other = s.create("Bell");
        auto& bell = other.add<AudioSource>();
        bell.clip = make_tone("bell", 880, 1.0f, 0.5f);
        other.set_active(false);
        quiet = &other;
    });
    connect();
    run(2);
    const std::vector<float> heard = disk.record(0.5);
    ASSERT_GT(test::count_nonzero(heard), static_cast<std::size_t>(disk.rate()) / 2)
        << "a quarter of a second of sound, at least";
    EXPECT_NEAR(test::left_frequency(heard, disk.rate()), 220, 3)
        << "only the active hum plays, not the inactive bell";
    EXPECT_FALSE(quiet->active_self());
}

TEST_F(AudioDeviceTest, InactiveSoundObjectsAreSilent) {
    load([&](Scene& s) { add_tone(s, false); });
    connect();
    run(5);
    EXPECT_EQ(test::count_nonzero(disk.record(0.5)), 0u);
}

TEST_F(AudioDeviceTest, MasterVolumeZeroSilencesEverything) {
    MasterVolume::set(0);
    load([&](Scene& s) { add_tone(s, true); });
    connect();
    run(5);
    audio->play_one_shot(make_tone("click", 1500, 0.2f), 1);
    run(1);
    EXPECT_EQ(test::count_nonzero(disk.record(0.5)), 0u);
}

// A bus without physics: the test sets its speed.
struct EngineRig {
    RigidBody* body = nullptr;
    VehicleController* vehicle = nullptr;
};

EngineRig build_bus(Scene& s) {
    EngineRig rig;
    auto& bus = s.create("Bus");
    rig.body = &bus.add<RigidBody>();
    rig.vehicle = &bus.add<VehicleController>();
    auto& engine = bus.create_child("EngineSound");
    auto& source = engine.add<AudioSource>();
    // A pure tone stands in for the engine loop: its pitch can be counted.
    source.clip = make_tone("engine", 200, 1.0f, 0.5f);
    source.loop = true;
    rig.vehicle->engine_sound = engine.handle();
    rig.vehicle->idle_engine_volume = 0.056f;
    rig.vehicle->max_engine_volume = 0.019f;
    return rig;
}

struct EnginePitchTest : AudioDeviceTest, ::testing::WithParamInterface<float> {
    void SetUp() override {
        AudioDeviceTest::SetUp();
        world.add_system(std::make_shared<VehicleSystem>());
    }
};

double engine_frequency_at(EnginePitchTest& t, float speed) {
    EngineRig rig;
    t.load([&](Scene& s) { rig = build_bus(s); });
    rig.body->velocity = {0, 0, speed};
    t.run(60);  // the revs settle
    t.connect();
    t.run(1);
    return test::left_frequency(t.disk.record(0.5), t.disk.rate());
}

TEST_F(EnginePitchTest, TheEngineIsAtItsOwnPitchWhenIdling) {
    EXPECT_NEAR(engine_frequency_at(*this, 0), 200, 3);
}

TEST_P(EnginePitchTest, TheEngineSoundsHigherAtSpeedThanIdling) {
    const float speed = GetParam();
    EXPECT_GT(engine_frequency_at(*this, speed), 200 * 1.25) << speed << " m/s";
}

// One speed in each gear and one past the top.
INSTANTIATE_TEST_SUITE_P(Speeds, EnginePitchTest, ::testing::Values(2.0f, 6.0f, 10.0f, 18.0f));

TEST(AudioDeviceFallbackTest, WithoutASoundCardTheDummyDriverPlaysAndTheLogSaysSoOnce) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    // A driver that cannot start stands for a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
    for (int opening = 0; opening < 2; ++opening) {
        std::unique_ptr<AudioDevice> device = AudioDevice::open();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->driver(), "dummy");
        EXPECT_TRUE(device->silent());
    }
    int told = 0;
    for (const LogRecord& r : sink->records())
        told += r.level == LogLevel::Warning && r.text.find("no sound device") != std::string::npos;
    EXPECT_EQ(told, 1);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace vm
