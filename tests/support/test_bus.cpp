/*
 * Builds the ground and the bus that driving tests use. The returned TestBus only points at
 * components the scene created, so it must not be used once they are gone.
 */
#include "support/test_bus.h"

namespace vm::test {

float TestBus::speed() const {
    return glm::dot(body->velocity, object->transform().forward());
}

SceneObject& make_ground(Scene& scene) {
    auto& ground = scene.create("Ground");
    // The box is 1 m high, so its centre lies half a metre down.
    ground.transform().set_position({0, -0.5f, 0});
    ground.add<BoxVolume>().size = {4000, 1, 4000};
    return ground;
}

TestBus make_bus(Scene& scene, const Vec3& at, float yaw) {
    TestBus bus;
    bus.object = &scene.create("Bus");
    bus.object->transform().set_position(at);
    bus.object->transform().set_euler_angles({0, yaw, 0});
    bus.body = &bus.object->add<RigidBody>();
    bus.body->mass = TestBus::kMass;
    bus.body->set_freeze_rotation(true);
    bus.vehicle = &bus.object->add<VehicleController>();
    // 0.4 + 2.7 / 2 = 1.75, so the body spans heights 0.4 to 3.1 m.
    const Vec3 centre{0, TestBus::kLift + TestBus::kBody.y / 2, 0};
    bus.hull = &bus.object->add<BoxVolume>();
    bus.hull->center = centre;
    bus.hull->size = TestBus::kBody;
    auto& shell = bus.object->create_child("Shell");
    bus.shell = &shell.add<BoxVolume>();
    bus.shell->center = centre;
    bus.shell->size = TestBus::kBody;
    bus.shell->is_trigger = true;
    return bus;
}

}  // namespace vm::test
