#pragma once
// Per behaviour class, a small static table of the operations that can be
// invoked by name and of the fields that can be read by name. Delayed calls,
// button wiring and the scenario runner all resolve names through it, so the
// names written in a scene or a script are checked against the code.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/errors.h"

namespace vm {

class Behaviour;
struct GuiEvent;

struct Operation {
    std::string name;
    bool takes_int = false;  // the level buttons pass their level number
    std::function<void(Behaviour&, int)> call;
};

// Type-erased access to one field of one behaviour (or a class-wide value).
struct FieldAccess {
    std::type_index type = typeid(void);
    void* ptr = nullptr;

    template <class T>
    T* as() const {
        return type == std::type_index(typeid(T)) ? static_cast<T*>(ptr) : nullptr;
    }
};

struct Field {
    std::string name;
    bool is_static = false;  // class-wide: readable without a live behaviour
    std::function<FieldAccess(Behaviour*)> access;
};

class ClassInfo {
public:
    using Factory = std::function<std::shared_ptr<Behaviour>()>;

    // Which per-frame steps the class has: the world calls a step only on
    // the behaviours whose class declares it, so that a frame costs nothing
    // for the steps most classes leave empty. Known for the class the table
    // was built for (`type`), not for classes derived from it.
    struct Steps {
        bool update = true;
        bool late_update = true;
        bool on_gui = true;
    };
    const Steps& steps() const { return steps_; }
    std::type_index type() const { return type_; }

    const std::string& name() const { return name_; }
    const Operation* find_operation(std::string_view name) const;
    const Field* find_field(std::string_view name) const;
    const std::vector<Operation>& operations() const { return operations_; }
    const std::vector<Field>& fields() const { return fields_; }
    std::shared_ptr<Behaviour> create() const { return factory_ ? factory_() : nullptr; }

    template <class T>
    class Builder;
    template <class T>
    static Builder<T> define(std::string name);

private:
    std::string name_;
    std::vector<Operation> operations_;
    std::vector<Field> fields_;
    Factory factory_;
    Steps steps_;
    std::type_index type_ = typeid(void);
};

template <class T>
class ClassInfo::Builder {
public:
    explicit Builder(std::string name) { info_.name_ = std::move(name); }

    Builder& op(std::string name, void (T::*fn)()) {
        info_.operations_.push_back(
            {std::move(name), false, [fn](Behaviour& b, int) { (static_cast<T&>(b).*fn)(); }});
        return *this;
    }
    Builder& op(std::string name, void (T::*fn)(std::int32_t)) {
        info_.operations_.push_back(
            {std::move(name), true, [fn](Behaviour& b, int v) { (static_cast<T&>(b).*fn)(v); }});
        return *this;
    }
    template <class M>
    Builder& field(std::string name, M T::*member) {
        info_.fields_.push_back({std::move(name), false, [member](Behaviour* b) {
                                     return FieldAccess{typeid(M), &(static_cast<T*>(b)->*member)};
                                 }});
        return *this;
    }
    template <class M>
    Builder& static_field(std::string name, M* value) {
        info_.fields_.push_back({std::move(name), true, [value](Behaviour*) {
                                     return FieldAccess{typeid(M), value};
                                 }});
        return *this;
    }
    // Registers the finished table in the process-wide class registry.
    ClassInfo build();

private:
    ClassInfo info_;
};

// Every defined class, by name, for lookups from scripts and scene data.
class ClassRegistry {
public:
    static ClassRegistry& global();
    void add(const ClassInfo& info);
    const ClassInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, ClassInfo, std::less<>> classes_;
};

template <class T>
ClassInfo::Builder<T> ClassInfo::define(std::string name) {
    return Builder<T>(std::move(name));
}

template <class T>
ClassInfo ClassInfo::Builder<T>::build() {
    if constexpr (std::is_default_constructible_v<T>)
        info_.factory_ = [] { return std::make_shared<T>(); };
    // `&T::update` names Behaviour's own empty step exactly when neither T
    // nor a class between them declares one.
    info_.steps_.update = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
    info_.steps_.late_update = !std::is_same_v<decltype(&T::late_update), void (Behaviour::*)()>;
    info_.steps_.on_gui =
        !std::is_same_v<decltype(&T::on_gui), void (Behaviour::*)(const GuiEvent&)>;
    info_.type_ = typeid(T);
    ClassRegistry::global().add(info_);
    return info_;
}

}  // namespace vm
