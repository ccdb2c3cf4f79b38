// The buildings of a block as the player sees them: a gabled house's
// triangular ends are of its walls' colour and carry no windows (the window
// pattern keeps to the storeys below the eaves).
#include "content/city/block_builder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/city/city_materials.h"

namespace vm::content {
namespace {

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f;
}

bool near(const Vec3& a, const Vec3& b) {
    return glm::length(a - b) < 0.01f;
}

TEST(BlockBuilderTest, GableEndsTakeTheirWallsColourAndCarryNoWindows) {
    const CityMaterials& m = CityMaterials::get();
    int gabled = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        BlockData b;
        b.style = BlockStyle::Terrace;
        b.position = {40, 0, -20};
        b.yaw = 30;
        b.size = {40, 1, 14};
        b.floors_min = 2;
        b.floors_max = 5;
        b.seed = seed;
        LevelGeometry out;
        build_block(b, out);
        const Mesh& facade = out.meshes.at(m.plaster).mesh();
        ASSERT_FALSE(facade.positions.empty());
        // Window rows are drawn by height in the texture: a vertex whose uv
        // height is not its height above the ground would put a row of
        // windows where there is no storey.
        for (std::size_t i = 0; i < facade.positions.size(); ++i)
            ASSERT_NEAR(facade.uvs[i].y, facade.positions[i].y, 1e-3f) << "facade vertex " << i;
        // The gable ends: each corner at the eaves meets a wall's top corner
        // of the same colour as the player sees it.
        const MaterialAlias ends = resolve_material(m.plaster_plain);
        const Mesh& plain = out.meshes.at(m.plaster_plain).mesh();
        int corners = 0;
        for (std::size_t i = 0; i < plain.positions.size(); ++i) {
            const Color seen = times(ends.base->color, plain.colors[i]);
            bool on_wall = false, matches = false;
            for (std::size_t j = 0; j < facade.positions.size(); ++j) {
                if (!near(plain.positions[i], facade.positions[j])) continue;
                on_wall = true;
                matches = matches || same(seen, times(m.plaster->color, facade.colors[j]));
            }
            if (!on_wall) continue;  // the apex
            ++corners;
            EXPECT_TRUE(matches) << "gable corner " << i << " differs from its wall";
        }
        EXPECT_EQ(corners * 3, static_cast<int>(plain.positions.size()) * 2)
            << "two of every gable's three corners stand on its walls";
        if (corners > 0) ++gabled;
    }
    EXPECT_GE(gabled, 3) << "enough gabled terraces among the seeds to tell";
}

}  // namespace
}  // namespace vm::content
