#include "app/start_scene.h"

#include "app/game_app.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"
#include "services/ads_manager.h"

namespace vm::app {

namespace {

// A start past the splash still gets the ad manager that the splash would
// have started: the driving scene's restart, next and home buttons make an
// ad request before they leave the scene, and without a manager they stop
// there and keep the loading panel up for good.
void start_ad_manager(GameApp& app) {
    World& world = app.world();
    world.scene().create("AdsManager").add<Ads_Manager>();
    // Wakes it (it moves itself out of the scene, so it outlives the load
    // below) and starts it, as the splash does 0.2 s in.
    world.settle();
}

}  // namespace

bool start_scene(GameApp& app, const std::optional<std::string>& scene,
                 const std::optional<int>& level, std::string& error) {
    if (level) app.prefs().set_int(pref_key::kLevelNumber, *level);
    std::string name = scene ? *scene : level ? scene_name::kGamePlay : scene_name::kSplash;
    if (!scene && !level) {
        if (app.boot()) return true;
        error = "the game has no splash scene to start in";
        return false;
    }
    const std::string* known = app.world().scenes().canonical_name(name);
    if (!known) {
        error = "there is no scene named '" + name + "' (Splash, MainMenu or GamePlay)";
        return false;
    }
    // The splash starts its own.
    if (*known != scene_name::kSplash) start_ad_manager(app);
    if (app.world().load_immediately(name)) return true;
    error = "the scene '" + name + "' could not be built";
    return false;
}

}  // namespace vm::app
