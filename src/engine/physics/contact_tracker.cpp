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

void ContactTracker::dispatch_begin(World& world, Volume& a, Volume& b) {
    Handle<Volume> ha = a.handle_as<Volume>();
    Handle<Volume> hb = b.handle_as<Volume>();
    // One side's handlers may deactivate or destroy either volume: every
    // receiver is looked up again before it is called.
    auto deliver = [&](const Handle<SceneObject>& receiver, const Handle<Volume>& other) {
        SceneObject* o = receiver.get();
        Volume* w = other.get();
        if (o && w) world.dispatch_contact(*o, *w);
    };
    auto side = [&](const Handle<Volume>& self, const Handle<Volume>& other) {
        Volume* v = self.get();
        if (!v) return;
        Handle<SceneObject> own = v->object().handle();
        Handle<SceneObject> body = body_object(*v).handle();
        deliver(own, other);
        if (!body.same_as(own)) deliver(body, other);
    };
    side(ha, hb);
    side(hb, ha);
}

void ContactTracker::begin(World& world, Volume& a, Volume& b) {
    if (!contains(&a, &b)) pairs_.push_back({a.handle_as<Volume>(), b.handle_as<Volume>()});
    dispatch_begin(world, a, b);
}

void ContactTracker::report_overlaps(World& world, const std::vector<Overlap>& overlaps) {
    std::vector<Pair> next;
    std::vector<Pair> begun;
    next.reserve(overlaps.size());
    for (const auto& [a, b] : overlaps) {
        Pair p{a->handle_as<Volume>(), b->handle_as<Volume>()};
        if (!contains(a, b)) begun.push_back(p);
        next.push_back(std::move(p));
    }
    // The new list first: a handler that begins a contact itself finds its
    // pair already counted.
    pairs_ = std::move(next);
    for (const auto& p : begun) {
        Volume* a = p.a.get();
        Volume* b = p.b.get();
        if (a && b) dispatch_begin(world, *a, *b);
    }
}

}  // namespace vm
