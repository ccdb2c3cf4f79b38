/*
 * Checks how meshes are merged, how a malformed mesh is described and how bounds are carried
 * through a transform. The merge tests place boxes and a plane through merge_meshes or a
 * MeshBuilder, then find each piece again by vertex offset, which works because pieces are laid
 * down in the order given. The enclosed volume stands in for a check of the winding, since a piece
 * turned inside out would count as negative.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_shapes.h"

namespace vm {
namespace {

// Adds up the signed tetrahedra between the origin and each triangle, a . (b x c) / 6. The index
// count must be a multiple of three, or the loop reads past the end.
float signed_volume(const Mesh& m) {
    double v = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        v += glm::dot(m.positions[m.indices[t]],
                      glm::cross(m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]])) /
             6.0;
    return static_cast<float>(v);
}

TEST(MeshMerge, PiecesKeepTheirPlacesTintsAndFronts) {
    MeshRef box = make_box_mesh({1, 1, 1});
    MeshRef plane = make_plane_mesh({2, 2}, {2, 2});
    const Color red{1, 0, 0, 1};
    const std::vector<MeshPart> parts{
        {box.get(), glm::translate(Mat4(1), Vec3{10, 0, 0}), red},
        // Stretched 2 x 4 x 1 and mirrored in x: still a closed box facing out.
        {box.get(), glm::scale(Mat4(1), Vec3{-2, 4, 1}), {1, 1, 1, 1}},
        {nullptr, Mat4(1), red},
        {plane.get(), Mat4(1), {0, 0, 1, 1}},
    };
    MeshRef merged = merge_meshes("block", parts);
    EXPECT_EQ(merged->check(), "");
    EXPECT_EQ(merged->name, "block");
    // The part with a null mesh is skipped and adds no vertices.
    EXPECT_EQ(merged->vertex_count(), 2 * box->vertex_count() + plane->vertex_count());
    ASSERT_EQ(merged->colors.size(), merged->vertex_count());
    EXPECT_EQ(merged->colors.front(), red);
    // The second box starts right after the first one's vertices; its white tint equals a default
    // Color.
    EXPECT_EQ(merged->colors[box->vertex_count()], Color{});
    EXPECT_EQ(merged->colors.back(), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(merged->positions[0].x, box->positions[0].x + 10, 1e-5f);

    // The two boxes' volumes, 1 and 8, both positive; the plane adds none.
    EXPECT_NEAR(signed_volume(*merged), 9, 1e-4f);
    // Normals survive the stretch: unit length, still at right angles to
    // their faces (x faces of the stretched box point along x).
    for (std::size_t i = box->vertex_count(); i < 2 * box->vertex_count(); ++i) {
        EXPECT_NEAR(glm::length(merged->normals[i]), 1, 1e-5f);
        const Vec3& n = box->normals[i - box->vertex_count()];
        // The mirror turns the x normals round, (1, 0, 0) to (-1, 0, 0), so only the size of the
        // dot product is compared.
        EXPECT_NEAR(std::abs(glm::dot(merged->normals[i], n)), 1, 1e-5f);
    }
}

TEST(MeshMerge, WhiteOnlyMeshesCarryNoColoursAndBuildEmptiesTheBuilder) {
    MeshBuilder b("plain");
    b.add(*make_box_mesh({1, 2, 3}));
    EXPECT_TRUE(b.mesh().colors.empty());
    b.add(*make_box_mesh({1, 1, 1}), Mat4(1), {0.5f, 0.5f, 0.5f, 1});
    ASSERT_EQ(b.mesh().colors.size(), b.vertex_count());
    EXPECT_EQ(b.mesh().colors.front(), Color{});  // filled in for the earlier vertices
    MeshRef built = b.build();
    // Two boxes of 24 vertices, four for each of six faces.
    EXPECT_EQ(built->vertex_count(), 48u);
    EXPECT_EQ(b.vertex_count(), 0u);
    // Building again gives a mesh without vertices, but the builder's name outlives the first
    // build.
    EXPECT_EQ(b.build()->name, "plain");
}

TEST(MeshCheck, NamesWhatIsWrong) {
    Mesh m;
    m.name = "bad";
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m.indices = {0, 1, 2};
    EXPECT_EQ(m.check(), "");
    // Three positions allow indices 0 to 2, so 3 is the first bad value.
    m.indices = {0, 1, 3};
    EXPECT_EQ(m.check(), "mesh 'bad': index 3 at 2 is past its 3 positions");
    m.indices = {0, 1};
    EXPECT_NE(m.check().find("not whole triangles"), std::string::npos);
    m.indices = {0, 1, 2};
    // Empty uvs passed above; once there are some, there must be one for each position.
    m.uvs = {{0, 0}};
    EXPECT_EQ(m.check(), "mesh 'bad': uvs has 1 entries for 3 positions");
}

TEST(MeshBounds, TransformedBoxHoldsEveryCorner) {
    Bounds b = make_box_mesh({2, 2, 2})->bounds();
    Bounds turned = b.transformed(glm::rotate(Mat4(1), glm::radians(45.0f), Vec3{0, 1, 0}));
    // The half-side is 1, so a corner turned by 45 degrees reaches cos 45 + sin 45 = 1.414 along
    // x.
    EXPECT_NEAR(turned.max.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.max.y, 1, 1e-5f);
    EXPECT_TRUE(Bounds{}.transformed(Mat4(1)).empty);
}

}  // namespace
}  // namespace vm
