#pragma once
// Mixes the published voices into the device's buffers, on the audio thread.
//
// The game's list says what plays; the mixer keeps its own cursor per
// play_id, to the sample, and moves it by the voice's pitch at the device's
// rate (frame times do not line up with buffers, so the game's positions
// are only used where a voice joins). Gain and pitch changes glide over one
// buffer, voices that leave the list fade out over 5 ms, and voices joining
// mid-clip fade in, so that nothing clicks. A one-shot that leaves the list
// with less than a moment left (the game saw it end first) plays out.
//
// mix() never allocates, locks or frees: see VoiceExchange.

#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace vm {

class VoiceExchange;
struct Voice;

class Mixer {
public:
    static constexpr int kChannels = 2;    // interleaved stereo
    static constexpr int kMaxVoices = 48;  // beyond this, later voices are not heard
    static constexpr double kFadeSeconds = 0.005;

    Mixer(VoiceExchange& exchange, int device_rate);

    // Fills `frames` frames of interleaved stereo (2 x frames floats).
    void mix(float* out, int frames);

    int device_rate() const { return device_rate_; }
    // Voices being mixed right now (fading ones included).
    int voice_count() const { return count_; }

private:
    struct Playing {
        std::uint64_t play_id = 0;
        AudioClipRef clip;
        double cursor = 0;  // in clip samples
        float gain = 0;     // now, and where the game wants it
        float target_gain = 0;
        float pitch = 1;
        float target_pitch = 1;
        float fade = 1;       // fade envelope, 0 to 1
        float fade_step = 0;  // per frame; negative while fading out
        bool loop = false;
        bool listed = false;    // in the newest list
        bool play_out = false;  // left the list at its very end: let it finish
        // Nothing more to hear. Kept, silent, while the game still lists
        // it (its clock may be behind the mixer's), so that it does not
        // join again; removed once it has left the list.
        bool ended = false;
    };

    void follow(const std::vector<Voice>& voices);
    void join(const Voice& voice);
    void leave(Playing& p);
    void render(Playing& p, float* out, int frames);
    void remove_gone();

    VoiceExchange& exchange_;
    int device_rate_;
    double clip_step_;  // clip samples per device frame at pitch 1
    float fade_step_;   // fade per device frame
    std::array<Playing, kMaxVoices> playing_;
    int count_ = 0;
};

}  // namespace vm
