/*
 * Runs a level from the held bus to the way out of the scene. Buttons and trigger responses call
 * its operations, which switch panels and objects on or off, hold or release the bus through
 * LevelManager's player, and schedule later steps by name with invoke. The level number and
 * progress pass through the preference store, which start reads again after a reload. Most
 * operations run inside catch_all, so a failing step ends that operation while the steps before it
 * keep their effect; the order of lines therefore matters. The delays count game time, so the
 * scheduled steps need a running time scale.
 */
#include "driving/game_manager.h"

#include <string>

#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/anim/animator.h"
#include "engine/core/catch_all.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "menu/gui_manager.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"
#include "progress/stored_int.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace vm {

namespace {

constexpr const char* kLogTag = "GameManager";

// Delays of the level's sequences, in seconds of game time.
constexpr float kSubStartDelay = 0.1f;
// After callComplete the panel opens at 0.1 s, the adverts follow at about 0.2 s and the good-job
// panel at about 0.8 s, because the last two delays start when the panel opens.
constexpr float kCompletePanelDelay = 0.1f;
constexpr float kGoodJobDelay = 0.7f;
constexpr float kAdsDelay = 0.1f;
constexpr float kLeaveDelay = 3;
constexpr float kHitsAgainDelay = 5;
constexpr float kReverseFollowUpDelay = 2;

// Looked up on each call, so it follows whichever bus LevelManager holds as player. It needs both
// to exist; the callers use it inside catch_all.
RigidBody& bus_body() {
    return LevelManager::instance->player->get<RigidBody>();
}

}  // namespace

// Registers operations and fields under text names. Delayed calls use such names, as in
// invoke("subStart", ...), and the compiler does not check them, so renaming an operation means
// changing those strings too. That is why private steps are listed as well.
const ClassInfo& GameManager::static_class_info() {
    using G = GameManager;
    static const ClassInfo info = ClassInfo::define<G>("GameManager")
                                      .op("StartEngine", &G::StartEngine)
                                      .op("StartBus", &G::StartBus)
                                      .op("reverseAudioDown", &G::reverseAudioDown)
                                      .op("reverseSoundOff", &G::reverseSoundOff)
                                      .op("brakePlayer", &G::brakePlayer)
                                      .op("OnPauseClick", &G::OnPauseClick)
                                      .op("OnResumeClick", &G::OnResumeClick)
                                      .op("OnRestartClick", &G::OnRestartClick)
                                      .op("OnNextClick", &G::OnNextClick)
                                      .op("OnHomeClick", &G::OnHomeClick)
                                      .op("startPlayer", &G::startPlayer)
                                      .op("late_time", &G::late_time)
                                      .op("callComplete", &G::callComplete)
                                      .op("CallFail", &G::CallFail)
                                      .op("subStart", &G::subStart)
                                      .op("CoompleteAnim", &G::CoompleteAnim)
                                      .op("goodJob", &G::goodJob)
                                      .op("loadRestartLevel", &G::loadRestartLevel)
                                      .op("DelayCollide", &G::DelayCollide)
                                      .op("stopPlayer", &G::stopPlayer)
                                      .field("completeSound", &G::completeSound)
                                      .field("levelCompleteMenu", &G::levelCompleteMenu)
                                      .field("goodJobMenu", &G::goodJobMenu)
                                      .field("levelFailMenu", &G::levelFailMenu)
                                      .field("loadingPanel", &G::loadingPanel)
                                      .field("pauseMenu", &G::pauseMenu)
                                      .field("BrakeAudio", &G::BrakeAudio)
                                      .field("ReverseAudio", &G::ReverseAudio)
                                      .field("NextBtn", &G::NextBtn)
                                      .field("LeftBtn", &G::LeftBtn)
                                      .field("RightBtn", &G::RightBtn)
                                      .field("SterrWheel", &G::SterrWheel)
                                      .field("GasBtn", &G::GasBtn)
                                      .field("HomeBtn", &G::HomeBtn)
                                      .field("VehicleCamera", &G::VehicleCamera)
                                      .field("EngineOff", &G::EngineOff)
                                      .field("EngineOn", &G::EngineOn)
                                      .field("SeatBeltOn", &G::SeatBeltOn)
                                      .field("SeatBeltOff", &G::SeatBeltOff)
                                      .field("SelectControls", &G::SelectControls)
                                      .field("levelNumber", &G::levelNumber)
                                      .field("Lvl_num", &G::Lvl_num)
                                      .static_field("instance", &G::instance)
                                      .build();
    return info;
}

void GameManager::wake() {
    instance.set(*this);
}

