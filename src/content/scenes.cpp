#include "content/scenes.h"

#include "content/gameplay_scene.h"
#include "content/main_menu_scene.h"
#include "content/object_toggle.h"
#include "content/splash_scene.h"
#include "content/ui_sprites.h"
#include "driving/register_driving.h"
#include "engine/core/world.h"
#include "menu/gui_manager.h"
#include "menu/splash_loading.h"
#include "progress/scene_names.h"
#include "scenery/register_scenery.h"
#include "services/ads_manager.h"
#include "services/analytics.h"
#include "services/share_btn.h"

namespace vm::content {

void register_scenes(World& world) {
    // Scripts and scene data may name a class before any object of it exists.
    scenery::register_scenery_classes();
    register_driving_classes();
    Ads_Manager::static_class_info();
    ANALYTICS::static_class_info();
    splashLoading::static_class_info();
    GuiManager::static_class_info();
    ShareBtn::static_class_info();
    ObjectToggle::static_class_info();
    define_ui_sprites();

    world.scenes().register_scene(scene_name::kSplash, build_splash);
    world.scenes().register_scene(scene_name::kMainMenu, build_main_menu);
    world.scenes().register_scene(scene_name::kGamePlay,
                                  [](Scene& scene) { build_gameplay_scene(scene); });
}

}  // namespace vm::content
