/*
 * Turns a behaviour's requests into calls on the world it lives in. Operation names are resolved
 * to table entries and delays to absolute game time before anything is queued.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

World& Behaviour::world_ref() const {
    return world_or_throw();
}
Clock& Behaviour::time() const {
    return world_or_throw().clock();
}
PrefStore& Behaviour::prefs() const {
    return world_or_throw().prefs();
}
Platform& Behaviour::platform() const {
    return world_or_throw().platform();
}
SceneManager& Behaviour::scenes() const {
    return world_or_throw().scenes();
}

void Behaviour::invoke(std::string_view operation, float delay) {
    invoke_repeating(operation, delay, -1.0f);
}

void Behaviour::invoke_repeating(std::string_view operation, float delay, float interval) {
    const Operation* op = class_info().find_operation(operation);
    if (!op) {
        Log::error(class_info().name(), "cannot invoke '" + std::string(operation) +
                                            "': the class has no such operation");
        return;
    }
    // A delay of 2 asked for at game time 10 is due at 12; a negative delay counts as 0. Any
    // negative interval becomes -1, which runs once, while 0 still repeats because run_due tests
    // `interval >= 0`.
    World& w = world_or_throw();
    w.delayed_calls().schedule(*this, *op, w.clock().time() + std::max(0.0f, delay),
                               interval < 0 ? -1.0 : std::max(0.0f, interval));
}

void Behaviour::cancel_invoke(std::string_view operation) {
    // Outside a world this does nothing, where scheduling would throw.
    if (World* w = world()) w->delayed_calls().cancel(*this, operation);
}

void Behaviour::start_routine(Routine routine) {
    World& w = world_or_throw();
    w.routines().add(*this, std::move(routine), w.clock().frame(), w.clock().time());
}

}  // namespace vm
