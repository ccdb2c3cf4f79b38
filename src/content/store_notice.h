#pragma once
// The menu's notice that progress will not be saved in this run (the save
// file could not be opened), with the reason in a player's words and an OK
// that closes it; Enter and Escape close it too. It shows the first time the
// menu opens in such a run, over everything but the loading panel.

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace vm::content {

class StoreNotice : public Behaviour {
    VM_BEHAVIOUR(StoreNotice)
public:
    void Close();
};

// Adds the notice to the menu scene when the world has a SaveWarning that
// the player has not closed yet this run.
void build_store_notice(Scene& scene);

}  // namespace vm::content
