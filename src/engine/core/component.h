#pragma once
// A component is a piece of a scene object: a behaviour, a renderer, a text,
// a rigid body... Components are owned by their object and referred to
// through Handles. Removing one is deferred to the world's next safe point;
// from the moment of removal it reads as destroyed.

#include <memory>
#include <string_view>

#include "engine/core/handle.h"

namespace vm {

class SceneObject;
class World;

class Component : public Destroyable, public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // A readable type name for messages ("Animator", "GameManager").
    virtual std::string_view type_name() const = 0;

    SceneObject& object() const { return *object_; }
    World* world() const;
    // The world, or DeadInstance when the component is not in one.
    World& world_or_throw() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, not destroyed, and its object active in the hierarchy.
    bool active_and_enabled() const;

    // Removes this component from its object (at the next safe point).
    void destroy();

    template <class T>
    std::shared_ptr<T> shared_from_this_as() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    Handle<T> handle_as() {
        return Handle<T>(shared_from_this_as<T>());
    }

protected:
    Component() = default;
    virtual void on_enabled_changed() {}

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
};

}  // namespace vm
