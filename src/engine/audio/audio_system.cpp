#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/master_volume.h"
#include "engine/audio/voice_exchange.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

template <class F>
void AudioSystem::for_each_source(World& world, F&& fn) {
    if (sources_version_ != world.structure_version()) {
        sources_.clear();
        world.for_each_object([&](SceneObject& o) {
            for (auto& c : o.components())
                if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && !s->destroyed())
                    sources_.push_back(s->handle_as<AudioSource>());
        });
        sources_version_ = world.structure_version();
    }
    for (auto& h : sources_)
        if (AudioSource* s = h.get()) fn(*s);
}

template <class F>
void AudioSystem::for_each_live_source(World& world, F&& fn) {
    const std::pair now{world.structure_version(), world.activation_version()};
    if (live_version_ != now) {
        live_.clear();
        for_each_source(world, [&](AudioSource& s) {
            if (s.active_and_enabled()) live_.push_back(s.handle_as<AudioSource>());
        });
        live_version_ = now;
    }
    for (auto& h : live_)
        if (AudioSource* s = h.get()) fn(*s);
}

void AudioSystem::frame_begin(World& world) {
    // Sound plays in real time: a time scale does not slow it down.
    advance(world, world.clock().unscaled_delta_time());
    follow_activation(world);
}

void AudioSystem::frame_end(World& world) {
    follow_activation(world);
    collect_voices(world);
}

void AudioSystem::advance(World& world, double seconds) {
    // A source that went out of play since the last frame is stopped by
    // follow_activation right after this: it need not move on.
    for_each_live_source(world, [&](AudioSource& s) {
        if (!s.playing_) return;
        const double length = s.clip ? s.clip->length_seconds() : 0;
        s.position_ += seconds * std::max(0.0f, s.pitch);
        if (s.position_ < length) return;
        if (s.loop && length > 0)
            s.position_ = std::fmod(s.position_, length);
        else
            s.stop();
    });
    std::erase_if(one_shots_, [&](OneShot& o) {
        o.position += seconds;
        return o.position >= o.clip->length_seconds();
    });
}

void AudioSystem::play_one_shot(AudioClipRef clip, float volume) {
    if (!clip || clip->sample_count() == 0) return;
    one_shots_.push_back({next_play_id(), std::move(clip), 0.0, volume});
}

void AudioSystem::follow_activation(World& world) {
    // Whether a source is live changes only when something is activated,
    // enabled, added or removed: otherwise there is nothing to follow.
    const std::pair now{world.structure_version(), world.activation_version()};
    if (followed_ == now) return;
    followed_ = now;
    for_each_source(world, [&](AudioSource& s) {
        const bool live = s.active_and_enabled();
        if (live == s.seen_live_) return;
        s.seen_live_ = live;
        if (!live)
            s.stop();
        else if (s.play_on_awake && !s.playing_)
            s.play();
    });
}

void AudioSystem::collect_voices(World& world) {
    voices_.clear();
    const float master = MasterVolume::get();
    // follow_activation has just stopped every source out of play.
    for_each_live_source(world, [&](AudioSource& s) {
        if (!s.playing_) return;
        voices_.push_back({s.play_id_, s.clip, s.position_, s.volume * master, s.pitch, s.loop});
    });
    for (const OneShot& o : one_shots_)
        voices_.push_back({o.play_id, o.clip, o.position, o.volume * master, 1.0f, false});
    if (output_) output_->publish(voices_);
}

}  // namespace vm
