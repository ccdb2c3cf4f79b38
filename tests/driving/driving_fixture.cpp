/*
 * Builds a tagged trigger box at the bus's position and reports the contact to the tracker
 * directly, without waiting for a physics step.
 */
#include "driving/driving_fixture.h"

#include "engine/anim/animator.h"

namespace vm::test {

Volume& DrivingTest::touch(const std::string& tag) {
    Scene& scene = world.scene();
    SceneObject* parent = nullptr;
    if (tag == "Anim" || tag == "Animate") {
        parent = &scene.create("Animated" + tag);
        parent->add<Animator>().set_enabled(false);
    }
    SceneObject& o = parent ? parent->create_child("Trigger") : scene.create("Touched");
    o.set_tag(tag);
    o.transform().set_position(bus().transform().position());
    auto& box = o.add<BoxVolume>();
    box.is_trigger = true;
    // The new objects have to be settled into the world before a contact names them.
    world.settle();
    touch(box);
    return box;
}

}  // namespace vm::test
