#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_scene.h"

namespace vm {
namespace {

// An empty town group 100 m along x, so that mixing up group and world space shows in the numbers.
// Stone and paint differ in name and colour alone; glass also differs in its blend.
struct StaticBatchTest : ::testing::Test {
    World world;
    SceneObject* town = nullptr;
    MaterialRef stone = make_material("Stone", {0.5f, 0.5f, 0.5f, 1});
    MaterialRef glass = make_material(
        Material{.name = "Glass", .color = {0.2f, 0.3f, 0.4f, 1}, .blend = Blend::Transparent});
    MaterialRef paint = make_material("Paint", {0.9f, 0.1f, 0.1f, 1});
    MeshRef box = make_box_mesh({1, 1, 1});

    void SetUp() override {
        world.scenes().register_scene("S", [&](Scene& s) {
            town = &s.create("Town");
            town->transform().set_position({100, 0, 0});
            town->add<StaticGroup>().chunk_size = 10;
        });
        ASSERT_TRUE(world.load_immediately("S"));
    }
    // Puts a static box under the parent, at a position in the parent's space. The default tint is
    // white and leaves the material's colour as it is. The object is returned so that a test can
    // hide it later.
    SceneObject& add(SceneObject& parent, Vec3 at, MaterialRef m, Color tint = {}) {
        auto& o = parent.create_child("Box");
        o.transform().set_local_position(at);
        auto& r = o.add<MeshRenderer>();
        r.mesh = box;
        r.material = std::move(m);
        r.tint = tint;
        r.is_static = true;
        return o;
    }
};

TEST_F(StaticBatchTest, MergesPerMaterialInChunksOfTheGroupsSpace) {
    // Two stone boxes in one cell, one far off in another, a glass box;
    // and a box in a nested group, which is that group's.
    add(*town, {1, 0, 1}, stone, {1, 0, 0, 1});
    // With cells of 10, x = 1 and x = 3 both fall in the first cell, and x = 45 in the fifth.
    add(*town, {3, 0, 2}, stone);
    add(*town, {45, 0, 1}, stone);
    add(*town, {2, 0, 2}, glass);
    auto& inner = town->create_child("Inner");
    inner.add<StaticGroup>();
    add(inner, {0, 0, 0}, stone);

    StaticBatch batch;
    batch.build(*town, 10);
    ASSERT_EQ(batch.parts().size(), 2u);
    // Three stone boxes and the glass one; the box under Inner is not counted.
    EXPECT_EQ(batch.source_count(), 4u);
    const StaticBatch::Part& s = batch.parts()[0];
    EXPECT_EQ(s.material->name, "Plain colours");
    ASSERT_EQ(s.chunks.size(), 2u);
    // A chunk's count is in indices, 36 for each box.
    EXPECT_EQ(s.chunks[0].count, 2u * 36u);
    EXPECT_EQ(s.chunks[1].count, 36u);
    // Group space: the town's own position is not in the vertices.
    EXPECT_NEAR(s.chunks[1].bounds.center().x, 45, 1e-4f);
    EXPECT_EQ(s.mesh.check(), "");
    ASSERT_EQ(s.mesh.colors.size(), s.mesh.positions.size());  // the colours and the red tint
    EXPECT_EQ(batch.parts()[1].mesh.colors.size(), 0u);        // no tints: no colours
    EXPECT_EQ(batch.triangle_count(), 4u * 12u);
    // The root of an object is the nearest group above it, so Inner wins over the town.
    EXPECT_EQ(&static_group_root(inner.child(0)), &inner);
}

TEST_F(StaticBatchTest, PlainColoursShareOnePartAndKeepTheirColours) {
    // Stone and paint differ only in colour: one part, the colours in the
    // vertices (times the tint); the glass blends, so it stays apart.
    add(*town, {1, 0, 1}, stone);
    add(*town, {2, 0, 1}, paint, {0.5f, 1, 1, 1});
    add(*town, {3, 0, 1}, glass);
    StaticBatch batch;
    batch.build(*town, 10);
    ASSERT_EQ(batch.parts().size(), 2u);
    const StaticBatch::Part& plain = batch.parts()[0];
    EXPECT_EQ(plain.material->color, (Color{1, 1, 1, 1}));
    // The shared part gets a white material of its own, since the vertex colours are multiplied by
    // it; using stone would darken them twice.
    EXPECT_NE(plain.material, stone);
    ASSERT_EQ(plain.mesh.colors.size(), 48u);
    EXPECT_EQ(plain.mesh.colors[0], stone->color);
    // Vertex 24 is the first of the second box: paint's red 0.9 times the tint's 0.5 is 0.45, and
    // green stays 0.1 x 1.
    EXPECT_NEAR(plain.mesh.colors[24].r, 0.45f, 1e-5f);
    EXPECT_NEAR(plain.mesh.colors[24].g, 0.1f, 1e-5f);
    EXPECT_EQ(batch.parts()[1].material, glass);
}

TEST_F(StaticBatchTest, HiddenSourcesLeaveTheirChunks) {
    auto& a = add(*town, {1, 0, 1}, stone);
    auto& b = add(*town, {2, 0, 2}, stone);
    StaticBatch batch;
    batch.build(*town, 10);
    const auto before = batch.indices_version();
    // Nothing has changed since the build, so there is nothing to refresh.
    EXPECT_FALSE(batch.refresh_visibility());
    a.set_active(false);
    ASSERT_TRUE(batch.refresh_visibility());
    // The version grows when the indices change, which lets a holder of a copy see that it is out
    // of date.
    EXPECT_GT(batch.indices_version(), before);
    EXPECT_EQ(batch.parts()[0].chunks[0].count, 36u);
    // Switching off the renderer hides a box just as switching off its object does.
    b.get<MeshRenderer>().set_enabled(false);
    ASSERT_TRUE(batch.refresh_visibility());
    EXPECT_EQ(batch.triangle_count(), 0u);
    a.set_active(true);
    b.get<MeshRenderer>().set_enabled(true);
    batch.refresh_visibility();
    // Both boxes come back without another build: hiding takes out indices, and the sources stay
    // known.
    EXPECT_EQ(batch.triangle_count(), 24u);
}

TEST_F(StaticBatchTest, LampsAreBakedWhereTheyReach) {
    add(*town, {0, 0, 0}, stone);
    add(*town, {40, 0, 0}, stone);
    StaticBatch batch;
    batch.build(*town, 10);
    // Above the first box (world x 100), out of the second's reach.
    BakedLight lamp{.position = {100, 3, 0}, .color = {1, 0.8f, 0.5f}, .range = 6};
    // The matrix takes the vertices to world space, where the town's x = 0 is the lamp's x = 100.
    // Without it the first box would seem 100 m away and stay dark.
    batch.bake(std::span(&lamp, 1), town->transform().world_matrix());
    const StaticBatch::Part& p = batch.parts()[0];
    float near_top = 0, far_all = 0;
    for (std::size_t v = 0; v < p.mesh.positions.size(); ++v) {
        const Vec3& pos = p.mesh.positions[v];
        // The first box's top is at y = 0.5, 2.5 m under the lamp and well within its range of 6;
        // the other box is 40 m off.
        if (pos.x < 5 && p.mesh.normals[v].y > 0.5f) near_top = std::max(near_top, p.light[v].x);
        if (pos.x > 30) far_all = std::max(far_all, p.light[v].x);
    }
    EXPECT_GT(near_top, 0.3f);
    EXPECT_LT(far_all, 1e-5f);
    // The falloff: nothing at the range, full towards the lamp.
    EXPECT_EQ(lamp_light(lamp, {100, 3 - 6.5f, 0}, {0, 1, 0}), Vec3(0));
    EXPECT_GT(lamp_light(lamp, {100, 2, 0}, {0, 1, 0}).x, 0.9f);
    EXPECT_EQ(lamp_light(lamp, {100, 2, 0}, {0, -1, 0}), Vec3(0));  // facing away
}

TEST_F(StaticBatchTest, AfterItsUploadAPartKeepsOnlyWhatTheLampsNeed) {
    add(*town, {1, 0, 1}, stone, {1, 0, 0, 1});
    StaticBatch batch;
    batch.build(*town, 10);
    const Mesh& whole = batch.upload_data(0);
    EXPECT_EQ(whole.uvs.size(), whole.positions.size());
    EXPECT_EQ(whole.colors.size(), whole.positions.size());
    batch.release_upload_data();
    const Mesh& kept = batch.parts()[0].mesh;
    EXPECT_TRUE(kept.uvs.empty());
    EXPECT_TRUE(kept.colors.empty());
    ASSERT_EQ(kept.normals.size(), kept.positions.size());
    BakedLight lamp{.position = {101, 3, 1}, .range = 6};
    batch.bake(std::span(&lamp, 1), town->transform().world_matrix());
    float brightest = 0;
    for (const Vec3& l : batch.parts()[0].light)
        brightest = std::max(brightest, l.x);
    EXPECT_GT(brightest, 0.3f) << "the lamps still bake";
    // The baked light goes too once uploaded, and a bake makes it again whole.
    const std::vector<Vec3> baked = batch.parts()[0].light;
    batch.release_light();
    EXPECT_TRUE(batch.parts()[0].light.empty());
    batch.bake(std::span(&lamp, 1), town->transform().world_matrix());
    EXPECT_EQ(batch.parts()[0].light, baked);
    // Asking again is an error that names the group and the part, not white vertices.
    try {
        batch.upload_data(0);
        ADD_FAILURE() << "a second upload was given vertices without uvs and colours";
    } catch (const UploadDataReleased& e) {
        EXPECT_NE(std::string(e.what()).find("'Town'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'Plain colours'"), std::string::npos) << e.what();
    }
    // Merged again, the batch has all of them again.
    batch.build(*town, 10);
    EXPECT_EQ(batch.upload_data(0).colors.size(), batch.upload_data(0).positions.size());
}

TEST_F(StaticBatchTest, SceneMergesGroupsOnSightAndAgainForLateRenderers) {
    add(*town, {1, 0, 1}, stone);
    auto& moving = town->create_child("Walker");
    auto& r = moving.add<MeshRenderer>();
    r.mesh = box;
    r.material = stone;
    // The cameras are made in falling order of depth, so finding depth 3 at the back shows that
    // the scene sorts them, lowest first.
    world.scene().create("Far").add<Camera>().depth = 3;
    world.scene().create("Near").add<Camera>().depth = -1;
    RenderScene scene;
    scene.update(world);
    ASSERT_EQ(scene.batches().size(), 1u);
    // Only the static box is merged; the walker stands under the same group but is not static.
    EXPECT_EQ(scene.batches()[0]->triangle_count(), 12u);
    ASSERT_EQ(scene.items().size(), 1u);  // the one that is not static
    ASSERT_EQ(scene.cameras().size(), 2u);
    EXPECT_EQ(scene.cameras().back().camera->depth, 3);

    add(*town, {2, 0, 2}, paint);
    world.settle();
    scene.update(world);
    ASSERT_EQ(scene.batches().size(), 1u);
    // The late box joins the group's one batch instead of starting a second: 2 x 12 triangles.
    EXPECT_EQ(scene.batches()[0]->triangle_count(), 24u);

    // A lamp switched on bakes again.
    auto& lamp = world.scene().create("Lamp");
    lamp.transform().set_position({101, 2, 1});
    auto& light = lamp.add<Light>();
    light.type = LightType::Point;
    scene.update(world);
    ASSERT_EQ(scene.baked_lights().size(), 1u);
    // The lamp has no parent, so the position set on it is also its world position, which is what
    // the baked light holds.
    EXPECT_EQ(scene.baked_lights()[0].position, Vec3(101, 2, 1));
}

// A level's still geometry is merged once: its renderers give their meshes
// back, hiding one still takes its triangles out, and a renderer that comes
// later is drawn on its own instead of merging a group whose sources are gone.
TEST_F(StaticBatchTest, AGroupThatGaveItsMeshesBackDrawsLateRenderersOnTheirOwn) {
    town->get<StaticGroup>().release_meshes = true;
    auto& first = add(*town, {1, 0, 1}, stone);
    add(*town, {5, 0, 1}, stone);
    world.scene().create("Eye").add<Camera>();
    RenderScene scene;
    scene.update(world);
    ASSERT_EQ(scene.batches().size(), 1u);
    EXPECT_EQ(scene.batches()[0]->triangle_count(), 24u);
    EXPECT_EQ(first.get<MeshRenderer>().mesh, nullptr);
    EXPECT_EQ(box.use_count(), 1) << "the merged copy alone holds the triangles";

    first.set_active(false);
    world.settle();
    scene.update(world);
    ASSERT_EQ(scene.batches().size(), 1u);
    EXPECT_EQ(scene.batches()[0]->triangle_count(), 12u);

    auto& late = add(*town, {2, 0, 2}, paint);
    world.settle();
    scene.update(world);
    ASSERT_EQ(scene.batches().size(), 1u);
    EXPECT_EQ(scene.batches()[0]->triangle_count(), 12u);
    ASSERT_EQ(scene.items().size(), 1u);
    EXPECT_EQ(scene.items()[0].renderer, &late.get<MeshRenderer>());
    EXPECT_NE(late.get<MeshRenderer>().mesh, nullptr);
}

}  // namespace
}  // namespace vm
