/*
 * Times a clip with two clocks: timer counts up to waitTime, loopTime counts down to zero, and
 * update plays once both are done. start must run first, as it looks up the audio source and
 * chooses whether loopTime begins at a full interval or at zero.
 */
#include "scenery/sound_play_time.h"

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"

namespace vm::scenery {

const ClassInfo& SoundPlayTime::static_class_info() {
    static const ClassInfo info = ClassInfo::define<SoundPlayTime>("SoundPlayTime")
                                      .field("playOnAwake", &SoundPlayTime::playOnAwake)
                                      .field("loopCheck", &SoundPlayTime::loopCheck)
                                      .field("timer", &SoundPlayTime::timer)
                                      .field("waitTime", &SoundPlayTime::waitTime)
                                      .field("loopTime", &SoundPlayTime::loopTime)
                                      .field("loopWaitTime", &SoundPlayTime::loopWaitTime)
                                      .field("sound01", &SoundPlayTime::sound01)
                                      .field("audioSource", &SoundPlayTime::audioSource)
                                      .build();
    return info;
}

AudioSource& SoundPlayTime::source() const {
    if (AudioSource* s = audioSource.get()) return *s;
    throw MissingComponent(object().path() + " has no AudioSource component");
}

void SoundPlayTime::play_clip() {
    AudioSource& s = source();
    s.clip = sound01;
    s.play();
}

void SoundPlayTime::start() {
    loopTime = loopWaitTime;
    // A missing component passes quietly here; the source() call on the next line throws before
    // anything plays.
    if (auto* s = object().try_get<AudioSource>()) audioSource = s->handle_as<AudioSource>();
    source().play_on_awake = playOnAwake;
    if (source().play_on_awake) {
        play_clip();
        if (!loopCheck) destroy();
        // Leaves loopTime at the full interval: with waitTime 1 and loopWaitTime 3, the second
        // play comes after 3 seconds.
        return;
    }
    loopTime = 0;
}

void SoundPlayTime::update() {
    const float dt = time().delta_time();
    loopTime -= dt;
    timer += dt;
    if (timer < waitTime) return;
    if (loopTime > 0) return;
    play_clip();
    // Starts afresh from the actual play, so a late frame shifts the later plays as well.
    loopTime = loopWaitTime;
    if (!loopCheck) destroy();
}

}  // namespace vm::scenery
