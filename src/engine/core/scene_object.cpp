/*
 * Maintains the object tree: each object owns its children and components through shared pointers
 * and points back to its parent and scene with plain ones. Creating, attaching, moving, activating
 * and destroying also notify the world, if the object has one. Destroying only marks the subtree;
 * collect_garbage later drops the marked objects from the lists that own them.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace vm {

SceneObject::SceneObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(this) {}

SceneObject::~SceneObject() = default;

World* SceneObject::world() const {
    return scene_ ? scene_->world() : nullptr;
}

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed()) return false;
    return true;
}

void SceneObject::set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (World* w = world()) w->mark_lifecycle_dirty();
}

SceneObject& SceneObject::child(std::size_t index) const {
    // The count includes destroyed children not yet collected, which find_child skips.
    if (index >= children_.size())
        throw IndexOutOfRange(path() + " has no child " + std::to_string(index) + " (it has " +
                              std::to_string(children_.size()) + ")");
    return *children_[index];
}

SceneObject* SceneObject::find_child(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed() && c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::find_path(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/A//B/" finds the same object as "A/B", and an empty path
        // gives this object itself.
        if (!part.empty()) {
            at = at->find_child(part);
            if (!at) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject& SceneObject::create_child(std::string name) {
    auto child = std::make_shared<SceneObject>(std::move(name), scene_);
    child->parent_ = this;
    children_.push_back(child);
    if (World* w = world()) w->mark_structure_changed();
    return *child;
}

void SceneObject::set_scene_tree(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_)
        c->set_scene_tree(scene);
}

void SceneObject::set_parent(SceneObject* new_parent) {
    if (new_parent == parent_) return;
    // Starts at the new parent itself, so moving an object under itself is refused too. Nothing
    // has been changed yet when this throws.
    for (SceneObject* p = new_parent; p; p = p->parent_)
        if (p == this) throw EngineError("cannot move " + path() + " under its own descendant");
    // Read while the old parent is still in place and written back once the new one is, so the
    // object stays where it was in the world.
    Vec3 world_pos = transform_.position();
    Quat world_rot = transform_.rotation();
    std::shared_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](auto& c) { return c.get() == this; });
        // Keeps the object alive after the erase, which may drop its only other owner.
        self = *it;
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->release_root(*this);
    } else {
        self = shared_from_this();
    }
    parent_ = new_parent;
    if (new_parent) {
        new_parent->children_.push_back(self);
        // The new parent may belong to another scene, so the whole subtree takes over its scene.
        set_scene_tree(new_parent->scene_);
    } else if (scene_) {
        scene_->adopt_root(self);
    }
    transform_.set_position(world_pos);
    transform_.set_rotation(world_rot);
    if (World* w = world()) w->mark_structure_changed();
}

int SceneObject::index_in_parent() const {
    // An object without a parent must have a scene here. The index also counts destroyed siblings
    // not yet collected.
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

std::string SceneObject::path() const {
    std::string p = "/" + name_;
    // Built from the end backwards: "/C", then "/B/C", then "/A/B/C".
    for (const SceneObject* o = parent_; o; o = o->parent_)
        p = "/" + o->name_ + p;
    return p;
}

void SceneObject::attach(std::shared_ptr<Component> component) {
    // Set before the world is notified, so the component already knows its object by then.
    component->object_ = this;
    components_.push_back(std::move(component));
    if (World* w = world()) w->mark_structure_changed();
}

void SceneObject::destroy() {
    if (destroyed()) return;
    // Frees nothing, so an object can be destroyed from code running in one of its own components.
    mark_destroyed_tree();
    if (World* w = world()) w->mark_garbage();
}

void SceneObject::mark_destroyed_tree() {
    mark_destroyed();
    for (auto& c : components_)
        c->mark_destroyed();
    for (auto& c : children_)
        c->mark_destroyed_tree();
}

void SceneObject::collect_garbage() {
    // A destroyed child leaves with its whole subtree, so only the survivors need a visit below.
    std::erase_if(children_, [](auto& c) { return c->destroyed(); });
    std::erase_if(components_, [](auto& c) { return c->destroyed(); });
    for (auto& c : children_)
        c->collect_garbage();
}

}  // namespace vm
