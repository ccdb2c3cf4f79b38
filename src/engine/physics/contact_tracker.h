#pragma once
// Turns the overlaps that the physics layer finds into "contact begins"
// events: once per entry, not once per step, however the overlap was found.
// Each begin goes to the behaviours of both sides: a side is the volume's
// own object and, when the volume belongs to a rigid body further up, the
// body's object as well.
//
// An object hears of another volume once while any of its volumes touch it:
// a body whose solid hull and trigger both enter a finish line hears of the
// line once, and again only after both have left it.
//
// Main thread. The pairs are forgotten when the scene is left.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"

namespace vm {

class SceneObject;
class Volume;

class ContactTracker : public WorldSystem {
public:
    using Overlap = std::pair<Volume*, Volume*>;

    // Every overlap of one physics step. A pair that was not overlapping
    // before begins a contact now; pairs missing from the list have ended.
    void report_overlaps(World& world, const std::vector<Overlap>& overlaps);
    // A contact begun from outside the physics step (a test, a script):
    // dispatched at once, and counted as overlapping from then on, so the
    // next step does not begin it a second time.
    void begin(World& world, Volume& a, Volume& b);

    bool touching(const Volume& a, const Volume& b) const;
    std::size_t contact_count() const { return pairs_.size(); }

    // The object whose rigid body the volume belongs to (its own object or
    // the nearest parent with a RigidBody), or the volume's object.
    static SceneObject& body_object(Volume& volume);

    void scene_leaving(World&, Scene&) override {
        pairs_.clear();
        heard_.clear();
    }

private:
    struct Pair {
        Handle<Volume> a, b;
    };
    // `receiver` hears of `other` through its volume `own`.
    struct Hearing {
        Handle<SceneObject> receiver;
        Handle<Volume> own, other;
    };
    static void add_hearings(const Pair& pair, std::vector<Hearing>& out);
    static bool contains(const std::vector<Hearing>& list, const Hearing& h);
    static void deliver(World& world, const Hearing& h);
    bool contains(const Volume* a, const Volume* b) const;

    std::vector<Pair> pairs_;
    std::vector<Hearing> heard_;
};

}  // namespace vm
