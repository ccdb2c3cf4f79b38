#pragma once
// Keeps every audio source of the world in step with its object: a source
// that becomes live (object active in the hierarchy, source enabled) starts
// if it has play_on_awake; one that stops being live stops. It also moves
// playback on by each frame's real time and ends clips that do not loop.
//
// Per frame: at frame_begin, playback advances, then sources changed since
// the last look are started or stopped; at frame_end, changes made during
// the frame are applied and the list of playing voices is rebuilt. Changes
// made by a scene's wake and start steps are first seen by the next frame,
// so a start step may still decide whether its source plays on activation.
//
// No device is needed: the system runs the same headless. With an output
// attached (the window's audio device), the voices of each frame are
// published to it at frame_end; the device mixes them at its own rate,
// keeping its cursor per play_id (see Mixer).

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/world_system.h"

namespace vm {

class AudioSource;

struct Voice {
    // Changes whenever the clip starts again, so a device can keep its own
    // sample-accurate cursor between frames and reset it on a restart.
    std::uint64_t play_id = 0;
    AudioClipRef clip;
    double position = 0;  // seconds into the clip
    float gain = 1;       // the source's volume x the master volume
    float pitch = 1;      // playback rate: 2 plays an octave higher and twice as fast
    bool loop = false;
};

class VoiceExchange;

class AudioSystem : public WorldSystem {
public:
    void frame_begin(World& world) override;
    void frame_end(World& world) override;

    // The voices playing at the end of the last frame: the sources' in
    // scene order, then the one-shots'.
    const std::vector<Voice>& voices() const { return voices_; }

    // Where each frame's voices go (nullptr: nowhere, as headless). The
    // output must outlive the system or be detached first.
    void set_output(VoiceExchange* output) { output_ = output; }

    // Plays `clip` once at `volume` (times the master volume), from no scene
    // object: the interface's own sounds, such as a button's click. It
    // plays on across scene changes until its end.
    void play_one_shot(AudioClipRef clip, float volume = 1);

private:
    void advance(World& world, double seconds);
    void follow_activation(World& world);
    void collect_voices(World& world);
    template <class F>
    void for_each_source(World& world, F&& fn);
    // The sources whose object is active and which are enabled: the only
    // ones that can play.
    template <class F>
    void for_each_live_source(World& world, F&& fn);

    struct OneShot {
        std::uint64_t play_id;
        AudioClipRef clip;
        double position;  // seconds
        float volume;
    };

    std::vector<Voice> voices_;
    std::vector<OneShot> one_shots_;
    VoiceExchange* output_ = nullptr;
    // Every audio source of the world, rebuilt only when objects or
    // components come or go (a walk of the whole scene costs more than the
    // rest of the frame's audio work together).
    std::vector<Handle<AudioSource>> sources_;
    std::uint64_t sources_version_ = ~std::uint64_t{0};
    // The world's structure and activation versions at the last look at
    // which sources are live: one look for the transitions, one for the list
    // of live sources (a frame visits only those; the levels hold many
    // sources, nearly all of them hidden).
    std::optional<std::pair<std::uint64_t, std::uint64_t>> followed_;
    std::vector<Handle<AudioSource>> live_;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> live_version_;
};

}  // namespace vm
