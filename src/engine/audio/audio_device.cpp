#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <atomic>

#include "engine/core/log.h"

namespace vm {

namespace {

// Opens the default output on the driver SDL picks; 0, with the reason in
// `why`, when there is none.
SDL_AudioDeviceID open_output(void* user, SDL_AudioCallback callback, SDL_AudioSpec& obtained,
                              std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = AudioDevice::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = AudioDevice::kBufferFrames;
    want.callback = callback;
    want.userdata = user;
    // Any rate and buffer size the device prefers: the mixer follows its
    // rate. The format and channels stay ours; SDL converts if it must.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return id;
}

// One line in the log for a missing sound card, not one per opening.
std::atomic<bool> g_fallback_told{false};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open() {
    std::unique_ptr<AudioDevice> d(new AudioDevice);
    SDL_AudioSpec got{};
    std::string why;
    SDL_AudioDeviceID id = open_output(d.get(), &AudioDevice::callback, got, why);
    if (id == 0) {
        if (!g_fallback_told.exchange(true))
            Log::warning("Audio", "no sound device (" + why +
                                      "): the game plays on through SDL's dummy audio driver, "
                                      "and nothing will be heard");
        // An override, since SDL_AUDIODRIVER in the environment would
        // otherwise win; reset at once so that a later opening tries the
        // real device again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        id = open_output(d.get(), &AudioDevice::callback, got, why);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (id == 0) {
            Log::error("Audio", "cannot start SDL's audio even with the dummy driver (" + why +
                                    "): the game runs without sound");
            return nullptr;
        }
        d->silent_ = true;
    }
    d->device_ = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    d->driver_ = driver ? driver : "unknown";
    d->buffer_frames_ = got.samples;
    // The device opens paused: the mixer exists before the first callback.
    d->mixer_ = std::make_unique<Mixer>(d->exchange_, got.freq);
    Log::info("Audio", "sound through SDL's " + d->driver_ + " driver, " +
                           std::to_string(got.freq) + " Hz, " + std::to_string(got.samples) +
                           " frames a buffer");
    SDL_PauseAudioDevice(id, 0);
    return d;
}

AudioDevice::~AudioDevice() {
    // Closing waits for a callback under way to return.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::set_paused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    device->mixer_->mix(reinterpret_cast<float*>(stream), frames);
    device->frames_mixed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_release);
}

}  // namespace vm
