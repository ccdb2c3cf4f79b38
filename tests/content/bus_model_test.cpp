// A bus's model as the scenes and the vehicle package rely on it, for each
// bus of the table.
#include "content/bus_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/bus_physics.h"
#include "driving/level_manager.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace vm::content {
namespace {

void each_renderer(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    if (o.try_get<MeshRenderer>()) fn(o);
    for (auto& c : o.children())
        each_renderer(*c, fn);
}

TEST(BusModelTest, EachBusIsBuiltAsTheScenesAndTheVehicleExpect) {
    for (const BusData& bus : BusTable::shipped().buses) {
        SCOPED_TRACE(bus.name);
        Scene scene{"Test", nullptr};
        const BusModel m = build_bus_model(scene.create("Parent"), bus);
        SceneObject& root = *m.root;
        EXPECT_EQ(root.name(), bus.name);

        // Child 0 is what the camera switcher hides; the lamps are the
        // first two children of "Lights (l)", each with its light.
        EXPECT_EQ(&root.child(0), m.interior);
        EXPECT_FALSE(m.interior->active_self());
        SceneObject* lights = root.find_child(LevelManager::kBusLightsName);
        ASSERT_NE(lights, nullptr);
        EXPECT_EQ(lights->child(0).get<Light>().type, LightType::Spot);
        EXPECT_EQ(lights->child(1).get<Light>().type, LightType::Point);
        for (int k = 0; k < 2; ++k)
            EXPECT_FALSE(lights->child(k).active_self()) << "lamps off until the night look";

        // The body part that a view into the bus would hide draws itself.
        EXPECT_NE(m.roof->try_get<MeshRenderer>(), nullptr);
        EXPECT_EQ(m.paint->get<MeshRenderer>().material->color, bus.livery.body);

        // Wheels where the physics puts them: the front ones steer.
        ASSERT_EQ(m.steer_pivots.size(), 2u);
        ASSERT_EQ(m.wheels.size(), 4u);
        for (SceneObject* pivot : m.steer_pivots) {
            const Vec3 at = pivot->transform().local_position();
            EXPECT_FLOAT_EQ(at.z, bus.wheels.front_axle);
            EXPECT_FLOAT_EQ(std::abs(at.x), bus.wheels.track / 2);
            EXPECT_FLOAT_EQ(at.y, bus.wheels.radius);
        }

        // The cabin view: hidden as authored, with a camera that wins over
        // the chase (0) and fixed (1) cameras, and the moving instruments.
        EXPECT_FALSE(m.cabin->active_self());
        EXPECT_GT(m.cabin_camera->get<Camera>().depth, 1);
        auto in_cabin = [&](const SceneObject* o) {
            for (; o; o = o->parent())
                if (o == m.cabin) return true;
            return false;
        };
        for (SceneObject* part : {m.steering_column, m.speed_needle, m.door_lamp, m.cabin_camera})
            EXPECT_TRUE(in_cabin(part)) << part->name();

        // Every mesh is sound; the outside is what the cabin view hides; the
        // paint fills the body's box (the trim stands a few centimetres proud).
        std::size_t outside = 0;
        each_renderer(root, [&](SceneObject& o) {
            EXPECT_EQ(o.get<MeshRenderer>().mesh->check(), "") << o.path();
        });
        for (SceneObject* o : m.outside) {
            ASSERT_NE(o->try_get<MeshRenderer>(), nullptr) << o->path();
            ++outside;
        }
        EXPECT_GT(outside, 10u);
        const BusHull hull = bus_hull(bus);
        const Bounds body = m.paint->get<MeshRenderer>().mesh->bounds();
        EXPECT_NEAR(body.size().z, hull.size.z, 0.03f);
        EXPECT_NEAR(body.size().x, hull.size.x, 0.03f);
    }
}

}  // namespace
}  // namespace vm::content
