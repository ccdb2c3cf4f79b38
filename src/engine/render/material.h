#pragma once
// Materials are shared assets, not scene objects: several objects and the
// scene's sky may use one. A sky material paints the background.

#include <memory>
#include <string>

#include "engine/core/checked_array.h"
#include "engine/math/math.h"

namespace vm {

struct Material {
    std::string name;
    Color color;          // base colour of lit surfaces
    Color horizon_color;  // skies only: colour at the horizon, `color` at the zenith
    bool unlit = false;
};

using MaterialRef = std::shared_ptr<const Material>;
using MaterialArray = CheckedArray<MaterialRef>;

inline MaterialRef make_material(std::string name, Color color, Color horizon = {},
                                 bool unlit = false) {
    return std::make_shared<const Material>(Material{std::move(name), color, horizon, unlit});
}

}  // namespace vm
