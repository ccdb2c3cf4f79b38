/*
 * Splits a volume's matrix into centre, unit axes and half sizes, taking each column's length as
 * the scale.
 */
#include "engine/physics/oriented_box.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/volume.h"

namespace vm {

OrientedBox OrientedBox::of(const BoxVolume& volume) {
    return of(volume, volume.object().transform().world_matrix());
}

OrientedBox OrientedBox::of(const BoxVolume& volume, const Mat4& m) {
    OrientedBox box;
    box.center = Vec3(m * Vec4(volume.center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        Vec3 column(m[i]);
        float scale = glm::length(column);
        // A collapsed axis has no direction to normalise, so a base axis stands in.
        box.axis[i] = scale > 1e-9f ? column / scale : Vec3(i == 0, i == 1, i == 2);
        // Size 2 at scale 3 gives 3; a negative size counts as positive.
        box.half[i] = std::abs(volume.size[i] * scale) * 0.5f;
    }
    return box;
}

}  // namespace vm
