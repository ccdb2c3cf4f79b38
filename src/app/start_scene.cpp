/*
 * Picks the first scene from the optional scene and level, and loads it at once. The level is
 * stored before any loading, so the new scene can already read it.
 */
#include "app/start_scene.h"

#include "app/game_app.h"
#include "engine/prefs/pref_store.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"

namespace vm::app {

bool start_scene(GameApp& app, const std::optional<std::string>& scene,
                 const std::optional<int>& level, std::string& error) {
    if (level) app.prefs().set_int(pref_key::kLevelNumber, *level);
    // A named scene wins over the level's default; the level stays stored either way.
    std::string name = scene ? *scene : level ? scene_name::kGamePlay : scene_name::kSplash;
    if (!scene && !level) {
        if (app.boot()) return true;
        error = "the game has no splash scene to start in";
        return false;
    }
    if (app.world().load_immediately(name)) return true;
    error = "there is no scene named '" + name + "' (Splash, MainMenu or GamePlay)";
    return false;
}

}  // namespace vm::app
