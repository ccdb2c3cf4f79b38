#pragma once
// The whole game put together: the world and its scenes, the preference
// store, the platform, the SDKs. The window runner, the headless runner and
// the scenario runner all drive one GameApp, frame by frame.

#include <filesystem>
#include <future>
#include <memory>

#include "app/fixed_step_timer.h"
#include "engine/core/world.h"
#include "engine/platform/memory_trim.h"
#include "progress/save_warning.h"

namespace vm {
class AudioDevice;
class HeadlessPlatform;
class Platform;
class SqlitePrefStore;
class SimulatedAdNetwork;
class SimulatedVideoAds;
class SqliteAnalytics;
class DesktopAndroidBridge;
}  // namespace vm

namespace vm::app {

struct GameConfig {
    std::filesystem::path data_dir;
    // Headless: no window or sound device; the platform records outside pages
    // instead of opening them, and the ad network runs on game time.
    bool headless = true;
    // Window mode only: play the game's sound through the sound card.
    bool sound_device = true;
};

class GameApp {
public:
    explicit GameApp(const GameConfig& config);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    World& world() { return *world_; }
    PrefStore& prefs();
    Platform& platform() { return *platform_; }
    // The headless platform, or nullptr in window mode.
    HeadlessPlatform* headless_platform() { return headless_platform_; }
    SimulatedAdNetwork& ad_network() { return *ad_network_; }
    SqliteAnalytics& analytics() { return *analytics_; }
    DesktopAndroidBridge& android() { return *android_; }
    // The sound card in window mode (nullptr headless, before the second
    // frame, or when SDL's audio cannot start at all).
    AudioDevice* audio_device() { return audio_device_.get(); }
    const std::filesystem::path& data_dir() const { return data_dir_; }

    // Starts the game at the splash scene.
    bool boot();
    // One frame of `seconds`: ad events of the frame, then the world's frame.
    // The first frame is the splash's, which a player waits for: what it
    // does not need (the sound card, the clips, the level file's check)
    // starts with the second.
    void frame(double seconds);

    // The time each frame spent in physics (the developer overlay).
    const FixedStepTimer& step_timer() const { return step_timer_; }

private:
    std::filesystem::path data_dir_;
    bool headless_;
    std::unique_ptr<SqlitePrefStore> prefs_;
    // Provided to the world only when the store fell back to memory.
    SaveWarning save_warning_;
    std::unique_ptr<Platform> platform_;
    HeadlessPlatform* headless_platform_ = nullptr;
    std::unique_ptr<SimulatedAdNetwork> ad_network_;
    std::unique_ptr<SimulatedVideoAds> video_ads_;
    std::unique_ptr<SqliteAnalytics> analytics_;
    std::unique_ptr<DesktopAndroidBridge> android_;
    FixedStepTimer step_timer_;
    // The clips being synthesised while the splash shows.
    std::future<void> clips_made_;
    // The level file being read and checked, likewise; said once it is done.
    std::future<void> levels_checked_;
    void report_level_check();
    void start_after_first_frame();
    bool first_frame_done_ = false;
    MemoryTrim memory_trim_;
    const Scene* last_scene_ = nullptr;  // the scene of the last frame
    bool wants_sound_device_ = false;
    // Outlives the world, whose audio system publishes to it.
    std::unique_ptr<AudioDevice> audio_device_;
    // Last: the scenes' behaviours hold ads and use the SDKs until they end.
    std::unique_ptr<World> world_;
};

}  // namespace vm::app
