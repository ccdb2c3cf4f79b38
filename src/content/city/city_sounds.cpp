#include "content/city/city_sounds.h"

#include <array>

namespace vm::content {

namespace {

// Stand-ins made of plain tones and noise, until the synthesised clip
// library gives each kind its own sound: they are named after the kind, so
// that nothing else changes when the real clips arrive.
AudioClipRef make(SoundKind kind) {
    switch (kind) {
        case SoundKind::CityAmbience:
            return make_noise("CityAmbience", 4.0f, 0.06f, 21);
        case SoundKind::ParkAmbience:
            return make_noise("ParkAmbience", 4.0f, 0.03f, 22);
        case SoundKind::HarbourAmbience:
            return make_noise("HarbourAmbience", 4.0f, 0.05f, 23);
        case SoundKind::Bells:
            return make_tone("ChurchBells", 392, 2.4f, 0.3f);
        case SoundKind::Dog:
            return make_noise("DogBark", 0.25f, 0.35f, 24);
        case SoundKind::Horn:
            return make_tone("CarHorn", 415, 0.5f, 0.3f);
        case SoundKind::TramBell:
            return make_tone("TramBell", 1318, 0.35f, 0.3f);
    }
    return make_tone("Silence", 0, 0.1f, 0);
}

}  // namespace

AudioClipRef city_clip(SoundKind kind) {
    static std::array<AudioClipRef, 7> clips;
    AudioClipRef& c = clips[static_cast<std::size_t>(kind)];
    if (!c) c = make(kind);
    return c;
}

bool city_clip_loops(SoundKind kind) {
    return kind == SoundKind::CityAmbience || kind == SoundKind::ParkAmbience ||
           kind == SoundKind::HarbourAmbience;
}

}  // namespace vm::content
