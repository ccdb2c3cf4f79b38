/*
 * Compares each step's overlaps with those of the step before and dispatches only what is new. A
 * pair of volumes is expanded into hearings, one for each object that should be told, and it is
 * the hearings, not the pairs, that decide whether a contact begins. Both lists hold handles and
 * are updated before any handler runs, because handlers may destroy volumes or begin contacts
 * themselves.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"

namespace vm {

SceneObject& ContactTracker::body_object(Volume& volume) {
    for (SceneObject* o = &volume.object(); o; o = o->parent())
        if (o->try_get<RigidBody>()) return *o;
    return volume.object();
}

// A pair matches in either order.
bool ContactTracker::contains(const Volume* a, const Volume* b) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
        const Volume* x = p.a.get();
        const Volume* y = p.b.get();
        return (x == a && y == b) || (x == b && y == a);
    });
}

bool ContactTracker::touching(const Volume& a, const Volume& b) const {
    return contains(&a, &b);
}

// `own` is left out on purpose: hull and trigger of one body touching the same line make one
// hearing, not two.
bool ContactTracker::contains(const std::vector<Hearing>& list, const Hearing& h) {
    return std::any_of(list.begin(), list.end(), [&](const Hearing& x) {
        return x.receiver.same_as(h.receiver) && x.other.same_as(h.other);
    });
}

void ContactTracker::add_hearings(const Pair& pair, std::vector<Hearing>& out) {
    auto side = [&](const Handle<Volume>& self, const Handle<Volume>& other) {
        Volume* v = self.get();
        if (!v || !other.get()) return;
        Handle<SceneObject> own = v->object().handle();
        Handle<SceneObject> body = body_object(*v).handle();
        // Both are the same object when the volume sits on the body itself or has no body; the
        // check below then drops the second.
        for (const Handle<SceneObject>* r : {&own, &body}) {
            Hearing h{*r, self, other};
            if (!contains(out, h)) out.push_back(std::move(h));
        }
    };
    side(pair.a, pair.b);
    side(pair.b, pair.a);
}

void ContactTracker::deliver(World& world, const Hearing& h) {
    // One side's handlers may deactivate or destroy either volume: every
    // receiver is looked up again before it is called.
    SceneObject* receiver = h.receiver.get();
    Volume* other = h.other.get();
    if (receiver && other && h.own.get()) world.dispatch_contact(*receiver, *other);
}

// The contact counts until the next report_overlaps(), which keeps it only if the volumes really
// overlap.
void ContactTracker::begin(World& world, Volume& a, Volume& b) {
    Pair pair{a.handle_as<Volume>(), b.handle_as<Volume>()};
    if (!contains(&a, &b)) pairs_.push_back(pair);
    std::vector<Hearing> hearings;
    add_hearings(pair, hearings);
    // Recorded before dispatch, so that a handler asking or beginning again finds the contact
    // counted.
    for (const Hearing& h : hearings)
        if (!contains(heard_, h)) heard_.push_back(h);
    for (const Hearing& h : hearings)
        deliver(world, h);
}

void ContactTracker::report_overlaps(World& world, const std::vector<Overlap>& overlaps) {
    std::vector<Pair> pairs;
    std::vector<Hearing> heard;
    pairs.reserve(overlaps.size());
    for (const auto& [a, b] : overlaps) {
        Pair p{a->handle_as<Volume>(), b->handle_as<Volume>()};
        add_hearings(p, heard);
        pairs.push_back(std::move(p));
    }
    // Must be worked out while heard_ still holds the previous step.
    std::vector<Hearing> begun;
    for (const Hearing& h : heard)
        if (!contains(heard_, h)) begun.push_back(h);
    // The new lists first: a handler that begins a contact itself finds its
    // pair already counted.
    pairs_ = std::move(pairs);
    heard_ = std::move(heard);
    // Walks a local list, since a handler that calls begin() may grow heard_ during the loop.
    for (const Hearing& h : begun)
        deliver(world, h);
}

}  // namespace vm
