/*
 * Calls each class's static_class_info for its effect and drops the result. LevelManager and
 * PlayerCollision keep theirs in a function-local static, so repeated calls build nothing new.
 */
#include "driving/register_driving.h"

#include "driving/camera_change.h"
#include "driving/controls.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"

namespace vm {

void register_driving_classes() {
    LevelManager::static_class_info();
    GameManager::static_class_info();
    PlayerCollision::static_class_info();
    Controls::static_class_info();
    CameraChange::static_class_info();
    DashboardView::static_class_info();
}

}  // namespace vm
