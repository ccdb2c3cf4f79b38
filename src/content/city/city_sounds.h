#pragma once
// How a level's timed sounds use the game's clips.

#include <array>
#include <string_view>
#include <vector>

namespace vm::content {

struct LevelData;
struct LevelTable;

// The horn and the rumble of the trains of a level crossing's cut-scene.
inline constexpr std::array<std::string_view, 2> kTrainClips{"train_horn", "train_pass"};

// The clips a level itself calls for: those of its timed sounds and its
// level crossings' trains, each once. A level's build makes them together
// (so that its first build waits for the slowest, not for all in turn); the
// game makes the others, which every level plays, at start-up.
std::vector<std::string_view> level_clips(const LevelData& level);
// Every clip that no level of `levels` calls for itself, in the library's order.
std::vector<std::string_view> clips_no_level_calls_for(const LevelTable& levels);

// Ambience and bells that ring on loop on their own source; the other clips
// play once per timed play.
inline bool clip_loops_by_itself(std::string_view clip) {
    return clip.ends_with("_ambience") || clip == "crossing_bell";
}

}  // namespace vm::content
