#pragma once
// Runs every animator once a frame, before drawing (the world's before_gui
// point), on game time. It keeps its own list of animators, rebuilt only when
// the world's objects change, and notices an animator coming into play
// (object shown or animator enabled) to start its entry state.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"

namespace vm {

class Animator;

class AnimatorSystem : public WorldSystem {
public:
    void before_gui(World& world) override;
    void scene_entered(World& world, Scene& scene) override;

private:
    struct Entry {
        Handle<Animator> animator;
        bool in_play = false;
    };
    void rebuild(World& world);

    std::vector<Entry> entries_;
    std::uint64_t structure_version_ = ~std::uint64_t{0};
    // The entries in play, and the world's activation version they were
    // found at.
    std::vector<std::size_t> playing_;
    std::uint64_t activation_version_ = ~std::uint64_t{0};
};

}  // namespace vm
