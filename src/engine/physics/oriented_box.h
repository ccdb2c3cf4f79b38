#pragma once
// A box in world space, turned any way: the shape a BoxVolume takes once its
// object's position, rotation and scale are applied.

#include "engine/math/math.h"

namespace vm {

class BoxVolume;

struct OrientedBox {
    Vec3 center{0, 0, 0};
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit length
    Vec3 half{0.5f, 0.5f, 0.5f};                       // metres along each axis

    static OrientedBox of(const BoxVolume& volume);
    // Separating-axis test; boxes that only touch count as overlapping.
    bool overlaps(const OrientedBox& other) const;
};

}  // namespace vm
