/*
 * Turns the tag of a touched volume into a timed sequence. on_contact starts the work and named,
 * delayed invokes carry it on: a finish goes through completeMenu and LvlCom to
 * GameManager::callComplete, a third hit through failMenu and LvlFail to CallFail, and a cut-scene
 * ends in StartPlay. The hit count lives in LevelManager, while startcollide blocks further hits
 * during the grace time.
 */
#include "driving/player_collision.h"

#include "driving/camera_change.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/tags.h"
#include "engine/anim/animator.h"
#include "engine/core/catch_all.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"

namespace vm {

namespace {

constexpr const char* kLogTag = "PlayerCollision";

// A kinematic body ignores forces and gravity, so the bus stays put until this is called with
// false.
void hold_bus_still(bool still) {
    LevelManager::instance->player->get<RigidBody>().set_kinematic(still);
}

// The trigger volume is a child of the animated object, so the animator is looked up one level
// above it.
Animator& animator_of_parent(SceneObject& trigger) {
    SceneObject* parent = trigger.parent();
    if (!parent) throw MissingObject(trigger.path() + " has no parent with an animator");
    return parent->get<Animator>();
}

}  // namespace

const ClassInfo& PlayerCollision::static_class_info() {
    using P = PlayerCollision;
    static const ClassInfo info = ClassInfo::define<P>("PlayerCollision")
                                      .op("DelayCollide", &P::DelayCollide)
                                      .op("failMenu", &P::failMenu)
                                      .op("StartPlay", &P::StartPlay)
                                      .op("completeMenu", &P::completeMenu)
                                      .op("LvlCom", &P::LvlCom)
                                      .op("LvlFail", &P::LvlFail)
                                      .field("fadepanel", &P::fadepanel)
                                      .field("failsound", &P::failsound)
                                      .field("compsound", &P::compsound)
                                      .field("Controls", &P::Controls)
                                      .field("fadeImage", &P::fadeImage)
                                      .field("Bus_Body_Trigger", &P::Bus_Body_Trigger)
                                      .static_field("instance", &P::instance)
                                      .static_field("startcollide", &P::startcollide)
                                      .build();
    return info;
}

void PlayerCollision::wake() {
    instance.set(*this);
}

void PlayerCollision::start() {
    // The flag is static and outlives this object. Without the reset, a false left by a hit just
    // before a scene change would carry over.
    startcollide = true;
}

void PlayerCollision::on_contact(Volume& other) {
    catch_all([&] {
        SceneObject& v = other.object();
        const std::string& tag = v.tag();
        if (tag == tag::kGameOver && startcollide) {
            Log::info(kLogTag, "GameOver");
            // On the third hit this call already runs failMenu, which starts the end sequence and
            // resets the count to 0. The failMenu invoked below then finds 0 instead of 3 and
            // merely stops the hit sound, so the sequence starts once.
            LevelManager::instance->checkRespawnCount();
            LevelManager::instance->hitSound->set_active(true);
            invoke("failMenu", kHitSoundSeconds);
            startcollide = false;
            // After a hit at 10 s, contacts are ignored until DelayCollide runs at about 15 s.
            invoke("DelayCollide", kHitGraceSeconds);
        }
        if (tag == tag::kFinishLine) {
            Log::info(kLogTag, "Finsish");
            hold_bus_still(true);
            compsound->set_active(true);
            Controls->set_active(false);
            invoke("completeMenu", 0);
        }
        if (tag == tag::kAnim) {
            // Switched off first so that the same trigger cannot start its animation again. The
            // object itself is still used below to reach its parent.
            v.set_active(false);
            CameraChange::instance->AnimCam->set_active(true);
            GameManager::instance->VehicleCamera->set_active(false);
            fadeImage->set_active(true);
            animator_of_parent(v).set_enabled(true);
            hold_bus_still(true);
            invoke("StartPlay", kCutSceneSeconds);
        }
        if (tag == tag::kAnimate) {
            v.set_active(false);
            animator_of_parent(v).set_enabled(true);
        }
    });
}

// Undoes the cut-scene set-up of on_contact: bus released, overlay off, cameras swapped back. The
// trigger stays off and the animator stays enabled.
void PlayerCollision::StartPlay() {
    hold_bus_still(false);
    fadeImage->set_active(false);
    CameraChange::instance->AnimCam->set_active(false);
    GameManager::instance->VehicleCamera->set_active(true);
}

void PlayerCollision::completeMenu() {
    fadepanel->set_active(true);
    invoke("LvlCom", kEndSequenceSeconds);
}

void PlayerCollision::LvlCom() {
    GameManager::instance->callComplete();
    compsound->set_active(false);
}

// Reached in two ways: directly from checkRespawnCount, and by the delayed invoke after each hit.
// Either call stops the hit sound; only a count of exactly three goes further.
void PlayerCollision::failMenu() {
    LevelManager& level = *LevelManager::instance;
    level.hitSound->set_active(false);
    if (level.collisionCount != LevelManager::kHitLimit) return;
    fadepanel->set_active(true);
    Controls->set_active(false);
    hold_bus_still(true);
    failsound->set_active(true);
    GameManager::instance->ReverseAudio->set_active(false);
    // Cleared now rather than in LvlFail, so the delayed call still to come returns early.
    level.collisionCount = 0;
    invoke("LvlFail", kEndSequenceSeconds);
}

void PlayerCollision::LvlFail() {
    fadepanel->set_active(false);
    GameManager::instance->CallFail();
}

void PlayerCollision::DelayCollide() {
    startcollide = true;
}

}  // namespace vm
