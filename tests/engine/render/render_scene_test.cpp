/*
 * Checks where a RenderScene draws things that move with a physics body when a frame falls between
 * two physics steps. A bus is driven up to speed, its last two positions are noted, and half a
 * frame is run so that the drawn place should be their midpoint. The same blend must reach a loose
 * renderer, a merged static group and a camera that merely follows the bus. A body moved by code
 * must skip the blend.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/scene_test.h"
#include "support/test_bus.h"

namespace vm {
namespace {

// A bus on a ground plane with one loose part, one static part and a chase camera. The pointers
// are set while the scene loads, so they are valid only after SetUp.
struct RenderSceneTest : test::SceneTest {
    test::TestBus bus;
    SceneObject* body_part = nullptr;
    SceneObject* chase = nullptr;

    void SetUp() override {
        add_vehicle_systems(world);
        load([&](Scene& s) {
            test::make_ground(s);
            bus = test::make_bus(s);
            body_part = &bus.object->create_child("Paint");
            body_part->transform().set_local_position({0, 1, 0});
            auto& r = body_part->add<MeshRenderer>();
            r.mesh = make_box_mesh({2, 2, 10});
            r.material = make_material("Paint", {1, 1, 0, 1});
            // The bus's fixed parts as one group that rides on it.
            bus.object->add<StaticGroup>();
            auto& glass = bus.object->create_child("Glass").add<MeshRenderer>();
            glass.mesh = make_box_mesh({2, 1, 8});
            glass.material = make_material("Glass", {0.2f, 0.3f, 0.4f, 1});
            // Being static, the glass goes into the bus's batch, while the paint stays an item of
            // its own.
            glass.is_static = true;
            chase = &s.create("Chase");
            chase->add<ChaseCamera>();
            // The camera sits on a child, so the scene has to find the blend through the chase
            // object above it.
            chase->create_child("Lens").add<Camera>();
        });
    }
};

TEST_F(RenderSceneTest, BodiesAndWhatFollowsThemAreDrawnBetweenTheirLastTwoSteps) {
    bus.vehicle->set_external_input(DriveInput{1, 0, 0});
    run(300);  // up to speed
    RenderScene scene;
    const Vec3 before = bus.object->transform().position();
    run(1);
    const Vec3 after = bus.object->transform().position();
    // With over 0.1 m between steps, the midpoint is over 0.05 m from either end, well beyond the
    // 0.01 m tolerance below, so drawing at an unblended position would fail.
    ASSERT_GT(glm::length(after - before), 0.1f);

    // Half a step of game time later there is no new step: the paint is
    // drawn halfway between the two, and the chase camera moves with it.
    run(1, test::kFrame / 2);
    scene.update(world);
    ASSERT_EQ(scene.items().size(), 1u);
    const RenderScene::Item& paint = scene.items()[0];
    // The fourth column of the matrix is the translation.
    const Vec3 drawn = Vec3(scene.matrix_of(*body_part, paint.body)[3]);
    const Vec3 expected = (before + after) * 0.5f + Vec3{0, 1, 0};
    EXPECT_NEAR(glm::length(drawn - expected), 0, 0.01f);

    ASSERT_EQ(scene.batches().size(), 1u);
    const StaticBatch* group = scene.batches()[0];
    // The batch must be tied to a body, or there would be no steps to blend between.
    ASSERT_GE(scene.batch_body(group), 0);
    const Vec3 group_drawn = Vec3(scene.matrix_of(*group->root(), scene.batch_body(group))[3]);
    EXPECT_NEAR(glm::length(group_drawn - (before + after) * 0.5f), 0, 0.01f);

    ASSERT_EQ(scene.cameras().size(), 1u);
    const RenderScene::CameraItem& cam = scene.cameras()[0];
    SceneObject& lens = cam.camera->object();
    const Vec3 lens_drawn = Vec3(scene.matrix_of(lens, cam.body)[3]);
    const Vec3 lens_now = lens.transform().position();
    // The lens must be drawn as far behind its present place as the bus is behind its own. If the
    // bus moved 0.2 m in the step, both lag by 0.1 m and the view of the bus stays steady.
    EXPECT_NEAR(glm::length((lens_now - lens_drawn) - (after - (before + after) * 0.5f)), 0, 0.02f);

    // A body the code puts somewhere else is drawn there, not blended.
    bus.body->set_kinematic(true);
    // A blend would put the paint somewhere along the 50 m jump, so the comparison below is exact.
    bus.object->transform().set_position(after + Vec3{50, 0, 0});
    scene.update(world);
    EXPECT_EQ(Vec3(scene.matrix_of(*body_part, paint.body)[3]), body_part->transform().position());
}

}  // namespace
}  // namespace vm
