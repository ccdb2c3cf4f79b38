#pragma once
// The analytics sender: names play events and hands them to the analytics
// SDK. The level events carry the stored level number in their name
// ("LevelStart7"). Nothing here ever interrupts a caller: every failure (the
// store, the SDK) is dropped.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"

namespace vm {

class ANALYTICS : public Behaviour {
    VM_BEHAVIOUR(ANALYTICS)
public:
    // The sender registered last; each one registers when its scene wakes.
    static inline Instance<ANALYTICS> instance{"ANALYTICS"};

    void wake() override;

    void levelStartAnalytics();
    void levelCompleteAnalytics();
    void levelFailAnalytics();
    void PlayBtn_Analytics();
    void SelectCarbtn_Analytics();
    void MainMenu_Analytics();
    void Mode_Analytics(const std::string& modes);

private:
    void send_level_event(const char* prefix);
    void send(const std::string& name);
};

}  // namespace vm
