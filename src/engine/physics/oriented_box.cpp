#include "engine/physics/oriented_box.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/volume.h"

namespace vm {

OrientedBox OrientedBox::of(const BoxVolume& volume) {
    const Mat4 m = volume.object().transform().world_matrix();
    OrientedBox box;
    box.center = Vec3(m * Vec4(volume.center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        Vec3 column(m[i]);
        float scale = glm::length(column);
        box.axis[i] = scale > 1e-9f ? column / scale : Vec3(i == 0, i == 1, i == 2);
        box.half[i] = std::abs(volume.size[i] * scale) * 0.5f;
    }
    return box;
}

bool OrientedBox::overlaps(const OrientedBox& o) const {
    // The fifteen candidate axes: three faces of each box and the nine
    // pairwise edge cross products.
    const Vec3 d = o.center - center;
    auto separated = [&](const Vec3& raw) {
        float len = glm::length(raw);
        if (len < 1e-6f) return false;  // parallel edges: covered by the face axes
        Vec3 n = raw / len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += half[i] * std::abs(glm::dot(axis[i], n));
            rb += o.half[i] * std::abs(glm::dot(o.axis[i], n));
        }
        return std::abs(glm::dot(d, n)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(axis[i]) || separated(o.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(axis[i], o.axis[j]))) return false;
    return true;
}

}  // namespace vm
