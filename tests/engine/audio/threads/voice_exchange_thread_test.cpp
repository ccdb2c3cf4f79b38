// The hand-over between the game's thread and the audio thread, run hard
// enough for ThreadSanitizer to see every access (the tsan label).

#include "engine/audio/voice_exchange.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "support/disk_audio.h"
#include "support/scene_test.h"

namespace vm {
namespace {

// List n holds n % 5 + 1 voices, each with position n: a reader can tell
// a whole list from one torn between two publishes.
std::vector<Voice> list_number(std::uint64_t n, const AudioClipRef& clip) {
    std::vector<Voice> voices;
    for (std::uint64_t i = 0; i <= n % 5; ++i)
        voices.push_back({n * 8 + i, clip, static_cast<double>(n), 1, 1, true});
    return voices;
}

TEST(VoiceExchangeThreadTest, TheReaderOnlyEverSeesWholeListsAndNewerOnes) {
    VoiceExchange exchange;
    const AudioClipRef clip = make_tone("hum", 220, 0.1f);
    std::atomic<bool> stop{false};
    std::atomic<int> taken{0};
    std::thread reader([&] {
        double last = -1;
        while (!stop.load(std::memory_order_relaxed)) {
            const std::vector<Voice>* list = exchange.take_newer();
            if (!list) continue;
            ASSERT_FALSE(list->empty());
            const double n = (*list)[0].position;
            ASSERT_GT(n, last) << "an older list came after a newer one";
            ASSERT_EQ(list->size(), static_cast<std::size_t>(n) % 5 + 1);
            for (const Voice& v : *list)
                ASSERT_EQ(v.position, n) << "a list torn between two publishes";
            last = n;
            taken.fetch_add(1, std::memory_order_relaxed);
        }
    });
    // Until the reader has taken a good many, however the threads are
    // scheduled (at most a few seconds).
    for (std::uint64_t n = 0; taken.load(std::memory_order_relaxed) < 500 && n < 20'000'000; ++n)
        exchange.publish(list_number(n, clip));
    stop = true;
    reader.join();
    EXPECT_GE(taken.load(), 500);
}

TEST(VoiceExchangeThreadTest, ClipsThatOnlyTheMixerStillHoldsAreFreedOnTheGamesThread) {
    VoiceExchange exchange;
    Mixer mixer(exchange, AudioClip::kSampleRate);
    std::atomic<bool> stop{false};
    std::atomic<bool> bad_sample{false};
    std::atomic<int> mixed{0};
    std::thread audio([&] {
        std::vector<float> buffer(2 * 256);
        while (!stop.load(std::memory_order_relaxed)) {
            mixer.mix(buffer.data(), 256);
            mixed.fetch_add(1, std::memory_order_relaxed);
            for (float s : buffer)
                if (!std::isfinite(s) || std::abs(s) > 1) bad_sample = true;
        }
    });
    // Every frame brings new clips and drops the old ones: the game's
    // references go at once, the mixer's come back through the ring.
    std::weak_ptr<const AudioClip> first;
    for (std::uint64_t n = 0; n < 3000 || (mixed.load() < 300 && n < 3'000'000); ++n) {
        auto clip = make_tone("t" + std::to_string(n % 7), 200.0f + n % 300, 0.05f, 0.3f);
        if (n == 0) first = clip;
        std::vector<Voice> voices{{n + 1, clip, 0, 0.5f, 1.0f + (n % 3) * 0.5f, n % 2 == 0}};
        exchange.publish(voices);
    }
    exchange.publish({});
    stop = true;
    audio.join();
    // The mixer has nothing left; whatever it handed back goes now.
    std::vector<float> buffer(2 * 256);
    mixer.mix(buffer.data(), 256);
    mixer.mix(buffer.data(), 256);
    exchange.release_retired();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(bad_sample.load());
}

struct SoundCardThreadTest : test::SceneTest {};

TEST_F(SoundCardThreadTest, AFrameLoopPublishesWhileTheSoundCardMixes) {
    auto audio = std::make_shared<AudioSystem>();
    world.add_system(audio);
    SceneObject* sound = nullptr;
    load([&](Scene& s) {
        sound = &s.create("Hum");
        sound->add<AudioSource>().clip = make_tone("hum", 330, 0.2f, 0.4f);
    });
    test::DiskAudio disk;
    audio->set_output(&disk.device().exchange());
    for (int frame = 0; frame < 600; ++frame) {
        // Restarted every few frames, pitched up and down.
        if (frame % 7 == 0) sound->set_active(false);
        if (frame % 7 == 1) sound->set_active(true);
        sound->get<AudioSource>().pitch = 1 + (frame % 10) * 0.1f;
        world.step(1.0 / 60.0);
    }
    const std::vector<float> heard = disk.record(0.2);
    audio->set_output(nullptr);
    EXPECT_GT(test::count_nonzero(heard), 0u);
}

}  // namespace
}  // namespace vm
