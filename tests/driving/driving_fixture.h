#pragma once
// The real driving scene in a test world: an in-memory store, the headless
// platform, the recording ad network and analytics, the vehicle package with
// its physics. With an ad manager, a boot scene starts it first and
// every banner and the interstitial have loaded by the time the level wakes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/gameplay_scene.h"
#include "driving/camera_change.h"
#include "driving/controls.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"
#include "menu/gui_manager.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"
#include "sdk/ads/fake_ad_network.h"
#include "sdk/ads/fake_video_ads.h"
#include "sdk/analytics/recording_analytics.h"
#include "services/ads_manager.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"

namespace vm::test {

// Banner numbers in the recording network, in the order the manager requests them.
enum DrivingBanner { kSmallTL = 0, kLargeBL, kLargeBR, kSmallBL, kSmallTR };

inline std::string banner_call(DrivingBanner banner, const char* operation) {
    return "banner#" + std::to_string(static_cast<int>(banner)) + " " + operation;
}

struct DrivingTest : SceneTest {
    MemoryPrefStore store;
    HeadlessPlatform platform;
    FakeAdNetwork network;
    FakeVideoAds video;
    RecordingAnalytics analytics;
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
    ScopedLogSink log_scope{log};

    void SetUp() override {
        world.set_services({&store, &platform});
        world.services().provide<AdNetwork>(&network);
        world.services().provide<VideoAds>(&video);
        world.services().provide<AnalyticsSdk>(&analytics);
        world.add_system(std::make_shared<AudioSystem>());
        add_vehicle_systems(world);
        world.scenes().register_scene(scene_name::kGamePlay,
                                      [](Scene& s) { content::build_gameplay_scene(s); });
        // Where the home button leads; the menu itself is not under test here.
        world.scenes().register_scene(scene_name::kMainMenu, [](Scene& s) { s.create("Menu"); });
        world.scenes().register_scene("Boot",
                                      [](Scene& s) { s.create("AdsManager").add<Ads_Manager>(); });
        // Class-wide values live for the process: each test starts them as a
        // fresh process would, with the menu visited.
        GuiManager::totalLevel = 50;
        PlayerCollision::startcollide = true;
        Controls::btnsbool = Controls::tiltbool = Controls::steeringbool = false;
        VehicleController::select_input_scheme(InputScheme::Default);
    }

    // Enters level `level` with bus `bus`, as the menu leaves the store.
    void enter(std::int32_t level, std::int32_t bus, bool with_ads = true) {
        store.set_int(pref_key::kLevelNumber, level);
        store.set_int(pref_key::kCurrentPlayer, bus);
        if (with_ads && !Ads_Manager::Instance.exists()) {
            ASSERT_TRUE(world.load_immediately("Boot"));
            for (std::size_t b = 0; b < network.banner_count(); ++b)
                network.banner(b).fire_loaded();
        }
        // Shown once per load, like the real network: ready again for each level.
        if (network.interstitial_count() > 0) network.interstitial(0).set_loaded(true);
        network.clear_calls();
        analytics.clear();
        ASSERT_TRUE(world.load_immediately(scene_name::kGamePlay));
    }
    // Game time in seconds, in headless frames.
    void wait(double seconds) { run(static_cast<int>(seconds * 60 + 0.5)); }
    // Past the start sequence's first step (0.1 s) with the engine started
    // and the seat belt on.
    void start_driving() {
        wait(0.15);
        game().StartEngine();
        game().StartBus();
        world.settle();
    }

    LevelManager& levels() { return *LevelManager::instance; }
    GameManager& game() { return *GameManager::instance; }
    PlayerCollision& collision() { return *PlayerCollision::instance; }
    CameraChange& cameras() { return *CameraChange::instance; }
    Controls& controls() { return *Controls::instance; }
    SceneObject& bus() { return *levels().player; }
    RigidBody& body() { return bus().get<RigidBody>(); }
    VehicleController& vehicle() { return bus().get<VehicleController>(); }

    // A trigger volume tagged `tag` where the bus stands, touched at once.
    // For the animation tags it sits under an object with a disabled animator.
    Volume& touch(const std::string& tag);
    void touch(Volume& volume) {
        world.find_system<ContactTracker>()->begin(
            world, collision().Bus_Body_Trigger->get<BoxVolume>(), volume);
        world.settle();
    }

    static std::string text_of(const ObjRef& holder) { return holder->get<Text>().text; }
    static bool shown(const ObjRef& o) { return o->active_self(); }
    bool logged(LogLevel level, const std::string& text) const {
        return log->contains(level, text);
    }
    bool any_errors() const {
        auto records = log->records();
        return std::any_of(records.begin(), records.end(),
                           [](const LogRecord& r) { return r.level == LogLevel::Error; });
    }
    bool ad_called(const std::string& call) const {
        const auto& calls = network.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

}  // namespace vm::test
