#pragma once
// A scene: the root objects it owns and its render settings. A scene is built
// by its builder before it becomes the world's current scene; leaving it
// destroys everything in it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_settings.h"

namespace vm {

class SceneObject;
class World;

class Scene {
public:
    Scene(std::string name, World* world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World* world() const { return world_; }

    SceneObject& create(std::string name);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
    // "/Root/Child/Name" (the leading '/' is optional), or nullptr.
    SceneObject* find_path(std::string_view path) const;
    // The first object with that name in scene order (depth first), active or not.
    SceneObject* find_any(std::string_view name) const;

    RenderSettings& render_settings() { return render_settings_; }
    const RenderSettings& render_settings() const { return render_settings_; }

    // Destroys every object of the scene (handles read as destroyed at once).
    void destroy_all();

private:
    friend class SceneObject;
    friend class World;
    void adopt_root(std::shared_ptr<SceneObject> object);
    std::shared_ptr<SceneObject> release_root(SceneObject& object);
    void collect_garbage();

    std::string name_;
    World* world_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    RenderSettings render_settings_;
};

}  // namespace vm
