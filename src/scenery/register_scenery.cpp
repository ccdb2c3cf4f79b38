/*
 * Calls each static_class_info for its side effect: the first call builds the function's static
 * info and later calls return the same one. A new scenery class needs its own line here.
 */
#include "scenery/register_scenery.h"

#include "scenery/camera_rotate.h"
#include "scenery/change_skybox.h"
#include "scenery/character_move.h"
#include "scenery/move.h"
#include "scenery/rg_rotate_around.h"
#include "scenery/rotate.h"
#include "scenery/sound_play_time.h"
#include "scenery/stop_anim.h"

namespace vm::scenery {

void register_scenery_classes() {
    ChangeSkybox::static_class_info();
    CameraRotate::static_class_info();
    rotate::static_class_info();
    RG_RotateAround::static_class_info();
    CharacterMove::static_class_info();
    Move::static_class_info();
    StopAnim::static_class_info();
    SoundPlayTime::static_class_info();
}

}  // namespace vm::scenery
