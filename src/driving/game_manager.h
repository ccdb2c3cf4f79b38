#pragma once
// The level flow controller: the start sequence (engine off, engine on, seat
// belt, gas button) with the bus held still until the engine is started;
// the pause panel and the two end panels with their sounds; coins and
// progress on a completed level; and the way out of the scene behind a
// loading panel. It never decides that a level is won or lost: the bus's
// trigger responses call callComplete and CallFail.
//
// There is no phase variable: the phase is what is shown, and whether the
// bus is active and held still.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/scene_object.h"

namespace vm {

class GameManager : public Behaviour {
    VM_BEHAVIOUR(GameManager)
public:
    // The states of the gas button's animator.
    static constexpr const char* kGasStartState = "startrace";
    static constexpr const char* kGasStopState = "stoprace";
    // Engine-sound volumes once the engine runs.
    static constexpr float kIdleEngineVolume = 0.056f;
    static constexpr float kMaxEngineVolume = 0.019f;
    static constexpr std::int32_t kCoinsPerLevel = 300;
    // The last level offers no next level.
    static constexpr std::int32_t kLastLevel = 50;

    ObjRef completeSound;
    ObjRef levelCompleteMenu;
    ObjRef goodJobMenu;
    ObjRef levelFailMenu;
    ObjRef loadingPanel;
    ObjRef pauseMenu;
    ObjRef BrakeAudio;
    ObjRef ReverseAudio;
    ObjRef NextBtn;
    ObjRef LeftBtn;
    ObjRef RightBtn;
    ObjRef SterrWheel;
    ObjRef GasBtn;  // animator "startrace"/"stoprace"; child 1 carries the level-1 hint image
    ObjRef HomeBtn;
    ObjRef VehicleCamera;
    ObjRef EngineOff;
    ObjRef EngineOn;
    ObjRef SeatBeltOn;
    ObjRef SeatBeltOff;
    ObjRef SelectControls;
    std::int32_t levelNumber = 0;
    ObjRef Lvl_num;  // a text widget

    static inline Instance<GameManager> instance{"GameManager"};

    void wake() override;
    void start() override;

    void StartEngine();
    void StartBus();
    void reverseAudioDown();
    void reverseSoundOff();
    void brakePlayer();
    void OnPauseClick();
    void OnResumeClick();
    void OnRestartClick();
    void OnNextClick();
    void OnHomeClick();
    void startPlayer();
    void late_time();
    void callComplete();
    void CallFail();

private:
    void subStart();
    void CoompleteAnim();
    void goodJob();
    void loadRestartLevel();
    void DelayCollide();
    void stopPlayer();
    Routine showAd(float delay);
    // The first steps of leaving the scene, shared by restart, next and
    // home: the loading panel up, the panels down, the leaving banners. A
    // failing step ends the calling operation.
    void show_loading_panel();
};

}  // namespace vm
