#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_shapes.h"

namespace vm {
namespace {

constexpr float kPi = 3.14159265358979f;

// The volume a closed mesh encloses (divergence theorem): positive only when
// every triangle faces outwards, and right only when there are no holes.
float signed_volume(const Mesh& m) {
    double v = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        const Vec3& b = m.positions[m.indices[t + 1]];
        const Vec3& c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

float area(const Mesh& m) {
    double s = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        s += 0.5 * glm::length(glm::cross(m.positions[m.indices[t + 1]] - a,
                                          m.positions[m.indices[t + 2]] - a));
    }
    return static_cast<float>(s);
}

// Each triangle's own normal agrees with the normals stored at its corners.
void expect_fronts_match_normals(const Mesh& m) {
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        Vec3 n = glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
        if (glm::length(n) < 1e-8f) continue;  // the pole of a rounded corner
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(glm::dot(glm::normalize(n), m.normals[m.indices[t + k]]), 0.0f)
                << m.name << " triangle " << t / 3;
    }
    for (const Vec3& n : m.normals)
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << m.name;
}

struct ClosedShape {
    const char* name;
    std::function<MeshRef()> make;
    Vec3 size;
    float volume;
    float tolerance;  // relative, for shapes that approximate curves
};

TEST(MeshShapes, ClosedShapesFaceOutwardsAndEncloseTheirVolume) {
    const float r = 0.5f, h = 2;
    const float rb = 0.3f;
    const Vec3 s{2, 1, 3};
    // A rounded box: the box less what its rounded edges and corners cut off.
    const Vec3 core = s - Vec3{2 * rb};
    const float rounded =
        core.x * core.y * core.z + 2 * rb * (core.x * core.y + core.y * core.z + core.x * core.z) +
        kPi * rb * rb * (core.x + core.y + core.z) + 4.0f / 3 * kPi * rb * rb * rb;
    const ClosedShape shapes[] = {
        {"box", [&] { return make_box_mesh(s); }, s, s.x * s.y * s.z, 1e-4f},
        {"cylinder",
         [&] { return make_cylinder_mesh(r, r, h, 48); },
         {1, 2, 1},
         kPi * r * r * h,
         0.01f},
        {"cone",
         [&] { return make_cylinder_mesh(r, 0, h, 48); },
         {1, 2, 1},
         kPi * r * r * h / 3,
         0.01f},
        {"wedge", [&] { return make_wedge_mesh(s); }, s, s.x * s.y * s.z / 2, 1e-4f},
        {"rounded box", [&] { return make_rounded_box_mesh(s, rb, 6); }, s, rounded, 0.01f},
        // A radius past the smallest half-side is cut down to it: still closed.
        {"rounded box, radius too large", [&] { return make_rounded_box_mesh(s, 9, 6); }, s, 0, -1},
    };
    for (const ClosedShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        MeshRef m = shape.make();
        EXPECT_EQ(m->check(), "");
        expect_fronts_match_normals(*m);
        Bounds b = m->bounds();
        EXPECT_NEAR(b.size().x, shape.size.x, 1e-3f);
        EXPECT_NEAR(b.size().y, shape.size.y, 1e-3f);
        EXPECT_NEAR(b.size().z, shape.size.z, 1e-3f);
        EXPECT_NEAR(glm::length(b.center()), 0, 1e-4f);
        if (shape.tolerance >= 0)
            EXPECT_NEAR(signed_volume(*m), shape.volume, shape.volume * shape.tolerance);
        else
            EXPECT_GT(signed_volume(*m), 0);
    }
}

TEST(MeshShapes, BoxUvsAreMetresWithVUpOnTheSides) {
    MeshRef m = make_box_mesh({4, 3, 2});
    for (std::size_t i = 0; i < m->positions.size(); ++i) {
        const Vec3& n = m->normals[i];
        if (n.y != 0) continue;
        // v is the height above the bottom; u spans the face's width.
        EXPECT_NEAR(m->uvs[i].y, m->positions[i].y + 1.5f, 1e-5f);
        float width = std::abs(n.x) > 0 ? 2.0f : 4.0f;
        EXPECT_TRUE(std::abs(m->uvs[i].x) < 1e-5f || std::abs(m->uvs[i].x - width) < 1e-5f);
    }
}

TEST(MeshShapes, PlaneIsCutIntoCellsFacingUp) {
    MeshRef m = make_plane_mesh({20, 10}, {4, 4});
    EXPECT_EQ(m->check(), "");
    EXPECT_EQ(m->triangle_count(), 5u * 3u * 2u);  // ceil(20/4) by ceil(10/4)
    EXPECT_NEAR(area(*m), 200, 1e-3f);
    expect_fronts_match_normals(*m);
    for (const Vec3& n : m->normals)
        EXPECT_EQ(n, Vec3(0, 1, 0));
}

TEST(MeshRibbon, StraightStripHasTheRoadsAreaUvsAndSteps) {
    const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 40}};
    RibbonStyle style;
    style.width = 8;
    style.max_step = 5;
    MeshRef m = make_ribbon_mesh(path, style);
    EXPECT_EQ(m->check(), "");
    EXPECT_NEAR(area(*m), 320, 1e-2f);
    EXPECT_EQ(m->triangle_count(), 16u);  // eight pieces of 5 m
    expect_fronts_match_normals(*m);
    Bounds b = m->bounds();
    EXPECT_NEAR(b.min.x, -4, 1e-5f);
    EXPECT_NEAR(b.max.x, 4, 1e-5f);
    for (std::size_t i = 0; i < m->positions.size(); ++i) {
        EXPECT_NEAR(m->uvs[i].x, m->positions[i].x + 4, 1e-4f);  // across, from the left
        EXPECT_NEAR(m->uvs[i].y, m->positions[i].z, 1e-4f);      // along
        EXPECT_NEAR(m->normals[i].y, 1, 1e-5f);
    }
}

