// The loading routine that brings in the driving scene.
#include "menu/gui_manager.h"

#include "engine/core/scene_manager.h"
#include "progress/scene_names.h"

namespace vm {

Routine GuiManager::loadScene() {
    co_await wait_seconds(kLoadLeadSeconds);
    sync = scenes().load_async(scene_name::kGamePlay);
    sync->set_allow_activation(false);
    // While held back the load stops at exactly the ready progress.
    while (sync->progress() < kLoadReadyProgress)
        co_await next_frame();
    co_await wait_seconds(kLoadTailSeconds);
    sync->set_allow_activation(true);
}

}  // namespace vm