void GameManager::start() {
    catch_all([&] {
        // Scheduled first, so that a failure in the lines below does not cancel the start
        // sequence. subStart reads levelNumber, which is set by the time the delay has passed.
        invoke("subStart", kSubStartDelay);
        levelNumber = LevelManager::level_to_play(prefs().get_int(pref_key::kLevelNumber));
        Lvl_num->get<Text>().text = std::to_string(levelNumber);
    });
}

void GameManager::subStart() {
    catch_all([&] {
        EngineOff->set_active(true);
        // Kinematic bodies are not moved by forces, so the bus stays put until StartEngine
        // releases it.
        bus_body().set_kinematic(true);
        // Levels 1 and 2 are played without steering, so both the arrow buttons and the wheel go.
        // Level 3 is where the choice of controls is offered.
        if (levelNumber == 1 || levelNumber == 2) {
            LeftBtn->set_active(false);
            RightBtn->set_active(false);
            SterrWheel->set_active(false);
        }
        if (levelNumber == 3) SelectControls->set_active(true);
        // The bottom-left large banner is the one show_loading_panel puts up when leaving, so a
        // reloaded scene starts by taking it down.
        Ads_Manager::Instance->HideLargeAdmobBannerBR();
        Ads_Manager::Instance->HideLargeAdmobBannerBL();
    });
}

void GameManager::StartEngine() {
    catch_all([&] {
        EngineOn->set_active(true);
        EngineOff->set_active(false);
        SeatBeltOn->set_active(true);
        bus_body().set_kinematic(false);
        auto& vehicle = LevelManager::instance->player->get<VehicleController>();
        vehicle.idle_engine_volume = kIdleEngineVolume;
        vehicle.max_engine_volume = kMaxEngineVolume;
    });
}

void GameManager::StartBus() {
    catch_all([&] {
        SeatBeltOn->set_active(false);
        SeatBeltOff->set_active(true);
        GasBtn->get<Animator>().play(kGasStartState);
        // Child 1 of the gas button carries the hint image. Both branches set it, so the result
        // does not depend on how the scene left it.
        SceneObject& hint = GasBtn->child(1);
        if (levelNumber == 1) {
            Log::info(kLogTag, hint.name());
            hint.get<Image>().set_enabled(true);
        } else {
            hint.get<Image>().set_enabled(false);
        }
    });
}

void GameManager::reverseAudioDown() {
    catch_all([&] {
        BrakeAudio->set_active(true);
        ReverseAudio->set_active(true);
        invoke("reverseSound", kReverseFollowUpDelay);
    });
}

// Besides silencing the reverse sounds, it puts the gas button in its stop state and has
// DelayCollide switch the hit detection on again after 5 seconds.
void GameManager::reverseSoundOff() {
    catch_all([&] {
        BrakeAudio->set_active(false);
        ReverseAudio->set_active(false);
        GasBtn->get<Animator>().play(kGasStopState);
        invoke("DelayCollide", kHitsAgainDelay);
        invoke("reverseAudioUp", kReverseFollowUpDelay);
    });
}

void GameManager::DelayCollide() {
    catch_all([&] {
        // The bus's box has to be enabled and a trigger before PlayerCollision does its own part,
        // in its method of the same name.
        auto& body_volume = PlayerCollision::instance->Bus_Body_Trigger->get<BoxVolume>();
        body_volume.set_enabled(true);
        body_volume.is_trigger = true;
        PlayerCollision::instance->DelayCollide();
    });
}

// Takes the bus out of play by deactivating it and making its body kinematic; startPlayer undoes
// both. It has its own catch_all, so a failure in here does not stop the caller's remaining steps.
void GameManager::stopPlayer() {
    catch_all([&] {
        LevelManager::instance->player->set_active(false);
        bus_body().set_kinematic(true);
    });
}

void GameManager::brakePlayer() {
    catch_all([&] { stopPlayer(); });
}

void GameManager::startPlayer() {
    catch_all([&] {
        time().set_time_scale(1);
        LevelManager::instance->player->set_active(true);
        bus_body().set_kinematic(false);
    });
}

void GameManager::OnPauseClick() {
    catch_all([&] {
        VehicleCamera->set_active(false);
        pauseMenu->set_active(true);
        stopPlayer();
        // Pausing does not stop the clock: the bus is frozen by stopPlayer instead. With a time
        // scale of 0 the late_time call below would not come due.
        time().set_time_scale(1);
        invoke("late_time", kAdsDelay);
    });
}

void GameManager::OnResumeClick() {
    catch_all([&] {
        time().set_time_scale(1);
        pauseMenu->set_active(false);
        VehicleCamera->set_active(true);
        startPlayer();
        // Takes down the two banners that late_time put up when the game was paused.
        Ads_Manager::Instance->HideLargeAdmobBannerBR();
        Ads_Manager::Instance->HideSmallAdmobBannerBL();
    });
}

