#include "engine/anim/animator_system.h"

#include <unordered_map>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

void AnimatorSystem::rebuild(World& world) {
    // An animator already known keeps its in-play flag, so that a change
    // elsewhere in the scene does not restart it.
    std::unordered_map<const Animator*, bool> known;
    for (const Entry& e : entries_)
        if (const Animator* a = e.animator.get()) known[a] = e.in_play;
    std::vector<Entry> next;
    world.for_each_object([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            auto* a = dynamic_cast<Animator*>(c.get());
            if (!a || a->destroyed()) continue;
            auto it = known.find(a);
            next.push_back({a->handle_as<Animator>(), it != known.end() && it->second});
        }
    });
    entries_ = std::move(next);
    structure_version_ = world.structure_version();
    // The list of those in play indexes the old entries: look again.
    activation_version_ = ~std::uint64_t{0};
}

void AnimatorSystem::scene_entered(World& world, Scene&) {
    entries_.clear();
    rebuild(world);
}

void AnimatorSystem::before_gui(World& world) {
    if (world.structure_version() != structure_version_) rebuild(world);
    // Which animators are in play changes only when something is shown,
    // hidden, enabled or disabled: most frames only those in play are looked
    // at (the levels hold many animators, nearly all of them hidden).
    if (world.activation_version() != activation_version_) {
        playing_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            Animator* a = e.animator.get();
            if (!a) continue;
            const bool in_play = a->active_and_enabled();
            if (in_play && !e.in_play && !a->entry_state.empty()) a->play(a->entry_state);
            e.in_play = in_play;
            if (in_play) playing_.push_back(i);
        }
        activation_version_ = world.activation_version();
    }
    const double now = world.clock().time();
    for (std::size_t i : playing_)
        if (Animator* a = entries_[i].animator.get()) a->update(now);
}

}  // namespace vm
