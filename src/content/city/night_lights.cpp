#include "content/city/night_lights.h"

namespace vm::content {

const ClassInfo& NightLights::static_class_info() {
    static const ClassInfo info = ClassInfo::define<NightLights>("NightLights")
                                      .field("night", &NightLights::night)
                                      .field("lamps", &NightLights::lamps)
                                      .build();
    return info;
}

void NightLights::follow() {
    SceneObject* n = night.get();
    SceneObject* l = lamps.get();
    if (!n || !l) return;
    // Only a change is written: activation is what the renderer and the
    // physics watch to know the scene changed.
    if (l->active_self() != n->active_self()) l->set_active(n->active_self());
}

}  // namespace vm::content
