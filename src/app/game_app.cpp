#include "app/game_app.h"

#include "content/city/city_sounds.h"
#include "content/level_table.h"
#include "content/scenes.h"
#include "content/share_sheet.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/headless_platform.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle_system.h"
#include "progress/scene_names.h"
#include "sdk/ads/simulated_ad_network.h"
#include "sdk/ads/simulated_video_ads.h"
#include "sdk/analytics/sqlite_analytics.h"

namespace vm::app {

GameApp::GameApp(const GameConfig& config)
    : data_dir_(config.data_dir), headless_(config.headless) {
    prefs_ = std::make_unique<SqlitePrefStore>(data_dir_);
    if (headless_) {
        auto headless = std::make_unique<HeadlessPlatform>();
        headless_platform_ = headless.get();
        platform_ = std::move(headless);
    } else {
        platform_ = std::make_unique<DesktopPlatform>();
    }
    SimulatedAdNetworkOptions ad_options;
    ad_options.clock = headless_ ? AdClockMode::GameTime : AdClockMode::RealTime;
    ad_options.network_reachable = SimulatedAdNetwork::reachability_of(*platform_);
    ad_network_ = std::make_unique<SimulatedAdNetwork>(ad_options);
    video_ads_ = std::make_unique<SimulatedVideoAds>();
    analytics_ = std::make_unique<SqliteAnalytics>(data_dir_.string());
    android_ = std::make_unique<DesktopAndroidBridge>();

    world_ = std::make_unique<World>(WorldServices{prefs_.get(), platform_.get()});
    if (!prefs_->persistent()) {
        save_warning_.reason = prefs_->not_kept_reason();
        world_->services().provide<SaveWarning>(&save_warning_);
    }
    world_->services().provide<AdNetwork>(ad_network_.get());
    world_->services().provide<VideoAds>(video_ads_.get());
    world_->services().provide<AnalyticsSdk>(analytics_.get());
    world_->services().provide<AndroidBridge>(android_.get());
    // Headless too: sound objects keep their playing state without a device.
    auto audio = std::make_shared<AudioSystem>();
    world_->add_system(audio);
    wants_sound_device_ = !headless_ && config.sound_device;
    world_->ui().set_click_listener([audio = audio.get()](const SceneObject&) {
        audio->play_one_shot(clips::button_click(), 0.8f);
    });
    // Headless too: animations run on game time, so runs stay deterministic.
    world_->add_system(std::make_shared<AnimatorSystem>());
    world_->add_system(step_timer_.start());
    add_vehicle_systems(*world_);
    world_->add_system(step_timer_.stop());
    content::register_scenes(*world_);
    android_->set_share_hook(
        [this](const SharedText& shared) { content::ShareSheet::open(*world_, shared); });
}

GameApp::~GameApp() {
    // The scenes end before the services they use, and the audio system
    // before the device it publishes to.
    world_.reset();
    audio_device_.reset();
    if (clips_made_.valid()) clips_made_.wait();
    if (levels_checked_.valid()) levels_checked_.wait();
}

PrefStore& GameApp::prefs() {
    return *prefs_;
}

bool GameApp::boot() {
    return world_->load_immediately(scene_name::kSplash);
}

void GameApp::report_level_check() {
    if (!levels_checked_.valid() ||
        levels_checked_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    levels_checked_.get();
    const content::ShippedLevels& levels = content::shipped_levels();
    if (!levels.table) Log::error("Levels", levels.error + " (the levels cannot be played)");
}

void GameApp::start_after_first_frame() {
    // The sounds every level and the menu play are made in code, beside the
    // splash; a scene that needs a clip before they are all done waits for
    // that clip alone. A level's own sounds are made when it is first built
    // (a level that never comes holds none).
    clips_made_ = std::async(std::launch::async, [] {
        const content::ShippedLevels& levels = content::shipped_levels();
        if (levels.table)
            clips::preload(content::clips_no_level_calls_for(*levels.table));
        else
            clips::preload();
    });
    // The shipped level file is checked beside the splash too, and a fault
    // is said in the log when it is known (the driving scene shows it).
    levels_checked_ = std::async(std::launch::async, [] { content::shipped_levels(); });
    // Opening the sound card can take a tenth of a second (a missing card
    // is probed before the silent driver is chosen).
    if (wants_sound_device_) {
        audio_device_ = AudioDevice::open();
        if (audio_device_)
            world_->find_system<AudioSystem>()->set_output(&audio_device_->exchange());
    }
}

void GameApp::frame(double seconds) {
    if (first_frame_done_ && !clips_made_.valid()) start_after_first_frame();
    report_level_check();
    if (headless_) ad_network_->advance_to(world_->clock().unscaled_time() + seconds);
    ad_network_->dispatch_events();
    world_->step(seconds);
    // A new scene was built and the last one torn down: what they freed
    // goes back to the system now rather than at the next look.
    const Scene* scene = &world_->scene();
    memory_trim_.frame(scene != last_scene_);
    last_scene_ = scene;
    first_frame_done_ = true;
}

}  // namespace vm::app
