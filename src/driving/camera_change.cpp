/*
 * Steps the driving view through three states, one for each call of ChangeCamera: chase camera,
 * first fixed camera, second fixed camera and back. The counter i names the view now shown, and
 * each case switches off what that view used before it shows the next. The selected bus is read
 * from the preferences on every call and picks the entries in the shared arrays.
 */
#include "driving/camera_change.h"

#include "driving/level_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/vehicle/chase_camera.h"
#include "progress/pref_keys.h"

namespace vm {

const ClassInfo& CameraChange::static_class_info() {
    using C = CameraChange;
    static const ClassInfo info = ClassInfo::define<C>("CameraChange")
                                      .op("ChangeCamera", &C::ChangeCamera)
                                      .field("Camera", &C::Camera)
                                      .field("BusBody", &C::BusBody)
                                      .field("VehicleMainCamera", &C::VehicleMainCamera)
                                      .field("AnimCam", &C::AnimCam)
                                      .field("i", &C::i)
                                      .static_field("instance", &C::instance)
                                      .build();
    return info;
}

void CameraChange::wake() {
    instance.set(*this);
}

// Only the counter is reset; the scene itself has to begin with the chase view showing.
void CameraChange::start() {
    i = 0;
}

void CameraChange::ChangeCamera() {
    const std::int32_t b = prefs().get_int(pref_key::kCurrentPlayer);
    // An index outside the four buses leaves the view and the counter as they are. For bus 2 the
    // entries used below are cameras 4, 5 and 10 and body 2.
    if (b < 0 || b >= kBusCount) return;
    // Indices in 64 bits: 2b + 1 and 8 + b cannot overflow whatever b was.
    const long long first = 2LL * b;
    switch (i) {
        case 0:
            VehicleMainCamera->child(0).set_active(false);
            VehicleMainCamera->get<ChaseCamera>().use_orbit_in_third_person = false;
            Camera[first]->set_active(true);
            i = 1;
            break;
        case 1:
            VehicleMainCamera->child(0).set_active(false);
            Camera[first]->set_active(false);
            Camera[first + 1]->set_active(true);
            i = 2;
            break;
        case 2:
            Camera[first + 1]->set_active(false);
            VehicleMainCamera->child(0).set_active(true);
            VehicleMainCamera->get<ChaseCamera>().use_orbit_in_third_person = true;
            // No case here shows this third camera; the way back to the chase view still clears it
            // and shows the body again, so the view starts from a known state.
            Camera[8LL + b]->set_active(false);
            BusBody[b]->set_active(true);
            LevelManager::instance->player->child(0).set_active(false);
            i = 0;
            break;
        default:
            break;
    }
}

}  // namespace vm
