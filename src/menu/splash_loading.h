#pragma once
// The behaviour of the splash scene: sets the time scale, starts the ad
// manager a moment later and, after a fixed pause, loads the menu scene. The
// menu load waits for nothing the ad manager does.

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace vm {

class splashLoading : public Behaviour {
    VM_BEHAVIOUR(splashLoading)
public:
    // After the splash starts: the ad manager is enabled, then the menu loads (seconds).
    static constexpr float kAdsDelay = 0.2f;
    static constexpr float kMenuDelay = 3.5f;

    // The object carrying the ad manager, disabled in the scene.
    ObjRef ads;

    void start() override;
    void loadAds();
    void loadScene();
};

}  // namespace vm
