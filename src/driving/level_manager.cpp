/*
 * Turns the stored level and bus numbers into a running scene, then keeps the hit count while it
 * is driven. wake() clamps the level, shows it, places and shows the bus and silences its engine.
 * start() reads the level again, looks up the bus lights and schedules checkLevelStatus(), which
 * changes the scenery on night levels only. checkRespawnCount() is called from elsewhere for each
 * hit and hands over to PlayerCollision at the limit. levelNumber and the object references are
 * the state these steps share, so wake() has to come first.
 */
#include "driving/level_manager.h"

#include <algorithm>
#include <array>
#include <string>

#include "driving/game_manager.h"
#include "driving/player_collision.h"
#include "engine/core/catch_all.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "progress/pref_keys.h"
#include "services/analytics.h"

namespace vm {

namespace {

constexpr std::array<std::int32_t, 23> kNightLevels{2,  7,  11, 13, 14, 16, 19, 22, 23, 25, 28, 29,
                                                    30, 33, 34, 36, 37, 40, 43, 47, 48, 49, 50};
// Each entry is also in kNightLevels; a level listed only here would have no effect, because
// checkLevelStatus() returns before looking at this list.
constexpr std::array<std::int32_t, 4> kDryNights{22, 29, 30, 34};

// The night look is applied this long after the start (seconds).
constexpr float kLevelStatusDelay = 0.01f;

}  // namespace

const ClassInfo& LevelManager::static_class_info() {
    using L = LevelManager;
    // Built once, on the first call, and shared afterwards. The quoted names are separate from the
    // C++ identifiers, so renaming a member means checking the text that refers to it too.
    static const ClassInfo info = ClassInfo::define<L>("LevelManager")
                                      .op("checkLevelStatus", &L::checkLevelStatus)
                                      .op("checkRespawnCount", &L::checkRespawnCount)
                                      .field("levels", &L::levels)
                                      .field("startPos", &L::startPos)
                                      .field("players", &L::players)
                                      .field("Walls", &L::Walls)
                                      .field("Skybox", &L::Skybox)
                                      .field("player", &L::player)
                                      .field("Rain", &L::Rain)
                                      .field("DirLight", &L::DirLight)
                                      .field("BusLights", &L::BusLights)
                                      .field("hitSound", &L::hitSound)
                                      .field("nightlight", &L::nightlight)
                                      .field("levelNumber", &L::levelNumber)
                                      .field("collisionCount", &L::collisionCount)
                                      .field("HitsCout", &L::HitsCout)
                                      .static_field("instance", &L::instance)
                                      .build();
    return info;
}

std::int32_t LevelManager::level_to_play(std::int32_t stored) {
    // Both 0 and -4 give 1, and anything above kLastLevel gives kLastLevel, so the result minus
    // one is never a negative index.
    return std::clamp(stored, std::int32_t{1}, GameManager::kLastLevel);
}

bool LevelManager::is_night_level(std::int32_t level) {
    return std::find(kNightLevels.begin(), kNightLevels.end(), level) != kNightLevels.end();
}

bool LevelManager::is_dry_night(std::int32_t level) {
    return std::find(kDryNights.begin(), kDryNights.end(), level) != kDryNights.end();
}

void LevelManager::wake() {
    catch_all([&] {
        instance.set(*this);
        const std::int32_t stored = prefs().get_int(pref_key::kLevelNumber);
        levelNumber = level_to_play(stored);
        // A difference means the clamp had to step in; has_key() then tells a missing key from a
        // stored number outside the range, so that the log gives the right cause.
        if (levelNumber != stored) {
            const std::string key = std::string("\"") + pref_key::kLevelNumber + '"';
            Log::warning("LevelManager",
                         (prefs().has_key(pref_key::kLevelNumber)
                              ? "the stored " + key + " holds " + std::to_string(stored) +
                                    ", outside 1 to " + std::to_string(GameManager::kLastLevel)
                              : "no " + key + " is stored") +
                             ": playing level " + std::to_string(levelNumber));
        }
        // Levels count from 1 and the array from 0: level 7 is entry 6, here and in startPos.
        levels[static_cast<long long>(levelNumber) - 1]->set_active(true);
        player = players[prefs().get_int(pref_key::kCurrentPlayer)];
        const Transform& marker = startPos[static_cast<long long>(levelNumber) - 1]->transform();
        // The bus takes its marker's position and heading while setting up, before the set_active
        // call below shows it.
        player->transform().set_position(marker.position());
        player->transform().set_euler_angles(marker.euler_angles());
        players[prefs().get_int(pref_key::kCurrentPlayer)]->set_active(true);
        ANALYTICS::instance->levelStartAnalytics();
        auto& vehicle = player->get<VehicleController>();
        vehicle.idle_engine_volume = 0;
        vehicle.max_engine_volume = 0;
    });
}

void LevelManager::start() {
    catch_all([&] {
        time().set_time_scale(1);
        // Goes through the same clamp as wake(), so checkLevelStatus() works with a playable level
        // number.
        levelNumber = level_to_play(prefs().get_int(pref_key::kLevelNumber));
        // Finding none stores nothing; the night look's lamp step then fails.
        SceneObject* lights = world_ref().find_active(kBusLightsName);
        // The search covers active objects, so it relies on wake() having shown the chosen bus
        // already.
        BusLights = lights ? lights->handle() : ObjRef{};
        // The text has to match the op name registered in static_class_info().
        invoke("checkLevelStatus", kLevelStatusDelay);
    });
}

void LevelManager::checkLevelStatus() {
    catch_all([&] {
        // Day levels stop here and keep the scene as it was authored.
        if (!is_night_level(levelNumber)) return;
        DirLight->set_active(false);
        nightlight->set_active(true);
        world_ref().scene().render_settings().sky = Skybox[1];
        Walls[0]->set_active(false);
        Walls[1]->set_active(true);
        BusLights->child(0).set_active(true);
        BusLights->child(1).set_active(true);
        Rain->set_active(true);
        // Takes back the rain switched on just above: level 22 ends up dry, while level 23 stays
        // wet.
        if (is_dry_night(levelNumber)) Rain->set_active(false);
    });
}

void LevelManager::checkRespawnCount() {
    catch_all([&] {
        ++collisionCount;
        // Written before the limit is tested, so the third hit still shows as 3 when the fail menu
        // is called for.
        HitsCout->get<Text>().text = std::to_string(collisionCount);
        if (collisionCount == 2) time().set_time_scale(1);
        // With a limit of 3, hits one and two pass by; a fourth call would ask for the fail menu
        // again.
        if (collisionCount >= kHitLimit) PlayerCollision::instance->failMenu();
    });
}

}  // namespace vm
