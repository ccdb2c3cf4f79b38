#include "content/lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vm::content {
namespace {

constexpr float kHeight = 0.6f;
// How far a stroke reaches past its glyph's grid: half its width, squared
// off (a slanting stroke's corner, the diagonal of that square).
constexpr float kOver = 0.8f / 6 * kHeight / 2 * 1.41422f + 1e-4f;

Bounds bounds_of(const Mesh& mesh) {
    Bounds b;
    for (const Vec3& p : mesh.positions)
        b.add(p);
    return b;
}

// Each glyph stands in its cell, the line's height and its own width, flat
// in the placement's plane and facing back along its +z (to the reader).
TEST(LetteringTest, EveryGlyphStandsInItsCellFacingTheReader) {
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-")) {
        SCOPED_TRACE(std::string(1, c));
        MeshBuilder b("glyph");
        add_lettering(b, std::string(1, c), Mat4(1), kHeight);
        const Mesh& mesh = b.mesh();
        ASSERT_GT(mesh.triangle_count(), 0u);
        const Bounds box = bounds_of(mesh);
        const float half = lettering_width(std::string(1, c), kHeight) / 2;
        EXPECT_GE(box.min.x, -half - kOver);
        EXPECT_LE(box.max.x, half + kOver);
        EXPECT_GE(box.min.y, -kHeight / 2 - kOver);
        EXPECT_LE(box.max.y, kHeight / 2 + kOver);
        EXPECT_FLOAT_EQ(box.min.z, 0);
        EXPECT_FLOAT_EQ(box.max.z, 0);
        for (const Vec3& n : mesh.normals)
            EXPECT_EQ(n, Vec3(0, 0, -1));
    }
}

// "L" then "T": the first one's stem at the left, the line centred on the
// placement, its width as lettering_width says; a placement turned about
// the up axis carries it round (a sign seen from the yard).
TEST(LetteringTest, ALineReadsFromTheLeftCentredOnItsPlacement) {
    MeshBuilder b("line");
    add_lettering(b, "LT", Mat4(1), kHeight);
    const Bounds box = bounds_of(b.mesh());
    const float width = lettering_width("LT", kHeight);
    EXPECT_NEAR(box.min.x, -box.max.x, 1e-4f);
    EXPECT_GE(box.min.x, -width / 2 - kOver);
    EXPECT_LT(box.min.x, -width / 2);
    // The L's top is its stem alone: what stands above half height on the
    // left half is narrow and at the very left.
    float stem = -1e9f;
    for (const Vec3& p : b.mesh().positions)
        if (p.y > 0 && p.x < 0) stem = std::max(stem, p.x);
    EXPECT_LT(stem, -width / 2 + 0.2f * kHeight);

    MeshBuilder turned("turned");
    add_lettering(turned, "LT", glm::rotate(Mat4(1), glm::radians(180.0f), kWorldUp), kHeight);
    const Bounds back = bounds_of(turned.mesh());
    EXPECT_NEAR(back.min.x, -box.max.x, 1e-4f);
    EXPECT_NEAR(back.max.x, -box.min.x, 1e-4f);
    for (const Vec3& n : turned.mesh().normals)
        EXPECT_NEAR(n.z, 1, 1e-5f);
}

TEST(LetteringTest, ACharacterWithoutAGlyphIsNamed) {
    MeshBuilder b("bad");
    try {
        add_lettering(b, "DEPOT!", Mat4(1), kHeight);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'!'"), std::string::npos) << e.what();
    }
    EXPECT_THROW(lettering_width("bus", kHeight), std::invalid_argument);
    EXPECT_FLOAT_EQ(lettering_width("", kHeight), 0);
}

}  // namespace
}  // namespace vm::content
