#pragma once
// The camera switcher: each press of the camera button steps the view from
// the vehicle's chase camera to the selected bus's first fixed camera, then
// its second, then back to the chase camera. It also holds the animation
// camera that the trigger responses show during a cut-scene.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/scene_object.h"

namespace vm {

class CameraChange : public Behaviour {
    VM_BEHAVIOUR(CameraChange)
public:
    static constexpr std::int32_t kBusCount = 4;

    // For bus b: 2b its first fixed camera, 2b + 1 its second, 8 + b its third.
    ObjArray Camera;
    ObjArray BusBody;          // entry b is the body of bus b
    ObjRef VehicleMainCamera;  // carries the ChaseCamera; child 0 is hidden in a fixed view
    ObjRef AnimCam;

    static inline Instance<CameraChange> instance{"CameraChange"};

    void wake() override;
    void start() override;
    void ChangeCamera();

private:
    std::int32_t i = 0;  // 0 chase camera, 1 first fixed camera, 2 second fixed camera
};

}  // namespace vm
