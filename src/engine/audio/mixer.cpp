/*
 * Turns the newest voice list into stereo samples, adding each voice into the buffer and bending
 * the sum to stay under full scale. follow() matches the list to the slots by play_id and hands
 * over new targets, join() and leave() open a slot or start its ending, and render() moves the
 * cursors. Slots 0 to count_ - 1 are in use. remove_gone() runs after rendering, so a voice that
 * leaves the list and ends within this buffer frees its slot in the same call.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/audio/voice_exchange.h"

namespace vm {

namespace {

// How much of a one-shot may still be left when the game drops it for
// having ended: the game's clock runs up to a frame and a buffer ahead of
// the mixer's. Seconds.
constexpr double kPlayOutSeconds = 0.1;

// Above the knee, peaks are bent smoothly towards 1 instead of clipping
// hard when many loud sounds meet.
constexpr float kKnee = 0.8f;

float soft_limit(float x) {
    const float a = std::abs(x);
    if (a <= kKnee) return x;
    const float over = (a - kKnee) / (1 - kKnee);
    return std::copysign(kKnee + (1 - kKnee) * std::tanh(over), x);
}

}  // namespace

Mixer::Mixer(VoiceExchange& exchange, int device_rate)
    : exchange_(exchange),
      device_rate_(device_rate),
      clip_step_(static_cast<double>(AudioClip::kSampleRate) / device_rate),
      fade_step_(static_cast<float>(1.0 / (kFadeSeconds * device_rate))) {}

void Mixer::mix(float* out, int frames) {
    if (const std::vector<Voice>* voices = exchange_.take_newer()) follow(*voices);
    // render() adds to what is there, so the buffer has to start silent, also when no voice plays.
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * kChannels);
    for (int i = 0; i < count_; ++i)
        if (!playing_[static_cast<std::size_t>(i)].ended)
            render(playing_[static_cast<std::size_t>(i)], out, frames);
    remove_gone();
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = soft_limit(out[i]);
}

void Mixer::follow(const std::vector<Voice>& voices) {
    for (int i = 0; i < count_; ++i)
        playing_[static_cast<std::size_t>(i)].listed = false;
    for (const Voice& v : voices) {
        // An empty clip would make render()'s last index wrap round and give join() a zero length
        // to divide by.
        if (!v.clip || v.clip->sample_count() == 0) continue;
        Playing* found = nullptr;
        for (int i = 0; i < count_ && !found; ++i)
            if (playing_[static_cast<std::size_t>(i)].play_id == v.play_id)
                found = &playing_[static_cast<std::size_t>(i)];
        if (!found) {
            join(v);
            continue;
        }
        found->listed = true;
        found->target_gain = v.gain;
        found->target_pitch = v.pitch;
        found->loop = v.loop;
    }
    for (int i = 0; i < count_; ++i) {
        Playing& p = playing_[static_cast<std::size_t>(i)];
        // A voice already fading out carries on as it is. One that is still fading in turns back
        // from the level it has reached, without a jump.
        if (!p.listed && !p.ended && !p.play_out && p.fade_step >= 0) leave(p);
    }
}

void Mixer::join(const Voice& v) {
    if (count_ == kMaxVoices) return;
    const double length = static_cast<double>(v.clip->sample_count());
    double cursor = std::max(0.0, v.position) * AudioClip::kSampleRate;
    // A loop listed at 5 s on a 2 s clip joins 1 s in.
    if (v.loop) cursor = std::fmod(cursor, length);
    if (cursor >= length) return;  // a one-shot already over
    // Each field is set below, since the slot may still hold the values of a removed voice.
    Playing& p = playing_[static_cast<std::size_t>(count_++)];
    p.play_id = v.play_id;
    p.clip = v.clip;  // a reference count, no allocation
    p.cursor = cursor;
    p.gain = p.target_gain = v.gain;
    p.pitch = p.target_pitch = v.pitch;
    p.loop = v.loop;
    p.listed = true;
    p.play_out = false;
    p.ended = false;
    // From its start a clip has its own fade-in; joined in the middle it
    // needs one.
    p.fade = cursor > 0 ? 0.0f : 1.0f;
    p.fade_step = cursor > 0 ? fade_step_ : 0.0f;
}

void Mixer::leave(Playing& p) {
    const double left = static_cast<double>(p.clip->sample_count()) - p.cursor;
    // The window is in clip samples, so it grows with pitch: at pitch 2, 0.1 s of output uses up
    // 0.2 s of clip.
    if (!p.loop && left <= kPlayOutSeconds * AudioClip::kSampleRate * std::max(p.pitch, 0.01f)) {
        p.play_out = true;
        return;
    }
    p.fade_step = -fade_step_;
}

void Mixer::render(Playing& p, float* out, int frames) {
    const std::vector<std::int16_t>& samples = p.clip->pcm();
    const std::int16_t* s = samples.data();
    const double length = static_cast<double>(samples.size());
    const std::size_t last = samples.size() - 1;
    // Glide to the game's gain and pitch over this buffer.
    const float gain_step = (p.target_gain - p.gain) / static_cast<float>(frames);
    const float pitch_step = (p.target_pitch - p.pitch) / static_cast<float>(frames);
    float gain = p.gain, pitch = p.pitch, fade = p.fade;
    double cursor = p.cursor;
    for (int f = 0; f < frames; ++f) {
        const auto at = static_cast<std::size_t>(cursor);
        const float frac = static_cast<float>(cursor - static_cast<double>(at));
        const float here = s[at];
        // Past the last sample a loop interpolates towards its first one, and a one-shot towards
        // silence.
        const float next = at < last ? s[at + 1] : (p.loop ? s[0] : 0.0f);
        const float v = (here + (next - here) * frac) * (gain * fade / AudioClip::kFullScale);
        out[2 * f] += v;
        out[2 * f + 1] += v;

        gain += gain_step;
        pitch += pitch_step;
        // A negative pitch holds the cursor still, as a cursor below zero could not index the
        // clip.
        cursor += clip_step_ * std::max(pitch, 0.0f);
        if (cursor >= length) {
            if (!p.loop) {
                p.ended = true;
                break;
            }
            // The remainder, unlike a single subtraction, also copes with a step longer than the
            // clip.
            cursor = std::fmod(cursor, length);
        }
        if (p.fade_step != 0) {
            fade += p.fade_step;
            if (fade >= 1) {
                fade = 1;
                p.fade_step = 0;
            } else if (fade <= 0) {
                p.ended = true;
                break;
            }
        }
    }
    // Storing the targets instead of the running sums keeps rounding errors from adding up over
    // buffers.
    p.gain = p.target_gain;
    p.pitch = p.target_pitch;
    p.fade = fade;
    p.cursor = cursor;
}

void Mixer::remove_gone() {
    for (int i = 0; i < count_;) {
        Playing& p = playing_[static_cast<std::size_t>(i)];
        if (!p.ended || p.listed) {
            ++i;
            continue;
        }
        exchange_.retire(p.clip);
        // Keep the list packed: the last one takes this place.
        Playing& last = playing_[static_cast<std::size_t>(count_ - 1)];
        if (&p != &last) std::swap(p, last);
        // i stays where it is, so the entry just moved in is checked next.
        --count_;
    }
}

}  // namespace vm
