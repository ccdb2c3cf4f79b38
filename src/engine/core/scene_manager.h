#pragma once
// Scenes by name and their loading. Every load is a background load: the call
// returns a LoadOperation at once; the world builds the scene at the end of
// the frame (progress 0.9 once it is ready) and, when activation is allowed,
// replaces the current scene with it at that frame's end (progress 1, done).
// Names are matched without regard to letter case, so "GamePlay" and
// "Gameplay" reach the same scene.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class Scene;
class World;

using SceneBuilder = std::function<void(Scene&)>;

class LoadOperation {
public:
    explicit LoadOperation(std::string name);
    // Out of line: a pending operation owns the scene it built.
    ~LoadOperation();

    const std::string& scene_name() const { return name_; }
    // 0 while loading, 0.9 when ready and held back, 1 once activated.
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool failed() const { return failed_; }
    bool allow_activation() const { return allow_activation_; }
    void set_allow_activation(bool allow) { allow_activation_ = allow; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allow_activation_ = true;
    std::unique_ptr<Scene> built_;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    void register_scene(std::string name, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    // The registered spelling of a name matched without regard to case.
    const std::string* canonical_name(std::string_view name) const;

    // Starts a background load. An unknown name is an error in the log and
    // gives an operation that has failed and never completes.
    std::shared_ptr<LoadOperation> load_async(std::string_view name);
    bool loading() const { return !pending_.empty(); }

    // Called by the world at the end of each frame: builds pending scenes and
    // activates the first one that is ready and allowed. Returns the scene to
    // activate (the world swaps it in), or nullptr.
    std::unique_ptr<Scene> process();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    const Entry* find(std::string_view name) const;

    World& world_;
    std::vector<Entry> scenes_;
    std::vector<std::shared_ptr<LoadOperation>> pending_;
};

}  // namespace vm
