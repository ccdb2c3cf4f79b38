#pragma once
// The world runs the scene life. Everything here happens on the main thread.
//
// Loading a scene (at the end of a frame, or at once for load_immediately):
//   the old scene's objects are destroyed (their delayed calls and routines
//   end with them) except the persistent ones; then every behaviour of an
//   active object wakes, then every enabled one starts, before any frame.
//
// One frame, step(real_seconds):
//   1. the clock advances by real_seconds x time scale
//   2. systems' frame_begin
//   3. fixed physics steps (systems' fixed_step; trigger contacts: on_contact),
//      at most kMaxStepsPerFrame
//   4. pointer input: buttons and pointer handlers
//   5. update of every enabled behaviour on an active object
//   6. routines whose wait is over (seconds passed, or a new frame)
//   7. delayed calls that are due
//   8. late_update
//   9. systems' before_gui (drawing)
//  10. the GUI pass: on_gui once per GUI event of the frame
//  11. routines waiting for the end of the frame
//  12. systems' frame_end; pending scene loads; destroyed objects freed
//
// Between the steps (and after every single dispatch) the world settles:
// behaviours that became live (object activated, behaviour added or enabled)
// wake, and once all such have woken, the enabled ones start. An object
// activated during a step therefore wakes and starts right after that step.
//
// Every call into game code goes through dispatch(), which catches whatever
// escapes and writes it to the log at error level with the class and step.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/log.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/services.h"
#include "engine/core/world_system.h"

namespace vm {

class Behaviour;
class ClassInfo;
class PrefStore;
class Platform;
class SceneObject;
class Volume;
class UiSystem;
class Input;

struct WorldServices {
    PrefStore* prefs = nullptr;
    Platform* platform = nullptr;
};

class World {
public:
    // The fixed physics step, in seconds of game time.
    static constexpr double kFixedStep = 1.0 / 60.0;
    // The most fixed steps one frame runs: after a stall the physics drops
    // the time it is behind rather than snowball into ever slower frames.
    static constexpr int kMaxStepsPerFrame = 4;

    explicit World(WorldServices services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    // The game time the fixed steps have simulated so far; drawing blends
    // bodies by how far the clock is past it.
    double physics_time() const { return physics_time_; }
    SceneManager& scenes() { return scenes_; }
    UiSystem& ui() { return *ui_; }
    Input& input() { return *input_; }
    // Throw DeadInstance when the world was made without them.
    PrefStore& prefs() const;
    Platform& platform() const;
    void set_services(WorldServices services) { services_ = services; }
    // Further services by type (SDKs), provided by the application.
    Services& services() { return extra_services_; }

    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    // Objects that survive scene changes live here.
    Scene& persistent_scene() { return persistent_; }
    // Moves a root object (and its children) out of the current scene so that
    // it survives every later scene change, delayed calls and routines included.
    void mark_persistent(SceneObject& object);

    // The first object with that name that is active in the hierarchy, in
    // scene order (the current scene, then the persistent objects).
    SceneObject* find_active(std::string_view name) const;
    // "/Root/Child" in the current scene, then among the persistent objects.
    SceneObject* find_path(std::string_view path) const;
    // The first live (not destroyed) behaviour of that class, preferring one
    // on an active object; nullptr when there is none.
    Behaviour* find_behaviour(const ClassInfo& info) const;
    template <class T>
    T* find_behaviour() const {
        return static_cast<T*>(find_behaviour(T::static_class_info()));
    }
    // Calls fn(object) for every object, active or not, in scene order.
    void for_each_object(const std::function<void(SceneObject&)>& fn) const;

    void add_system(std::shared_ptr<WorldSystem> system);
    template <class T>
    T* find_system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Runs one frame (see the order above).
    void step(double real_seconds);
    // Wall-clock seconds the last frame spent in its fixed physics steps
    // (step 3, the systems' fixed_step calls), for the benchmarks and the
    // developer overlay: the rest of the frame is the game's logic.
    double last_fixed_steps_seconds() const { return fixed_steps_seconds_; }
    // Replaces the current scene at once, outside a frame.
    bool load_immediately(std::string_view name);
    // Wakes and starts behaviours that have become live.
    void settle();

    // Starts trigger-contact steps on every enabled behaviour of `object`
    // (the physics layer calls this once per contact that begins).
    void dispatch_contact(SceneObject& object, Volume& other);

    // Runs `fn` as step `what` of `target`; whatever escapes is logged with the
    // class name and the step. Returns false when it failed.
    bool dispatch(Behaviour& target, std::string_view what, const std::function<void()>& fn);

    DelayedCalls& delayed_calls() { return delayed_; }
    RoutineRunner& routines() { return routines_; }

    // An object was activated or deactivated, or a component enabled or disabled.
    void mark_lifecycle_dirty() {
        lifecycle_dirty_ = true;
        ++activation_version_;
    }
    // Objects or components were added, removed or moved.
    void mark_structure_changed() {
        ++structure_version_;
        lifecycle_dirty_ = true;
    }
    void mark_garbage() {
        ++structure_version_;
        garbage_ = true;
    }
    // Changes whenever the set of objects and components changes, so that a
    // system can keep its own list of the components it serves and rebuild it
    // only then.
    std::uint64_t structure_version() const { return structure_version_; }
    // Changes whenever an object is activated or deactivated or a component
    // enabled or disabled, so that a system can keep its own list of what is
    // in play and look again only then.
    std::uint64_t activation_version() const { return activation_version_; }

private:
    void activate(std::unique_ptr<Scene> next);
    void collect_live_behaviours();
    struct LiveBehaviours;
    template <class F>
    void for_each_live(std::vector<Handle<Behaviour>> LiveBehaviours::*list, F&& fn);
    void run_phase(void (Behaviour::*step)(), std::string_view what);
    void gui_pass();
    void collect_garbage();

    WorldServices services_;
    Services extra_services_;
    Clock clock_;
    SceneManager scenes_;
    std::unique_ptr<Scene> scene_;
    Scene persistent_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Input> input_;
    std::vector<std::shared_ptr<WorldSystem>> systems_;
    DelayedCalls delayed_;
    RoutineRunner routines_;
    double physics_time_ = 0;  // game time simulated by the fixed steps so far
    double fixed_steps_seconds_ = 0;

    bool lifecycle_dirty_ = true;
    std::uint64_t structure_version_ = 0;
    std::uint64_t activation_version_ = 0;
    bool garbage_ = false;
    bool settling_ = false;
    // Behaviours live at the last collection, in scene order, and those of
    // them whose class has each per-frame step; rebuilt when dirty. A walk
    // holds on to the lists it walks, so a rebuild during it (a step
    // activates something) makes new lists instead of changing them.
    struct LiveBehaviours {
        std::vector<Handle<Behaviour>> all, update, late_update, on_gui;
    };
    std::shared_ptr<const LiveBehaviours> live_ = std::make_shared<LiveBehaviours>();
    bool live_dirty_ = true;
};

}  // namespace vm
