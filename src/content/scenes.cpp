#include "content/scenes.h"

#include "content/behaviour_classes.h"
#include "content/gameplay_scene.h"
#include "content/main_menu_scene.h"
#include "content/menu_pictures.h"
#include "content/splash_scene.h"
#include "content/ui_sprites.h"
#include "engine/core/world.h"
#include "progress/scene_names.h"

namespace vm::content {

void register_scenes(World& world) {
    // Scripts and scene data may name a class before any object of it exists.
    behaviour_classes();
    define_ui_sprites();
    define_menu_pictures();

    world.scenes().register_scene(scene_name::kSplash, build_splash);
    world.scenes().register_scene(scene_name::kMainMenu, build_main_menu);
    world.scenes().register_scene(scene_name::kGamePlay,
                                  [](Scene& scene) { build_gameplay_scene(scene); });
}

}  // namespace vm::content
