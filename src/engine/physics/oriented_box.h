#pragma once
// A box turned any way: the shape a BoxVolume takes once its object's
// position, rotation and scale are applied, in world space or in the frame
// of a body it belongs to.

#include "engine/math/math.h"

namespace vm {

class BoxVolume;

struct OrientedBox {
    Vec3 center{0, 0, 0};
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit length
    Vec3 half{0.5f, 0.5f, 0.5f};                       // metres along each axis

    static OrientedBox of(const BoxVolume& volume);
    // The same in another frame: `placement` takes the volume's object space
    // there (its matrix relative to the frame, scale included).
    static OrientedBox of(const BoxVolume& volume, const Mat4& placement);

    bool operator==(const OrientedBox&) const = default;
};

}  // namespace vm
