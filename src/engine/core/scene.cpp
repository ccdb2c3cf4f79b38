/*
 * Owns the root objects of a scene and, through them, the whole tree. Removal has two stages:
 * objects are marked destroyed, which lookups and handles notice at once, and are released from
 * the owning lists later by collect_garbage; destroy_all does both in one go.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

Scene::Scene(std::string name, World* world) : name_(std::move(name)), world_(world) {}

Scene::~Scene() {
    destroy_all();
}

SceneObject& Scene::create(std::string name) {
    auto object = std::make_shared<SceneObject>(std::move(name), this);
    roots_.push_back(object);
    if (world_) world_->mark_structure_changed();
    return *object;
}

void Scene::adopt_root(std::shared_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    // Each object stores its own scene pointer, so the whole subtree must be updated.
    object->set_scene_tree(this);
    roots_.push_back(std::move(object));
}

std::shared_ptr<SceneObject> Scene::release_root(SceneObject& object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return object.shared_from_this();
    // The list may hold the last owning pointer; this copy keeps the object alive through the
    // erase.
    auto keep = *it;
    roots_.erase(it);
    return keep;
}

SceneObject* Scene::find_path(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->destroyed() || r->name() != root_name) continue;
        if (slash == std::string_view::npos) return r.get();
        // "/A/B/C" looks for "B/C" under root "A". If that fails, the search goes on to the next
        // root named "A".
        if (SceneObject* found = r->find_path(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
SceneObject* find_in(const std::vector<std::shared_ptr<SceneObject>>& list, std::string_view name) {
    for (auto& o : list) {
        if (o->destroyed()) continue;
        if (o->name() == name) return o.get();
        if (SceneObject* found = find_in(o->children(), name)) return found;
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::find_any(std::string_view name) const {
    return find_in(roots_, name);
}

void Scene::destroy_all() {
    // Marks all trees before releasing any, so objects kept alive by other owners also read as
    // destroyed.
    for (auto& r : roots_)
        r->mark_destroyed_tree();
    roots_.clear();
}

void Scene::collect_garbage() {
    std::erase_if(roots_, [](auto& r) { return r->destroyed(); });
    for (auto& r : roots_)
        r->collect_garbage();
}

}  // namespace vm
