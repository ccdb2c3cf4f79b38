#pragma once
// A subsystem that the world drives at fixed points of each frame: physics,
// the ad network's event pump, the renderer, audio. The world owns none of
// their internals; it only calls them in order.

namespace vm {

class Scene;
class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Before anything else in the frame (deliver SDK events, gather input).
    virtual void frame_begin(World&) {}
    // One fixed physics step of `seconds` of game time; trigger contacts that
    // begin are dispatched from here (World::dispatch_contact).
    virtual void fixed_step(World&, double /*seconds*/) {}
    // After the late update, before the GUI pass (drawing goes here).
    virtual void before_gui(World&) {}
    virtual void frame_end(World&) {}
    // Around a scene change.
    virtual void scene_leaving(World&, Scene&) {}
    virtual void scene_entered(World&, Scene&) {}
};

}  // namespace vm
