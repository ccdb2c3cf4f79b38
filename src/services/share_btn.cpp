/*
 * A press starts a routine that builds an Android send intent step by step through the bridge,
 * wraps it in a chooser and starts that from the current activity. The order matters: the action,
 * type and extras are set on the intent before the chooser is made from it.
 */
#include "services/share_btn.h"

#include "engine/core/world.h"
#include "engine/platform/android_bridge.h"
#include "vm_deployment.h"

namespace vm {

namespace {
constexpr const char* kIntent = "android.content.Intent";
}

const ClassInfo& ShareBtn::static_class_info() {
    using S = ShareBtn;
    static const ClassInfo info =
        ClassInfo::define<S>("ShareBtn")
            .op("OnAndroidTextSharingClick", &S::OnAndroidTextSharingClick)
            .field("subject", &S::subject)
            .field("body", &S::body)
            .build();
    return info;
}

ShareBtn::ShareBtn() : subject("Velomarch"), body(deployment::kStorePage) {}

void ShareBtn::OnAndroidTextSharingClick() {
    start_routine(ShareAndroidText());
}

Routine ShareBtn::ShareAndroidText() {
    // The press handler only starts the routine; the Android calls wait until the frame has ended.
    co_await end_of_frame();
    AndroidBridge& android = world_ref().services().get<AndroidBridge>();
    const JavaObject intent = android.construct(kIntent, {});
    android.call(intent, "setAction", {android.get_static_string(kIntent, "ACTION_SEND")});
    android.call(intent, "setType", {std::string("text/plain")});
    android.call(intent, "putExtra",
                 {android.get_static_string(kIntent, "EXTRA_SUBJECT"), subject});
    android.call(intent, "putExtra",
                 {android.get_static_string(kIntent, "EXTRA_TITLE"), std::string("TITLE")});
    android.call(intent, "putExtra", {android.get_static_string(kIntent, "EXTRA_TEXT"), body});
    const JavaObject activity = android.current_activity();
    // createChooser wraps the finished intent in a second one, and that is what gets started, so
    // Android shows the list of apps even when the player has a default app for plain text.
    const JavaObject chooser =
        android.call_static_object(kIntent, "createChooser", {intent, std::string(kChooserTitle)});
    android.call(activity, "startActivity", {chooser});
}

}  // namespace vm
