#pragma once
// Turns the stored choice of level and bus into the scene that is driven:
// shows the chosen level, puts the chosen bus on its start marker with the
// engine silent, gives the night levels their night look, and counts the
// hits of the level against the limit of three.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

namespace vm {

class LevelManager : public Behaviour {
    VM_BEHAVIOUR(LevelManager)
public:
    // The light group under each bus; its first two children are the lamps.
    static constexpr const char* kBusLightsName = "Lights (l)";
    // The third counted hit ends the level.
    static constexpr std::int32_t kHitLimit = 3;

    ObjArray levels;       // entry n - 1 is level n
    ObjArray startPos;     // the start marker of each level, indexed like levels
    ObjArray players;      // the buses, by stored bus index
    ObjArray Walls;        // 0 day (shown as authored), 1 night
    MaterialArray Skybox;  // entry 1 is the night sky
    ObjRef player;         // the bus in play, set when the scene wakes
    ObjRef Rain;
    ObjRef DirLight;
    ObjRef BusLights;
    ObjRef hitSound;
    ObjRef nightlight;
    std::int32_t levelNumber = 0;
    std::int32_t collisionCount = 0;
    ObjRef HitsCout;  // a text widget

    static inline Instance<LevelManager> instance{"LevelManager"};

    void wake() override;
    void start() override;
    void checkRespawnCount();

    // The level a stored "levelNumber" plays: the nearest of 1 to
    // GameManager::kLastLevel. A value outside (an edited save, a missing
    // key) never builds an empty town; the wake says so in the log.
    static std::int32_t level_to_play(std::int32_t stored);

    // The night levels, and the four of them that are dry.
    static bool is_night_level(std::int32_t level);
    static bool is_dry_night(std::int32_t level);

private:
    void checkLevelStatus();
};

}  // namespace vm
