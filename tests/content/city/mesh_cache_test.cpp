// Shared meshes are made once per key, and the caches of the city's
// builders do not keep every size they were ever asked for.

#include <gtest/gtest.h>

#include "content/city/mesh_cache.h"
#include "content/city/static_meshes.h"
#include "engine/render/mesh_shapes.h"

namespace vm::content {
namespace {

TEST(MeshCacheTest, AKeyIsMadeOnceUntilTheCacheStartsAfresh) {
    MeshCache<int> cache;
    int made = 0;
    auto make = [&] {
        ++made;
        return make_box_mesh({1, 1, 1});
    };
    const MeshRef first = cache.get(0, make);
    EXPECT_EQ(cache.get(0, make), first);
    EXPECT_EQ(made, 1);
    const std::weak_ptr<const Mesh> unused = cache.get(1, make);
    for (int key = 2; key < static_cast<int>(MeshCache<int>::kLimit); ++key)
        cache.get(key, make);
    EXPECT_FALSE(unused.expired()) << "full, not yet past its limit";
    cache.get(static_cast<int>(MeshCache<int>::kLimit), make);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(unused.expired()) << "a mesh nobody uses is let go";
    // One still in use lives on; asked for again, it is made anew.
    EXPECT_EQ(first->vertex_count(), 24u);
    EXPECT_NE(cache.get(0, make), first);
}

TEST(MeshCacheTest, TheCitysShapesOfEverySizeAreNotKeptForTheSession) {
    const std::weak_ptr<const Mesh> trunk = standing_cylinder(0.22f, 0.16f, 3.0f, 5, false);
    const std::weak_ptr<const Mesh> crate = standing_box({1, 1, 1});
    // Trees and crates of random sizes, level after level.
    for (int i = 1; i <= 3000; ++i) {
        const float size = 1 + static_cast<float>(i) * 1e-3f;
        standing_cylinder(0.22f, 0.16f, 3.0f * size, 5, false);
        standing_box({size, 1, 1});
    }
    EXPECT_TRUE(trunk.expired());
    EXPECT_TRUE(crate.expired());
}

}  // namespace
}  // namespace vm::content
