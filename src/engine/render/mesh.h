#pragma once
// Triangle meshes, built in code (no binary assets). Shared between objects.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace vm {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;  // three per triangle
};

using MeshRef = std::shared_ptr<const Mesh>;

// An axis-aligned box centred on the origin, with flat normals.
MeshRef make_box_mesh(const Vec3& size);

}  // namespace vm
