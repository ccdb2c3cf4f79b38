#pragma once
// How a level's timed sounds use the game's clips.

#include <string_view>

namespace vm::content {

// Ambience and bells that ring on loop on their own source; the other clips
// play once per timed play.
inline bool clip_loops_by_itself(std::string_view clip) {
    return clip.ends_with("_ambience") || clip == "crossing_bell";
}

}  // namespace vm::content
