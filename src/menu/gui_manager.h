#pragma once
// The one controller of the menu scene. When the scene wakes it publishes
// itself and counts the levels; when it starts it writes the stored defaults
// and shows the coin balance; from then on each public operation is the
// handler of one button wired in the scene.
//
// Its source is split by concern: gui_manager.cpp (the class table, wake and
// start, the main menu, settings, sound, quit, the outside pages and the
// interstitial routine), gui_manager_garage.cpp, gui_manager_panels.cpp (mode,
// weather and level panels), gui_manager_reward.cpp and
// gui_manager_loading.cpp (the loading routine).
//
// Every handler runs its steps in a catch-all: the first failing step (an
// object not wired, an index outside an array, a missing ad manager) ends it
// silently and the steps already done stay done.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace vm {

class GuiManager : public Behaviour {
    VM_BEHAVIOUR(GuiManager)
public:
    // Coins for each bus, by bus index; the garage's price table.
    static constexpr std::array<std::int32_t, 4> kBusPrices{0, 2000, 3000, 4000};
    // The one-time gift of the reward panel.
    static constexpr std::int32_t kRewardCoins = 150;
    // The loading routine: the wait before the load starts and the wait after
    // it is ready (seconds of game time), and the progress that means ready.
    static constexpr double kLoadLeadSeconds = 5.8;
    static constexpr double kLoadTailSeconds = 1.0;
    static constexpr float kLoadReadyProgress = 0.9f;
    // The bus model the main panel shows after leaving the garage.
    static constexpr int kMainPanelBus = 2;

    // Scene objects, in the order the scene's editor lists them.
    ObjRef modesglow;
    ObjRef modesWeatherGlow;
    ObjRef levelselectedBtn;
    ObjRef loadPanel;
    ObjRef ModeSelectBtn;
    ObjRef ModeWeatherSelectBtn;
    ObjRef TrainPanel;
    ObjRef LevelPanel;
    ObjRef MainPanel;
    ObjRef GarageCam;
    ObjRef quitPanel;
    ObjRef settingPanel;
    ObjRef MainMenu;
    ObjRef ModePanel;
    ObjRef ModeWeatherPanel;
    ObjRef selectBtn;
    ObjRef unlockFirstTrain;
    ObjRef purchaseBtn;
    ObjRef purchaseWarning;
    ObjRef RewardPanel;

    // Number of levels: the length of `locks` plus 1, set when the menu scene
    // wakes; lives for the whole process (the driving scene reads it).
    static inline std::int32_t totalLevel = 0;

    // Objects carrying the text widgets of the coin balance and of the price.
    ObjRef coin_collect;
    ObjRef Text1;
    // Level buttons (index 0 is level 1) and lock marks (index 0 is level 2).
    ObjArray levels;
    ObjArray locks;

    // The single live controller.
    static inline vm::Instance<GuiManager> instance{"GuiManager"};

    ObjArray Train;
    ObjArray BusSpecs;
    ObjRef sound;
    ObjRef mute;
    ObjRef CoinsSound;

    void wake() override;
    void start() override;

    // Main menu, settings, sound, quit and the outside pages.
    void openSetting();
    void closeSetting();
    void soundOn();
    void soundOff();
    void quit();
    void closeQuit();
    void quitGame();
    void rateUs();
    void privacy();
    void moreGames();

    // Garage.
    void play();
    void nextTrain();
    void previousTrain();
    void SelectFirst();
    void purchaseTrain();
    void selectTrain();
    void closeTrainPanel();

    // Mode, weather and level panels.
    void openModespanel();
    void SelectMode();
    void openModeWeatherPanel();
    void closeModePanel();
    void Selectweather();
    void openLevelPanel();
    void closeModeWeatherPanel();
    void selectLevel(std::int32_t levelNumber);
    void loadSelectedLevel();
    void closeLevelPanel();
    void unlockLevels();

    // Reward.
    void GetCoins();
    void CloseRewardPanel();

private:
    void startSubMethod();
    void setSound();
    // Waits `delay` seconds of game time, then asks for an interstitial.
    Routine showAd(float delay);

    void openTrainPanel();
    void currentTrainStatus();
    void showPrice();
    std::int32_t _price();
    void closePurchaseWarning();

    void ShowReward();

    // The loading routine: brings in the driving scene, no sooner than
    // kLoadLeadSeconds + kLoadTailSeconds after it starts.
    Routine loadScene();

    // Writes `value` into the text widget on `holder`.
    static void set_text(const ObjRef& holder, std::int32_t value);
    // Hides and shows the two small top banners again, as the reward panel
    // does; fails when there is no ad manager.
    static void refresh_top_banners();

    std::int32_t currentTrain = 0;
    // The pending load of the driving scene.
    std::shared_ptr<LoadOperation> sync;
};

}  // namespace vm
