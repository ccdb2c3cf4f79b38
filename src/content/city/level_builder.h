#pragma once
// Builds a level's contents under its root the first time the root is
// shown: the scene holds fifty levels and shows one, so only that one pays
// for its streets, town, obstacles and life. The root itself, its start
// marker and this behaviour exist from the scene's build on.
//
// What it makes, as children of the root:
//   Route        the autopilot's way points (DriveRoute)
//   FinishLine   "finishline", a trigger across the road at the bus stop
//   Obstacles    "GameOver" triggers, each with its solid "Block" and model
//   Town         the still geometry, one static renderer per material
//   Solids       boxes that stop the bus: buildings, posts, piers
//   SightBlockers boxes that only hide it from the cameras: tree crowns,
//                the lower half of gable roofs, bridge decks (trams and
//                trains carry their own)
//   StreetLamps  the lamps' lights, on at night (NightLights)
//   CutScenes    "Anim" triggers under objects whose animators start disabled
//   Animated     "Animate" triggers, the same, without a cut-scene
//   Walkers      walkers ("Object_stop", CharacterMove) and where they stop
//   Movers       gliding props (Move)
//   Sounds       timed sounds and ambience (SoundPlayTime)

#include <memory>

#include "content/city/level_data.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace vm::content {

class LevelBuilder : public Behaviour {
    VM_BEHAVIOUR(LevelBuilder)
public:
    std::shared_ptr<const LevelData> level;
    ObjRef night;  // the scene's night light, which the street lamps follow

    void wake() override { build(); }
    // Builds once; later calls do nothing.
    void build();
    bool built() const { return built_; }
    // Triangles of the still geometry it made.
    std::size_t triangles() const { return triangles_; }

private:
    bool built_ = false;
    std::size_t triangles_ = 0;
};

// Metres a solid obstacle keeps inside its trigger on each side, so that a
// bus pressed against it is inside the trigger and the hit counts.
inline constexpr float kObstacleInset = 0.05f;

}  // namespace vm::content
