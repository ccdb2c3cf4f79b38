/*
 * Keeps named operations of behaviours in a list and runs them in the order they were added. The
 * add step refuses a call that could not be made, which lets invoke pass over a lost target or
 * name without a message and carry on with the rest.
 */
#include "engine/ui/binding.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace vm {

bool BindingList::add(Behaviour& target, std::string operation, std::optional<int> argument) {
    const Operation* op = target.class_info().find_operation(operation);
    if (!op) {
        Log::error("UI", "cannot wire " + std::string(target.class_info().name()) + "." +
                             operation + ": the class has no such operation");
        return false;
    }
    if (op->takes_int && !argument) {
        Log::error("UI", "cannot wire " + std::string(target.class_info().name()) + "." +
                             operation + ": it takes a number and none was given");
        return false;
    }
    bindings_.push_back({target.handle_as<Behaviour>(), std::move(operation), argument});
    return true;
}

void BindingList::invoke(World& world) const {
    // Copy: a handler may rewire the very list it was called from.
    auto bindings = bindings_;
    for (const auto& b : bindings) {
        Behaviour* target = b.target.get();
        if (!target) continue;
        const Operation* op = target->class_info().find_operation(b.operation);
        if (!op) continue;  // checked when wired
        // The 0 stands in only for operations that take no number, since add refuses the others
        // without one.
        int arg = b.argument.value_or(0);
        world.dispatch(*target, b.operation, [&] { op->call(*target, arg); });
        // Runs after each call and before the next handle is resolved, so a target lost by then is
        // skipped.
        world.settle();
    }
}

bool BindingList::calls(std::string_view class_name, std::string_view operation) const {
    for (const auto& b : bindings_) {
        Behaviour* t = b.target.get();
        if (t && t->class_info().name() == class_name && b.operation == operation) return true;
    }
    return false;
}

}  // namespace vm
