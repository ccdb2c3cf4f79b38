#include "engine/render/mesh.h"

namespace vm {

MeshRef make_box_mesh(const Vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "box";
    Vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes (u x v = normal).
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        auto base = static_cast<std::uint32_t>(mesh->positions.size());
        for (int i = 0; i < 4; ++i) {
            float su = (i == 1 || i == 2) ? 1.0f : -1.0f;
            float sv = (i >= 2) ? 1.0f : -1.0f;
            mesh->positions.push_back((f.n + f.u * su + f.v * sv) * h);
            mesh->normals.push_back(f.n);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh->indices.push_back(base + i);
    }
    return mesh;
}

}  // namespace vm
