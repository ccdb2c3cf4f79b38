/*
 * Swings an object round a stored point. start reads the target's position once and aims the
 * object at it; update then works from that copy, so a target that moves later is not followed.
 */
#include "scenery/camera_rotate.h"

#include "engine/core/catch_all.h"
#include "engine/core/clock.h"

namespace vm::scenery {

const ClassInfo& CameraRotate::static_class_info() {
    static const ClassInfo info = ClassInfo::define<CameraRotate>("CameraRotate")
                                      .field("target", &CameraRotate::target)
                                      .field("speedMod", &CameraRotate::speedMod)
                                      .field("point", &CameraRotate::point)
                                      .build();
    return info;
}

void CameraRotate::start() {
    catch_all([&] {
        point = target->transform().position();
        object().transform().look_at(point);
    });
}

void CameraRotate::update() {
    catch_all([&] {
        // At speedMod 1 a full circle takes 18 seconds (360 / 20); a negative speedMod turns the
        // other way.
        object().transform().rotate_around(point, kAxis,
                                           kDegreesPerSecond * speedMod * time().delta_time());
    });
}

}  // namespace vm::scenery
