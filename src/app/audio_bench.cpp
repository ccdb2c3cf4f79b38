#include "app/audio_bench.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/bench_support.h"
#include "app/driving_bench.h"
#include "app/game_app.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/voice_exchange.h"
#include "engine/core/scene_object.h"

namespace vm::app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRainyNight = 2;
constexpr int kBuffers = 3000;
constexpr int kBufferFrames = AudioClip::kSampleRate / 100;  // 10 ms

// Every sound of the level's scene that can play on this level, playing.
std::vector<Voice> every_sound_of_a_rainy_night(GameApp& app) {
    start_level(app, kRainyNight);
    // Each sound object on: those under objects the night keeps off (the
    // daytime ambience, the other buses) stay silent, as they would.
    std::vector<AudioSource*> sources;
    app.world().for_each_object([&](SceneObject& o) {
        if (auto* s = o.try_get<AudioSource>()) sources.push_back(s);
    });
    for (AudioSource* s : sources)
        s->object().set_active(true);
    app.frame(kFrame);
    for (AudioSource* s : sources)
        if (s->active_and_enabled() && !s->is_playing()) s->play();
    app.frame(kFrame);
    auto* audio = app.world().find_system<AudioSystem>();
    if (!audio) throw std::runtime_error("the game has no audio system");
    std::vector<Voice> voices = audio->voices();
    // Looped here, so that none runs out while the buffers are timed.
    for (Voice& v : voices)
        v.loop = true;
    return voices;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

void run_audio_bench(std::ostream& out, const std::string& scratch_dir) {
    ScratchDir dir(scratch_dir);
    std::vector<Voice> voices;
    {
        GameApp app({dir.path(), true});
        voices = every_sound_of_a_rainy_night(app);
    }
    VoiceExchange exchange;
    Mixer mixer(exchange, AudioClip::kSampleRate);
    std::vector<float> buffer(static_cast<std::size_t>(kBufferFrames) * Mixer::kChannels);
    std::vector<double> times;
    times.reserve(kBuffers);
    for (int i = 0; i < kBuffers; ++i) {
        // The game publishes about once a buffer.
        exchange.publish(voices);
        const auto start = BenchClock::now();
        mixer.mix(buffer.data(), kBufferFrames);
        times.push_back(us_since(start, 1));
    }
    print(out, "audio_mix_voices", mixer.voice_count(), "voices");
    print(out, "audio_mix_us", median(times), "us");
}

}  // namespace vm::app
