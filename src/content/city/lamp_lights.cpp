/*
 * Turns the lamps gathered as plain data into point lights under one group, so that a caller can
 * switch them all together.
 */
#include "content/city/lamp_lights.h"

#include "engine/render/light.h"

namespace vm::content {

SceneObject& build_lamp_lights(SceneObject& parent, const std::vector<Lamp>& lamps,
                               std::string name) {
    // Made even when `lamps` is empty, so the caller still gets an object to switch.
    auto& group = parent.create_child(std::move(name));
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const Lamp& lamp = lamps[i];
        auto& o = group.create_child("Lamp" + std::to_string(i));
        o.transform().set_local_position(lamp.position);
        auto& light = o.add<Light>();
        light.type = LightType::Point;
        light.color = lamp.color;
        light.range = lamp.range;
        light.intensity = lamp.intensity;
    }
    return group;
}

}  // namespace vm::content
