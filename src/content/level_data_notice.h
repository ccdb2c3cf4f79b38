#pragma once
// What the driving scene shows when the game's level file cannot be used:
// the reason (the file, the field and what is wrong) and a way back to the
// menu, instead of a scene without levels or a loading panel that never ends.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace vm::content {

class LevelDataNotice : public Behaviour {
    VM_BEHAVIOUR(LevelDataNotice)
public:
    void BackToMenu();
};

void build_level_data_notice(Scene& scene, const std::string& reason);

}  // namespace vm::content
