/*
 * Supplies the behaviour's class info and, on contact, stops the Animation of the touching object
 * if its tag equals kStopTag; objects with another tag are left alone.
 */
#include "scenery/stop_anim.h"

#include "engine/anim/animation.h"
#include "engine/core/catch_all.h"
#include "engine/core/scene_object.h"
#include "engine/physics/volume.h"

namespace vm::scenery {

const ClassInfo& StopAnim::static_class_info() {
    static const ClassInfo info = ClassInfo::define<StopAnim>("StopAnim").build();
    return info;
}

void StopAnim::on_contact(Volume& other) {
    catch_all([&] {
        SceneObject& o = other.object();
        if (o.tag() == kStopTag) o.get<Animation>().stop();
    });
}

}  // namespace vm::scenery
