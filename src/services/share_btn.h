#pragma once
// The share button: a press opens the system's share sheet ("Share Via")
// with the game's title as subject and its store address as text, through
// the bridge to the Android runtime. The routine catches nothing: an error of
// any Android call ends it at that call and the engine logs it.

#include <string>

#include "engine/core/behaviour.h"

namespace vm {

class ShareBtn : public Behaviour {
    VM_BEHAVIOUR(ShareBtn)
public:
    static constexpr const char* kChooserTitle = "Share Via";

    ShareBtn();

    // Fixed when the button is made.
    std::string subject;
    std::string body;

    void OnAndroidTextSharingClick();

private:
    Routine ShareAndroidText();
};

}  // namespace vm
