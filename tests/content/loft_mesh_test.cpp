#include "content/loft_mesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm::content {
namespace {

// The volume a closed mesh holds, positive when its fronts all face out
// (the sum of the signed tetrahedra from the origin to each triangle).
float volume(const Mesh& m) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

struct LoftCase {
    std::string name;
    std::vector<Vec2> outline;
    std::vector<LoftStation> stations;
    float volume;     // cubic metres
    float tolerance;  // of the volume: a curve's steps cut a little off
};

// Half a disc of radius 1 in section; a body 2 m wide with its four corners
// rounded by 0.5 m in plan.
const float kHalfDisc = 3.14159265f / 2;
const float kRoundedPlan = 8 - (4 - 3.14159265f) * 0.25f;

TEST(LoftMeshTest, ALoftIsClosedAndHoldsItsVolumeWithEveryFaceOutwards) {
    const LoftCase cases[] = {
        {"box", loft_box_outline(), {{0, 1, 0, 2}, {3, 1, 0, 2}}, 12, 1e-4f},
        // A step down at z = 2, as over a wheel arch's wall.
        {"step",
         loft_box_outline(),
         {{0, 1, 0, 2}, {2, 1, 0, 2}, {2, 1, 1, 2}, {3, 1, 1, 2}},
         10,
         1e-4f},
        // Stations that go nowhere add nothing.
        {"repeated station",
         loft_box_outline(),
         {{0, 1, 0, 2}, {1, 1, 0, 2}, {1, 1, 0, 2}, {3, 1, 0, 2}},
         12,
         1e-4f},
        {"tapering", loft_box_outline(), {{0, 1, 0, 1}, {2, 0.5f, 0, 1}}, 3, 1e-4f},
        {"rounded plan", loft_box_outline(), rounded_run(0, 4, 1, 0, 1, 0.5f, 0.5f, 24),
         kRoundedPlan, 2e-3f},
        {"square back, round front", loft_box_outline(), rounded_run(0, 4, 1, 0, 1, 0, 0.5f, 24),
         8 - (4 - 3.14159265f) * 0.125f, 2e-3f},
        {"rounded top",
         loft_rounded_top_outline(1, 1, 24),
         {{0, 1, 0, 1}, {2, 1, 0, 1}},
         2 * kHalfDisc,
         3e-3f},
    };
    for (const LoftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshRef mesh = make_loft_mesh(c.outline, c.stations);
        ASSERT_EQ(mesh->check(), "");
        EXPECT_NEAR(volume(*mesh), c.volume, c.tolerance);
        // Each corner's normal leans the way its triangle faces.
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const Vec3 a = mesh->positions[mesh->indices[t]];
            const Vec3 face = glm::cross(mesh->positions[mesh->indices[t + 1]] - a,
                                         mesh->positions[mesh->indices[t + 2]] - a);
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(glm::dot(mesh->normals[mesh->indices[t + k]], face), 0)
                    << "triangle " << t / 3;
        }
    }
}

TEST(LoftMeshTest, StandingFacesAreMappedByTheirHeightAboveTheFoot) {
    const LoftStation stations[] = {
        {-1, 1, 0.4f, 1.5f}, {1, 1, 0.4f, 1.5f}, {1, 1, 0.9f, 1.5f}, {2, 1, 0.9f, 1.5f}};
    const MeshRef mesh = make_loft_mesh(loft_box_outline(), stations, 0.4f);
    int standing = 0;
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        if (std::abs(mesh->normals[i].y) > 0.5f) continue;
        ++standing;
        EXPECT_NEAR(mesh->uvs[i].y, mesh->positions[i].y - 0.4f, 1e-5f) << "vertex " << i;
    }
    EXPECT_GT(standing, 20);
}

TEST(LoftMeshTest, NormalsAreSmoothRoundACurveAndSharpAtACorner) {
    // Round the top corners: the vertex normals there lean between up and out.
    const LoftStation stations[] = {{0, 1, 0, 1}, {2, 1, 0, 1}};
    const MeshRef round = make_loft_mesh(loft_rounded_top_outline(0.5f, 0.5f, 4), stations);
    const MeshRef box = make_loft_mesh(loft_box_outline(), stations);
    auto leaning = [](const Mesh& m) {
        int n = 0;
        for (const Vec3& v : m.normals)
            if (std::abs(v.x) > 0.1f && v.y > 0.1f) ++n;
        return n;
    };
    EXPECT_GT(leaning(*round), 8);
    EXPECT_EQ(leaning(*box), 0);
}

TEST(LoftMeshTest, StationsThatWouldTurnItInsideOutAreRefused) {
    const std::pair<std::vector<LoftStation>, std::string> cases[] = {
        {{{0, 1, 0, 1}}, "loft: two stations at least"},
        {{{0, 1, 0, 1}, {2, 1, 0, 1}, {1, 1, 0, 1}}, "loft: station 2 goes backwards"},
        // An arch that rises over the body's top.
        {{{0, 1, 0, 1}, {1, 1, 1.2f, 1}}, "loft: station 1 has its top under its foot"},
        {{{0, -1, 0, 1}, {1, 1, 0, 1}}, "loft: station 0 has a negative width"},
    };
    for (const auto& [stations, message] : cases) {
        try {
            make_loft_mesh(loft_box_outline(), stations);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

}  // namespace
}  // namespace vm::content
