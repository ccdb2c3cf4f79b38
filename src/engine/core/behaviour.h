#pragma once
// A behaviour is a component with game code in it. The world calls its steps
// in the order written down in world.h; a behaviour overrides the steps it
// needs. Every step runs on the main thread.

#include <string_view>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace vm {

class Clock;
class PrefStore;
class Platform;
class SceneManager;
struct GuiEvent;
class Volume;

class Behaviour : public Component {
public:
    virtual const ClassInfo& class_info() const = 0;
    std::string_view type_name() const override { return class_info().name(); }

    // Lifecycle steps. wake runs once, when the behaviour's object is first
    // active in the hierarchy (even if the behaviour itself is disabled);
    // start runs once, after every behaviour live at that moment has woken and
    // the first time this one is enabled; the others run while enabled.
    virtual void wake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    // Once per GUI event of the frame (a repaint event comes every frame).
    virtual void on_gui(const GuiEvent&) {}
    // A trigger contact began between this object's volume (or its rigid
    // body's) and `other`.
    virtual void on_contact(Volume& /*other*/) {}

    bool woken() const { return woken_; }
    bool started() const { return started_; }

    // Calls an operation of this behaviour by name after `delay` seconds of
    // game time. A delay of 0 still runs after the current step returns. An
    // unknown name is an error in the log and schedules nothing.
    void invoke(std::string_view operation, float delay);
    // As invoke, then again every `interval` seconds until cancelled.
    void invoke_repeating(std::string_view operation, float delay, float interval);
    // Cancels this behaviour's pending calls of `operation`.
    void cancel_invoke(std::string_view operation);
    // Runs a routine until its first wait; the world resumes it from then on.
    // It ends when it returns or when this behaviour is destroyed.
    void start_routine(Routine routine);

protected:
    // The services of the world this behaviour lives in; they throw
    // DeadInstance when the behaviour is not in a world.
    World& world_ref() const;
    Clock& time() const;
    PrefStore& prefs() const;
    Platform& platform() const;
    SceneManager& scenes() const;

private:
    friend class World;
    bool woken_ = false;
    bool started_ = false;
};

}  // namespace vm

// Declares the class's name and its table of operations and fields; define
// static_class_info() in the .cpp with ClassInfo::define<Class>(...)...build().
#define VM_BEHAVIOUR(Class)                              \
public:                                                  \
    static constexpr const char* kTypeName = #Class;     \
    static const ::vm::ClassInfo& static_class_info();   \
    const ::vm::ClassInfo& class_info() const override { \
        return static_class_info();                      \
    }                                                    \
                                                         \
private:

// For engine components that are not behaviours.
#define VM_COMPONENT(Class)                          \
public:                                              \
    static constexpr const char* kTypeName = #Class; \
    std::string_view type_name() const override {    \
        return kTypeName;                            \
    }                                                \
                                                     \
private:
