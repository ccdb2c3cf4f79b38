#pragma once
// A scene object: name, tag, active flag, ordered children, a transform and
// components. The game shows and hides things by activating them; an object
// counts as active in the hierarchy only when it and all its parents are.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/checked_array.h"
#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace vm {

class Scene;
class World;

class SceneObject : public Destroyable, public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(std::string name, Scene* scene);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    // Takes effect at once; the wake and start of behaviours that this makes
    // live run at the world's next settle point (right after the current step).
    void set_active(bool active);

    SceneObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    // Throws IndexOutOfRange past the end.
    SceneObject& child(std::size_t index) const;
    // The first direct child with that name, or nullptr.
    SceneObject* find_child(std::string_view name) const;
    // A descendant by a '/'-separated path of names, or nullptr.
    SceneObject* find_path(std::string_view path) const;
    SceneObject& create_child(std::string name);
    // Moves this object under `parent` (nullptr: to the scene's roots),
    // keeping its world position and rotation.
    void set_parent(SceneObject* parent);
    int index_in_parent() const;
    // "/Root/Child/Name", for messages and the scenario runner.
    std::string path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(component);
        return ref;
    }
    template <class T>
    T* try_get() const {
        for (auto& c : components_) {
            if (c->destroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Throws MissingComponent naming the object and the type.
    template <class T>
    T& get() const {
        if (T* t = try_get<T>()) return *t;
        throw MissingComponent(path() + " has no " + T::kTypeName + " component");
    }
    template <class T>
    T* try_get_in_parent() const {
        for (const SceneObject* o = parent_; o; o = o->parent_)
            if (T* t = o->try_get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }

    // Destroys this object, its children and components. Handles read as
    // destroyed at once; the memory goes at the world's next safe point.
    void destroy();

    Scene* scene() const { return scene_; }
    World* world() const;
    Handle<SceneObject> handle() { return Handle<SceneObject>(shared_from_this()); }

private:
    friend class Scene;
    friend class Component;
    friend class World;

    void attach(std::shared_ptr<Component> component);
    void mark_destroyed_tree();
    void collect_garbage();  // drops destroyed children and components
    void set_scene_tree(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

using ObjRef = Handle<SceneObject>;
// The array fields of scene objects (`levels`, `players`, `Camera`...).
using ObjArray = CheckedArray<ObjRef>;

}  // namespace vm
