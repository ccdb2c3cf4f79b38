#include "app/monkey/play_invariants.h"

#include "driving/game_manager.h"
#include "engine/audio/master_volume.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm::app {

namespace {
bool shown(const ObjRef& panel) {
    SceneObject* o = panel.get();
    return o && o->active_in_hierarchy();
}
}  // namespace

std::optional<std::string> play_fault(World& world) {
    // Nothing in the game sets another time scale, and pausing does not stop time.
    float scale = world.clock().time_scale();
    if (scale != 1.0f) return "the time scale is " + std::to_string(scale) + ", not 1";
    // The sound switch sets 0 or 1, and nothing else sets it.
    float volume = MasterVolume::get();
    if (volume != 0.0f && volume != 1.0f)
        return "the master volume is " + std::to_string(volume) + ", not 0 or 1";
    if (GameManager* game = GameManager::instance.get();
        game && shown(game->levelCompleteMenu) && shown(game->levelFailMenu))
        return "level " + std::to_string(game->levelNumber) +
               " shows both the complete and the fail panel";
    return std::nullopt;
}

}  // namespace vm::app
