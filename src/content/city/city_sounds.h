#pragma once
// The clips of the town's timed sounds and ambience, one per kind, made once.

#include "content/city/level_data.h"
#include "engine/audio/audio_clip.h"

namespace vm::content {

AudioClipRef city_clip(SoundKind kind);
// Ambience loops on its own source; the other kinds play once per timed play.
bool city_clip_loops(SoundKind kind);

}  // namespace vm::content