TEST(MeshRibbon, OffsetLiftAndBendsKeepTheWidth) {
    // A right-angle bend: at the corner the edges meet at the mitre, each
    // leg keeps its width, and an offset strip runs parallel to the path.
    const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 20}, {20, 0, 20}};
    RibbonStyle style;
    style.width = 2;
    style.offset = 3;
    style.lift = 0.05f;
    style.max_step = 100;
    MeshRef m = make_ribbon_mesh(path, style);
    expect_fronts_match_normals(*m);
    for (const Vec3& p : m->positions)
        EXPECT_NEAR(p.y, 0.05f, 1e-5f);
    // The first section: the path at x 0, the strip 2 to 4 to its right.
    EXPECT_NEAR(m->positions[0].x, 2, 1e-4f);
    EXPECT_NEAR(m->positions[1].x, 4, 1e-4f);
    // At the bend (inside the turn) the strip's edges are the mitre corners.
    EXPECT_NEAR(m->positions[2].x, 2, 1e-3f);
    EXPECT_NEAR(m->positions[2].z, 18, 1e-3f);
    EXPECT_NEAR(m->positions[3].x, 4, 1e-3f);
    EXPECT_NEAR(m->positions[3].z, 16, 1e-3f);
    // Its centre line, 3 m inside the path, runs 17 m along each leg.
    EXPECT_NEAR(area(*m), 2 * (17 + 17), 1e-2f);
}

TEST(MeshRibbon, KerbStandsUpWithOutwardSidesAndClosedRings) {
    const std::vector<Vec3> square{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    RibbonStyle kerb;
    kerb.width = 0.3f;
    kerb.height = 0.15f;
    kerb.closed = true;
    MeshRef ring = make_ribbon_mesh(square, kerb);
    EXPECT_EQ(ring->check(), "");
    expect_fronts_match_normals(*ring);
    Bounds b = ring->bounds();
    EXPECT_NEAR(b.max.y, 0.15f, 1e-5f);
    EXPECT_NEAR(b.min.y, 0, 1e-5f);
    // Closed: the top's area is the ring's, 4 sides of 10 m at 0.3 m.
    float top = 0;
    for (std::size_t t = 0; t < ring->indices.size(); t += 3)
        if (ring->normals[ring->indices[t]].y > 0.5f) {
            const Vec3& a = ring->positions[ring->indices[t]];
            top += 0.5f * glm::length(glm::cross(ring->positions[ring->indices[t + 1]] - a,
                                                 ring->positions[ring->indices[t + 2]] - a));
        }
    EXPECT_NEAR(top, 4 * 10 * 0.3f, 1e-3f);

    // Open ends get end walls: a straight kerb with its (missing) bottom
    // added would enclose length x width x height.
    const std::vector<Vec3> line{{0, 0, 0}, {0, 0, 6}};
    kerb.closed = false;
    MeshRef open = make_ribbon_mesh(line, kerb);
    MeshBuilder closed_up("kerb+bottom");
    closed_up.add(*open);
    closed_up.add_quad({-0.15f, 0, 0}, {0.3f, 0, 0}, {0, 0, 6}, {0, -1, 0}, {0, 0}, {1, 1});
    EXPECT_NEAR(signed_volume(closed_up.mesh()), 6 * 0.3f * 0.15f, 1e-4f);
}

TEST(MeshRibbon, RefusesPathsWithoutLengthAndBadWidths) {
    const std::vector<Vec3> one{{1, 0, 1}, {1, 0, 1.0001f}};
    const std::vector<Vec3> two{{0, 0, 0}, {0, 0, 5}};
    RibbonStyle style;
    EXPECT_THROW(make_ribbon_mesh(one, style), std::invalid_argument);
    EXPECT_THROW(make_ribbon_mesh(std::span<const Vec3>{}, style), std::invalid_argument);
    style.width = 0;
    EXPECT_THROW(make_ribbon_mesh(two, style), std::invalid_argument);
}

}  // namespace
}  // namespace vm
