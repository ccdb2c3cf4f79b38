/*
 * Drives the game objects of a current scene and a persistent scene through a frame and through
 * scene changes. Lifecycle changes set dirty flags; settle() answers them by waking and starting
 * newcomers, while the phase walks rebuild their cached lists of behaviours from the same flags.
 * The calls into behaviours made here pass through dispatch(), so one that throws is logged and
 * the walk goes on. Lists hold handles, which are resolved again just before use, because a step
 * may destroy or disable what comes later. Destroyed objects are collected at the end of the
 * frame, after a pending scene has been activated.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/volume.h"
#include "engine/ui/ui_system.h"

namespace vm {

// Members are built in the order the header declares them, so the scenes and the UI system receive
// a world whose later members (input_, systems_, the dirty flags) do not exist yet. Their
// constructors may keep the reference but must not use those members.
World::World(WorldServices services)
    : services_(services),
      scenes_(*this),
      scene_(std::make_unique<Scene>("", this)),
      persistent_("DontDestroyOnLoad", this),
      ui_(std::make_unique<UiSystem>(*this)),
      input_(std::make_unique<Input>()) {}

World::~World() {
    // Behaviours may reach the world from their destructors' handles; end the
    // scenes while the world is still whole.
    scene_->destroy_all();
    persistent_.destroy_all();
}

PrefStore& World::prefs() const {
    if (!services_.prefs) throw DeadInstance("this world has no preference store");
    return *services_.prefs;
}

Platform& World::platform() const {
    if (!services_.platform) throw DeadInstance("this world has no platform services");
    return *services_.platform;
}

void World::mark_persistent(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent())
        root = root->parent();
    // Already persistent: without this return the root would be released and adopted again, and
    // the structure version would change for nothing.
    if (root->scene() == &persistent_) return;
    Scene* from = root->scene();
    // `keep` owns the root between leaving one scene and entering the other. A root without a
    // scene must already be owned by a shared_ptr, or shared_from_this() throws.
    auto keep = from ? from->release_root(*root) : root->shared_from_this();
    persistent_.adopt_root(std::move(keep));
    mark_structure_changed();
}

namespace {

// Visits `o` and everything under it, parents before children, in the
// scene's order, leaving out destroyed objects and, when `active_only`,
// inactive ones with everything under them. `visit` returns true to end
// the walk, and then so does this.
template <class Visit>
bool walk(SceneObject& o, bool active_only, Visit& visit) {
    // Testing the object's own flag is enough: the walk comes down from the roots, so an inactive
    // ancestor has already cut off this branch.
    if (o.destroyed() || (active_only && !o.active_self())) return false;
    if (visit(o)) return true;
    for (auto& c : o.children())
        if (walk(*c, active_only, visit)) return true;
    return false;
}

// The same over the current scene's roots, then the persistent ones.
template <class Visit>
void walk(const Scene& scene, const Scene& persistent, bool active_only, Visit&& visit) {
    for (const Scene* s : {&scene, &persistent})
        for (auto& r : s->roots())
            if (walk(*r, active_only, visit)) return;
}

}  // namespace

void World::for_each_object(const std::function<void(SceneObject&)>& fn) const {
    walk(*scene_, persistent_, false, [&](SceneObject& o) {
        fn(o);
        return false;
    });
}

SceneObject* World::find_active(std::string_view name) const {
    SceneObject* found = nullptr;
    walk(*scene_, persistent_, true, [&](SceneObject& o) {
        if (o.name() == name) found = &o;
        return found != nullptr;
    });
    return found;
}

SceneObject* World::find_path(std::string_view path) const {
    if (SceneObject* o = scene_->find_path(path)) return o;
    return persistent_.find_path(path);
}

Behaviour* World::find_behaviour(const ClassInfo& info) const {
    Behaviour* inactive = nullptr;
    Behaviour* active = nullptr;
    for_each_object([&](SceneObject& o) {
        // for_each_object() cannot be stopped early, so once an active match is found the
        // remaining visits do nothing.
        if (active) return;
        for (auto& c : o.components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // Classes are matched by the name they report, so a derived class that reports its own
            // name is not found through its base.
            if (!b || b->destroyed() || b->class_info().name() != info.name()) continue;
            if (o.active_in_hierarchy()) {
                active = b;
                return;
            }
            if (!inactive) inactive = b;
        }
    });
    return active ? active : inactive;
}

void World::add_system(std::shared_ptr<WorldSystem> system) {
    // Hooks run in the order systems were added. Do not add one from inside a hook: push_back may
    // move the vector that step() is iterating.
    systems_.push_back(std::move(system));
}

bool World::dispatch(Behaviour& target, std::string_view what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::error(target.class_info().name(), std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::error(target.class_info().name(), std::string(what) + " failed: unknown error");
    }
    return false;
}

void World::collect_live_behaviours() {
    auto live = std::make_shared<LiveBehaviours>();
    walk(*scene_, persistent_, true, [&](SceneObject& o) {
        for (auto& c : o.components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // Disabled behaviours on active objects stay in the lists: they still have to wake,
            // and may be enabled before their turn. The walks check the enabled state themselves.
            if (!b || b->destroyed()) continue;
            Handle<Behaviour> h = b->handle_as<Behaviour>();
            const ClassInfo& info = b->class_info();
            // The table's steps hold for its own class; a class derived from
            // it without a table of its own gets every step.
            const bool exact = info.type() == std::type_index(typeid(*b));
            if (!exact || info.steps().update) live->update.push_back(h);
            if (!exact || info.steps().late_update) live->late_update.push_back(h);
            if (!exact || info.steps().on_gui) live->on_gui.push_back(h);
            // Moved last, since the lines above copy the same handle.
            live->all.push_back(std::move(h));
        }
        return false;
    });
    live_ = std::move(live);
    // lifecycle_dirty_ stays as it is: a fresh list does not mean that newcomers have woken, and
    // settle() relies on the flag to see them.
    live_dirty_ = false;
}

template <class F>
void World::for_each_live(std::vector<Handle<Behaviour>> LiveBehaviours::*list, F&& fn) {
    if (live_dirty_ || lifecycle_dirty_) collect_live_behaviours();
    // A step may activate, add or destroy objects: the walk keeps these lists.
    const std::shared_ptr<const LiveBehaviours> walking = live_;
    for (const auto& h : (*walking).*list) {
        Behaviour* b = h.get();
        // Checked at the moment of the call, so a behaviour disabled earlier in this walk is
        // skipped. One whose object was inactive at collection is not in this list: activated
        // during update, it wakes and starts in the next settle() and gets late_update as its
        // first step.
        if (b && b->active_and_enabled() && b->started()) fn(*b);
    }
}

void World::settle() {
    if (settling_) return;  // a wake or start that activates more is picked up by the loop below
    settling_ = true;
    while (lifecycle_dirty_) {
        // Cleared before any wake or start runs, so that a change made by one of them sets it
        // again and causes another pass.
        lifecycle_dirty_ = false;
        collect_live_behaviours();
        const std::shared_ptr<const LiveBehaviours> walking = live_;
        const auto& snapshot = walking->all;
        bool woke_any = false;
        for (auto& h : snapshot) {
            Behaviour* b = h.get();
            // Waking depends on the object being active, not on the behaviour being enabled;
            // starting below needs both.
            if (!b || b->woken_ || !b->object().active_in_hierarchy()) continue;
            // Set before the call, so a wake that throws is not repeated on the next pass, and the
            // behaviour can still start.
            b->woken_ = true;
            woke_any = true;
            dispatch(*b, "wake", [&] { b->wake(); });
        }
        // Every behaviour live now has woken before any of them starts.
        if (woke_any && lifecycle_dirty_) continue;
        // A start that activates more does not cut this loop short: the rest of the snapshot
        // starts first, then the newcomers wake on the next pass.
        for (auto& h : snapshot) {
            Behaviour* b = h.get();
            if (!b || !b->woken_ || b->started_ || !b->active_and_enabled()) continue;
            b->started_ = true;
            dispatch(*b, "start", [&] { b->start(); });
        }
    }
    settling_ = false;
}

void World::run_phase(void (Behaviour::*step)(), std::string_view what) {
    // Anything but update takes the late_update list, so a further phase needs its own list chosen
    // here.
    auto list = step == &Behaviour::update ? &LiveBehaviours::update : &LiveBehaviours::late_update;
    for_each_live(list, [&](Behaviour& b) {
        dispatch(b, what, [&] { (b.*step)(); });
        settle();
    });
}

void World::gui_pass() {
    const auto& events = ui_->gui_events();
    for_each_live(&LiveBehaviours::on_gui, [&](Behaviour& b) {
        for (const auto& e : events) {
            // An earlier event may have disabled or destroyed this behaviour, so its state is read
            // again before the next one.
            if (!b.active_and_enabled()) break;
            dispatch(b, "on_gui", [&] { b.on_gui(e); });
        }
        settle();
    });
}

void World::dispatch_contact(SceneObject& object, Volume& other) {
    Handle<Volume> other_handle = other.handle_as<Volume>();
    // Copy: a contact step may add or remove components.
    auto components = object.components();
    for (auto& c : components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->active_and_enabled() || !b->started()) continue;
        // Resolved for each behaviour, because the step before may have destroyed the other
        // volume; the remaining ones then get no call.
        Volume* v = other_handle.get();
        if (!v) break;
        dispatch(*b, "on_contact", [&] { b->on_contact(*v); });
        settle();
    }
}

void World::step(double real_seconds) {
    settle();
    clock_.advance(real_seconds);
    input_->begin_frame();
    ui_->begin_frame();
    for (auto& s : systems_)
        s->frame_begin(*this);
    settle();

    // Fixed steps catch the physics up with game time; the headless runner's
    // 1/60 s frames make that exactly one step a frame.
    fixed_steps_seconds_ = 0;
    int steps = 0;
    // The small tolerance keeps rounding in the summed 1/60 s steps from pushing a due step into
    // the next frame.
    while (physics_time_ + kFixedStep <= clock_.time() + 1e-9) {
        // With the clock 0.5 s ahead, 30 steps are due: four run, then the fifth pass sets
        // physics_time_ to the clock and the other 26 are dropped.
        if (steps++ == kMaxStepsPerFrame) {
            physics_time_ = clock_.time();
            break;
        }
        // Advanced before the systems run, so physics_time() read inside fixed_step is the time at
        // the end of that step.
        physics_time_ += kFixedStep;
        const auto started = std::chrono::steady_clock::now();
        for (auto& s : systems_)
            s->fixed_step(*this, kFixedStep);
        fixed_steps_seconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        settle();
    }

    ui_->process_pointer_events();
    settle();
    run_phase(&Behaviour::update, "update");
    routines_.run(*this, clock_.frame(), clock_.time());
    settle();
    delayed_.run_due(*this, clock_.time());
    settle();
    run_phase(&Behaviour::late_update, "late_update");
    for (auto& s : systems_)
        s->before_gui(*this);
    ui_->push_repaint();
    gui_pass();
    routines_.run_end_of_frame(*this, clock_.frame(), clock_.time());
    settle();
    for (auto& s : systems_)
        s->frame_end(*this);

    // The change waits until the systems' frame_end is over, so no phase of the frame sees the
    // scene replaced halfway.
    if (auto next = scenes_.process()) activate(std::move(next));
    collect_garbage();
}

bool World::load_immediately(std::string_view name) {
    auto op = scenes_.load_async(name);
    if (op->failed()) return false;
    while (scenes_.loading()) {
        auto next = scenes_.process();
        // Still loading but nothing handed over: leave rather than spin. The result below then
        // tells whether the requested load finished.
        if (!next) break;
        activate(std::move(next));
    }
    collect_garbage();
    return op->is_done();
}

void World::activate(std::unique_ptr<Scene> next) {
    // Systems hear of the change while the old objects still exist, and of the new scene before
    // settle() wakes anything in it.
    for (auto& s : systems_)
        s->scene_leaving(*this, *scene_);
    scene_->destroy_all();
    delayed_.drop_dead();
    routines_.drop_dead();
    scene_ = std::move(next);
    live_dirty_ = true;
    mark_structure_changed();
    for (auto& s : systems_)
        s->scene_entered(*this, *scene_);
    settle();
}

void World::collect_garbage() {
    if (!garbage_) return;
    // Cleared first, so garbage marked during the collection is kept for the next call.
    garbage_ = false;
    scene_->collect_garbage();
    persistent_.collect_garbage();
    delayed_.drop_dead();
    routines_.drop_dead();
    live_dirty_ = true;
    // Bumped again after mark_garbage() did so: a system may have rebuilt its list in between,
    // while the destroyed objects were not yet collected.
    ++structure_version_;
}

}  // namespace vm
