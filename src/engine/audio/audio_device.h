#pragma once
// The sound card, through SDL: the default output device, mixing the voices
// that the AudioSystem publishes on SDL's audio thread (see Mixer and
// VoiceExchange). Without a sound card it opens SDL's dummy driver instead,
// which runs the mixer in real time and discards what it makes: the game
// behaves the same, and the log says once that nothing will be heard.
//
// SDL_AUDIODRIVER chooses the driver as usual; tests use "disk" to get the
// exact mixed samples in a file.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/audio/voice_exchange.h"

namespace vm {

class AudioDevice {
public:
    // Stereo float at 44100 Hz if the device takes it (SDL converts
    // otherwise); 512 frames a buffer, about 12 ms.
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 512;

    // Opens and starts the device. Returns nullptr, after an error in the
    // log, only when SDL's audio cannot start even with the dummy driver.
    static std::unique_ptr<AudioDevice> open();
    // Stops the mixing, closes the device and SDL's audio.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Publish the game's voices here (AudioSystem::set_output).
    VoiceExchange& exchange() { return exchange_; }
    // The SDL driver in use ("pulseaudio", "alsa", "disk", "dummy"...).
    const std::string& driver() const { return driver_; }
    int rate() const { return mixer_->device_rate(); }
    int buffer_frames() const { return buffer_frames_; }
    // True on the dummy driver that stands in for a missing sound card.
    bool silent() const { return silent_; }

    // Holds the mixing (the device plays silence) or lets it run.
    void set_paused(bool paused);

    // Frames the mixer has filled since the device opened. The audio thread
    // runs at its own pace: a test that wants the device to have heard a
    // game frame waits for this to move on.
    std::uint64_t frames_mixed() const { return frames_mixed_.load(std::memory_order_acquire); }

private:
    AudioDevice() = default;
    static void callback(void* self, unsigned char* stream, int bytes);

    VoiceExchange exchange_;
    std::unique_ptr<Mixer> mixer_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
    std::string driver_;
    int buffer_frames_ = 0;
    bool silent_ = false;
    std::atomic<std::uint64_t> frames_mixed_{0};
};

}  // namespace vm
