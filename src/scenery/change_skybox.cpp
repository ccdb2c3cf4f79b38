/*
 * Sets the look of a scene in one pass on wake and does no work per frame, so a field changed
 * afterwards does not show. The instance is set first, before the steps that depend on scene
 * objects.
 */
#include "scenery/change_skybox.h"

#include "engine/core/catch_all.h"
#include "engine/core/world.h"
#include "engine/render/light.h"

namespace vm::scenery {

const ClassInfo& ChangeSkybox::static_class_info() {
    static const ClassInfo info = ClassInfo::define<ChangeSkybox>("ChangeSkybox")
                                      .field("skybox1", &ChangeSkybox::skybox1)
                                      .field("rain", &ChangeSkybox::rain)
                                      .field("raining", &ChangeSkybox::raining)
                                      .field("evening", &ChangeSkybox::evening)
                                      .field("directionLight", &ChangeSkybox::directionLight)
                                      .static_field("instance", &ChangeSkybox::instance)
                                      .build();
    return info;
}

void ChangeSkybox::wake() {
    catch_all([&] {
        instance.set(*this);
        RenderSettings& settings = world_ref().scene().render_settings();
        settings.sky = skybox1;
        // Sky and ambient are written before directionLight is used, so a throw there keeps both
        // but skips the rain.
        if (evening) {
            settings.ambient = kEveningAmbient;
            directionLight->get<Light>().color = kEveningLight;
        } else {
            settings.ambient = kNeutral;
            directionLight->get<Light>().color = kNeutral;
        }
        // Rain is switched on here but not off: with raining clear, the object keeps the state it
        // already had.
        if (raining) rain->set_active(true);
    });
}

}  // namespace vm::scenery
