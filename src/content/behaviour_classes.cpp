/*
 * Gathers the class tables of the driving, menu, service, scenery and content behaviours into one
 * list, by asking each class in turn for its static table. The asking matters as much as the list:
 * it is what brings a table into being, so a class left out here is not registered by this code.
 */
#include "content/behaviour_classes.h"

#include "content/city/cut_scene_camera.h"
#include "content/city/level_builder.h"
#include "content/city/night_lights.h"
#include "content/city/walk_cycle.h"
#include "content/hint_fade.h"
#include "content/level_data_notice.h"
#include "content/object_toggle.h"
#include "content/pick_marks.h"
#include "content/share_sheet.h"
#include "content/store_notice.h"
#include "driving/camera_change.h"
#include "driving/controls.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "menu/gui_manager.h"
#include "menu/splash_loading.h"
#include "scenery/camera_rotate.h"
#include "scenery/change_skybox.h"
#include "scenery/character_move.h"
#include "scenery/move.h"
#include "scenery/rg_rotate_around.h"
#include "scenery/rotate.h"
#include "scenery/sound_play_time.h"
#include "scenery/stop_anim.h"
#include "services/ads_manager.h"
#include "services/analytics.h"
#include "services/share_btn.h"

namespace vm::content {

// The first call does the work and later calls hand back the same list, so a caller that needs
// classes found by name has to make that first call before its lookup.
const std::vector<const ClassInfo*>& behaviour_classes() {
    // A function-local static is filled once, even if threads race to the first call. The braces
    // evaluate their entries from top to bottom, so the tables are requested in this order,
    // LevelManager first and WalkCycle last. The vector holds plain pointers and owns none of the
    // tables.
    static const std::vector<const ClassInfo*> classes = {
        // driving/
        &LevelManager::static_class_info(),
        &GameManager::static_class_info(),
        &PlayerCollision::static_class_info(),
        &Controls::static_class_info(),
        &CameraChange::static_class_info(),
        &DashboardView::static_class_info(),
        // menu/
        &splashLoading::static_class_info(),
        &GuiManager::static_class_info(),
        // services/
        &Ads_Manager::static_class_info(),
        &ANALYTICS::static_class_info(),
        &ShareBtn::static_class_info(),
        // scenery/
        &scenery::ChangeSkybox::static_class_info(),
        &scenery::CameraRotate::static_class_info(),
        &scenery::rotate::static_class_info(),
        &scenery::RG_RotateAround::static_class_info(),
        &scenery::CharacterMove::static_class_info(),
        &scenery::Move::static_class_info(),
        &scenery::StopAnim::static_class_info(),
        &scenery::SoundPlayTime::static_class_info(),
        // content/
        &ObjectToggle::static_class_info(),
        &HintFade::static_class_info(),
        &PickMarks::static_class_info(),
        &ShareSheet::static_class_info(),
        &LevelDataNotice::static_class_info(),
        &StoreNotice::static_class_info(),
        // content/city/
        &LevelBuilder::static_class_info(),
        &NightLights::static_class_info(),
        &CutSceneCamera::static_class_info(),
        &WalkCycle::static_class_info(),
    };
    return classes;
}

}  // namespace vm::content
