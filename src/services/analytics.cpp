/*
 * Each play event becomes one string handed to the SDK's log_event. Level events go through
 * send_level_event, which adds the stored level number, logs the name and then calls send; the
 * button, menu and mode events call send directly. wake() must run before callers can reach the
 * object through instance.
 */
#include "services/analytics.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "progress/pref_keys.h"
#include "sdk/analytics/analytics_sdk.h"

namespace vm {

const ClassInfo& ANALYTICS::static_class_info() {
    static const ClassInfo info =
        ClassInfo::define<ANALYTICS>("ANALYTICS")
            .op("levelStartAnalytics", &ANALYTICS::levelStartAnalytics)
            .op("levelCompleteAnalytics", &ANALYTICS::levelCompleteAnalytics)
            .op("levelFailAnalytics", &ANALYTICS::levelFailAnalytics)
            .op("PlayBtn_Analytics", &ANALYTICS::PlayBtn_Analytics)
            .op("SelectCarbtn_Analytics", &ANALYTICS::SelectCarbtn_Analytics)
            .op("MainMenu_Analytics", &ANALYTICS::MainMenu_Analytics)
            .static_field("instance", &ANALYTICS::instance)
            .build();
    return info;
}

void ANALYTICS::wake() {
    instance.set(*this);
}

void ANALYTICS::send_level_event(const char* prefix) {
    try {
        // The number is read from the store at the moment of the call, so an event has to be sent
        // before the stored level changes: with 12 stored, "LevelFail" becomes "LevelFail12". The
        // store read sits inside the try because it can fail before send, with its own try, is
        // reached.
        std::string name = prefix + std::to_string(prefs().get_int(pref_key::kLevelNumber));
        Log::info("ANALYTICS", name);
        send(name);
    } catch (...) {
        // Analytics never interrupts the level's own steps.
    }
}

void ANALYTICS::send(const std::string& name) {
    try {
        // The SDK is looked up on every call and no reference is kept.
        world_ref().services().get<AnalyticsSdk>().log_event(name);
    } catch (...) {
        // As above: a missing or failing SDK is not the caller's concern.
    }
}

void ANALYTICS::levelStartAnalytics() {
    send_level_event("LevelStart");
}
void ANALYTICS::levelCompleteAnalytics() {
    send_level_event("LevelComplete");
}
void ANALYTICS::levelFailAnalytics() {
    send_level_event("LevelFail");
}
void ANALYTICS::PlayBtn_Analytics() {
    send("PlayBtn");
}
void ANALYTICS::SelectCarbtn_Analytics() {
    send("selectCarBtn");
}
void ANALYTICS::MainMenu_Analytics() {
    send("MainMenuOpened");
}
void ANALYTICS::Mode_Analytics(const std::string& modes) {
    send(modes);
}

}  // namespace vm
