// The game heard through the sound card in window mode, on SDL's disk
// driver: the driving scene's sounds reach the device, and the menu's sound
// switch silences all of them for the rest of the run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "app/game_app.h"
#include "driving/game_manager.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/master_volume.h"
#include "engine/prefs/pref_store.h"
#include "menu/gui_manager.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"
#include "support/disk_audio.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

struct GameSoundTest : ::testing::Test {
    test::TempDir dir;
    std::filesystem::path mix = dir.path() / "mix.raw";
    float master_before = MasterVolume::get();

    void TearDown() override { MasterVolume::set(master_before); }

    static void wait_for_a_buffer(const AudioDevice& device) {
        const std::uint64_t before = device.frames_mixed();
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (device.frames_mixed() <
                   before + static_cast<std::uint64_t>(device.buffer_frames()) &&
               std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    // Window mode's GameApp, from the menu into level 1 with the engine
    // started and two seconds driven; the samples the device wrote.
    std::vector<float> play(bool sound_off) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        setenv("SDL_DISKAUDIOFILE", mix.c_str(), 1);
        {
            GameApp app({dir.path() / "data", false});
            EXPECT_TRUE(app.world().load_immediately(scene_name::kMainMenu));
            // The sound card opens with the second frame.
            app.frame(1.0 / 60);
            EXPECT_EQ(app.audio_device(), nullptr);
            app.frame(1.0 / 60);
            EXPECT_NE(app.audio_device(), nullptr);
            if (sound_off) GuiManager::instance->soundOff();
            app.prefs().set_int(pref_key::kLevelNumber, 1);
            app.prefs().set_int(pref_key::kCurrentPlayer, 0);
            EXPECT_TRUE(app.world().load_immediately(scene_name::kGamePlay));
            for (int i = 0; i < 20; ++i)
                app.frame(1.0 / 60);
            GameManager::instance->StartEngine();
            // The sound card mixes on its own thread, at its own pace: each
            // frame waits until it has mixed a buffer more, so that what it
            // hears does not depend on how loaded the machine is.
            for (int i = 0; i < 120; ++i) {
                app.frame(1.0 / 60);
                wait_for_a_buffer(*app.audio_device());
            }
        }
        std::ifstream in(mix, std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        std::vector<float> samples(raw.size() / sizeof(float));
        std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
        return samples;
    }
};

TEST_F(GameSoundTest, TheDrivingSceneIsHeardThroughTheSoundCard) {
    MasterVolume::set(1);
    const std::vector<float> heard = play(false);
    EXPECT_GT(test::count_nonzero(heard), 44100u) << "of " << heard.size() << " samples";
}

TEST_F(GameSoundTest, SoundSwitchedOffInTheMenuSilencesTheDrivingScene) {
    const std::vector<float> heard = play(true);
    EXPECT_GT(heard.size(), 44100u);
    EXPECT_EQ(test::count_nonzero(heard), 0u);
}

}  // namespace
}  // namespace vm::app
