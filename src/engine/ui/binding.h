#pragma once
// A call of a named operation on a behaviour, as a scene wires it to a button
// or a pointer event. The name is checked when the binding is made (an
// unknown name is an error in the log) and resolved again when it fires.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace vm {

class Behaviour;
class World;

struct Binding {
    Handle<Behaviour> target;
    std::string operation;
    std::optional<int> argument;  // the level buttons pass their level number
};

class BindingList {
public:
    // Wires `operation` of `target`; logs an error and wires nothing when the
    // class has no operation of that name.
    bool add(Behaviour& target, std::string operation, std::optional<int> argument = {});
    void invoke(World& world) const;
    bool calls(std::string_view class_name, std::string_view operation) const;
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty(); }

private:
    std::vector<Binding> bindings_;
};

}  // namespace vm
