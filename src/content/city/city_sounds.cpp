/*
 * Lists the sound clips a level needs, from its sounds and its cut scenes, and the known clips
 * that no level needs. The second list is built from the first, so a new source of clips belongs
 * in level_clips.
 */
#include "content/city/city_sounds.h"

#include <algorithm>

#include "content/city/level_data.h"
#include "content/level_table.h"
#include "engine/audio/clip_library.h"

namespace vm::content {

std::vector<std::string_view> level_clips(const LevelData& level) {
    std::vector<std::string_view> clips;
    auto add = [&](std::string_view clip) {
        if (std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    };
    for (const SoundData& s : level.sounds)
        add(s.clip);
    // Every kind of cut scene but the zebra crossing brings all the train clips, so a new kind
    // gets them too.
    for (const CutSceneData& c : level.cut_scenes)
        if (c.kind != CutSceneKind::Zebra)
            for (std::string_view clip : kTrainClips)
                add(clip);
    return clips;
}

std::vector<std::string_view> clips_no_level_calls_for(const LevelTable& levels) {
    std::vector<std::string_view> called;
    for (const LevelData& level : levels.levels)
        for (std::string_view clip : level_clips(level))
            called.push_back(clip);
    std::vector<std::string_view> rest;
    for (std::string_view clip : clips::names())
        if (std::find(called.begin(), called.end(), clip) == called.end()) rest.push_back(clip);
    return rest;
}

}  // namespace vm::content