// The first step of winning: the sound at once, the panel and the rewards a moment later in
// CoompleteAnim. Each call pays the coins again, so it should come once per level.
void GameManager::callComplete() {
    catch_all([&] {
        completeSound->set_active(true);
        SeatBeltOn->set_active(false);
        invoke("CoompleteAnim", kCompletePanelDelay);
    });
}

void GameManager::CoompleteAnim() {
    catch_all([&] {
        levelCompleteMenu->set_active(true);
        invoke("goodJob", kGoodJobDelay);
        VehicleCamera->set_active(false);
        stopPlayer();
        invoke("late_time", kAdsDelay);
        PrefStore& store = prefs();
        // Adding with saturation keeps a very large stock of coins at the limit instead of
        // wrapping round to a negative number.
        store.set_int(pref_key::kCoins,
                      saturating_add(store.get_int(pref_key::kCoins), kCoinsPerLevel));
        // The level played: the stored number, or the nearest level to it.
        const std::int32_t level =
            LevelManager::level_to_play(store.get_int(pref_key::kLevelNumber));
        // On level 50 the home button takes the place of the next button, so OnNextClick is not
        // offered there and cannot step past the last level.
        if (level == kLastLevel) {
            NextBtn->set_active(false);
            HomeBtn->set_active(true);
        }
        // Progress can rise but not fall: finishing level 3 with 7 stored leaves 7, while
        // finishing 8 stores 8. A level at or above totalLevel is not recorded.
        if (level < GuiManager::totalLevel && store.get_int(pref_key::kLevelPlayed) < level)
            store.set_int(pref_key::kLevelPlayed, level);
        ANALYTICS::instance->levelCompleteAnalytics();
    });
}

void GameManager::goodJob() {
    goodJobMenu->set_active(true);
}

void GameManager::CallFail() {
    catch_all([&] {
        levelFailMenu->set_active(true);
        SeatBeltOn->set_active(false);
        VehicleCamera->set_active(false);
        stopPlayer();
        invoke("late_time", kAdsDelay);
        ANALYTICS::instance->levelFailAnalytics();
    });
}

// The shared advert step, scheduled shortly after the pause, complete and fail panels open.
// Without an ads manager it leaves before touching anything.
void GameManager::late_time() {
    catch_all([&] {
        if (!Ads_Manager::Instance.exists()) return;
        Ads_Manager::Instance->ShowLargeAdmobBannerBR();
        Ads_Manager::Instance->ShowSmallAdmobBannerBL();
        Ads_Manager::Instance->ShowInterstitial();
    });
}

// Has no catch_all of its own, so an error here also stops the caller before it loads a scene.
// Setting the time scale to 1 lets the delay in OnRestartClick run out.
void GameManager::show_loading_panel() {
    time().set_time_scale(1);
    loadingPanel->set_active(true);
    levelCompleteMenu->set_active(false);
    levelFailMenu->set_active(false);
    pauseMenu->set_active(false);
    Ads_Manager::Instance->HideSmallAdmobBannerBL();
    Ads_Manager::Instance->ShowLargeAdmobBannerBL();
}

void GameManager::OnRestartClick() {
    catch_all([&] {
        show_loading_panel();
        invoke("loadRestartLevel", kLeaveDelay);
    });
}

void GameManager::loadRestartLevel() {
    catch_all([&] { scenes().load_async(scene_name::kGameplayReload); });
}

void GameManager::OnNextClick() {
    catch_all([&] {
        time().set_time_scale(1);
        loadingPanel->set_active(true);
        PrefStore& store = prefs();
        // The new number must be stored before the reload, because start reads it to pick the
        // level. The stored value is first brought to a playable level and then raised, so 7
        // becomes 8.
        store.set_int(pref_key::kLevelNumber,
                      LevelManager::level_to_play(store.get_int(pref_key::kLevelNumber)) + 1);
        // From here on, next is a restart: the same panel, the same 3 seconds and the same reload,
        // now with the raised number.
        OnRestartClick();
        start_routine(showAd(kAdsDelay));
    });
}

// A coroutine: it gives control back during the wait and shows the interstitial afterwards, while
// the loading panel is up. The delay is passed by value, so it stays valid across the suspension.
Routine GameManager::showAd(float delay) {
    co_await wait_seconds(delay);
    Ads_Manager::Instance->ShowInterstitial();
}

void GameManager::OnHomeClick() {
    catch_all([&] {
        show_loading_panel();
        // Starts loading at once, without the 3 second wait that restart and next have.
        scenes().load_async(scene_name::kMainMenu);
    });
}

}  // namespace vm
