#pragma once
// What the builders of a level's pieces produce: still geometry by
// material, the solid boxes that stop the bus (buildings, posts, piers),
// the boxes that only hide it from the cameras (a tree's crown, the lower
// half of a gable roof, a bridge's deck), and the lamps that light up at
// night.

#include <cmath>
#include <vector>

#include "content/city/static_meshes.h"
#include "engine/math/math.h"

namespace vm::content {

struct SolidBox {
    Vec3 centre{0, 0, 0};  // the middle of the box
    float yaw = 0;
    Vec3 size{1, 1, 1};
};

struct Lamp {
    Vec3 position{0, 0, 0};
    Color color{1, 0.86f, 0.62f, 1};
    float range = 16;  // metres
    float intensity = 1.2f;
};

struct LevelGeometry {
    StaticMeshes meshes;
    std::vector<SolidBox> solids;
    std::vector<SolidBox> sight;
    std::vector<Lamp> lamps;

    // A solid standing on `place` (the box's base centre there).
    void solid(const Place3& place, const Vec3& size) {
        solids.push_back({place.position + Vec3{0, size.y / 2, 0}, place.yaw, size});
    }
    // The same for a box that only hides what lies behind it.
    void sight_box(const Place3& place, const Vec3& size) {
        sight.push_back({place.position + Vec3{0, size.y / 2, 0}, place.yaw, size});
    }
};

// Headings on the ground plan (see level_data.h): yaw 0 faces +z, 90 faces +x.
inline Vec3 heading_of(float yaw) {
    const float r = glm::radians(yaw);
    return {std::sin(r), 0, std::cos(r)};
}
inline Vec3 right_of(float yaw) {
    const float r = glm::radians(yaw);
    return {std::cos(r), 0, -std::sin(r)};
}
inline float yaw_of(const Vec3& d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace vm::content
