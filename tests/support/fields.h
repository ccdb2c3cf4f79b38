#pragma once
// Reads a behaviour's field through its class table, as scenes and scripts
// do: a test of a private field also checks that the name is registered.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace vm::test {

template <class T>
T& field(Behaviour& b, std::string_view name) {
    const Field* f = b.class_info().find_field(name);
    if (!f) throw UnknownName(b.class_info().name() + " has no field " + std::string(name));
    T* value = f->access(f->is_static ? nullptr : &b).template as<T>();
    if (!value)
        throw UnknownName(b.class_info().name() + "." + std::string(name) +
                          " is not of the type asked for");
    return *value;
}

}  // namespace vm::test
