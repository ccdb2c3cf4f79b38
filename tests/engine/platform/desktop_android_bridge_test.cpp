/*
 * Plays the share sequence of an Android app against a desktop bridge: construct an intent, fill
 * it by method name, wrap it in a chooser and start that from the current activity. What was
 * started is read back from shared(). The second test makes calls that must throw a JavaError
 * instead and leave shared() empty.
 */
#include "engine/platform/desktop_android_bridge.h"

#include <gtest/gtest.h>

#include <functional>

namespace vm {
namespace {

using Intent = DesktopAndroidBridge;

TEST(DesktopAndroidBridgeTest, AChooserCarriesTheIntentsActionTypeAndExtras) {
    DesktopAndroidBridge android;
    const JavaObject intent = android.construct(Intent::kIntentClass, {});
    android.call(intent, "setAction",
                 {android.get_static_string(Intent::kIntentClass, "ACTION_SEND")});
    android.call(intent, "setType", {std::string("text/plain")});
    android.call(intent, "putExtra", {std::string(Intent::kExtraText), std::string("first")});
    // The same key again, so the later value has to win.
    android.call(intent, "putExtra", {std::string(Intent::kExtraText), std::string("second")});
    const JavaObject chooser = android.call_static_object(Intent::kIntentClass, "createChooser",
                                                          {intent, std::string("Pick one")});
    android.call(android.current_activity(), "startActivity", {chooser});
    ASSERT_EQ(android.shared().size(), 1u);
    // The chooser supplies the title; action, type and extras come from the intent wrapped inside
    // it.
    const SharedText& s = android.shared()[0];
    EXPECT_EQ(s.chooser_title, "Pick one");
    EXPECT_EQ(s.action, "android.intent.action.SEND");
    EXPECT_EQ(s.type, "text/plain");
    ASSERT_EQ(s.extras.size(), 1u) << "a second put of a key replaces its value";
    EXPECT_EQ(s.extra(Intent::kExtraText), "second");
    // A key that was never put reads as empty text and does not throw.
    EXPECT_EQ(s.extra(Intent::kExtraSubject), "");
}

TEST(DesktopAndroidBridgeTest, WhatTheRuntimeWouldRefuseIsAJavaError) {
    struct Case {
        const char* what;
        std::function<void(DesktopAndroidBridge&)> call;
        // Matched as a part of the error text, so a case can give just the exception's name.
        const char* message;
    };
    const Case cases[] = {
        {"unknown class", [](auto& a) { a.construct("android.net.Uri", {}); },
         "ClassNotFoundException: android.net.Uri"},
        {"unknown field", [](auto& a) { a.get_static_string(Intent::kIntentClass, "EXTRA_NOPE"); },
         "NoSuchFieldError"},
        {"unknown method",
         [](auto& a) {
             a.call(a.construct(Intent::kIntentClass, {}), "setData", {std::string("x")});
         },
         "NoSuchMethodError"},
        {"wrong arguments",
         [](auto& a) {
             // The method exists but takes a key and a value. Java looks methods up by name and
             // signature together, so a wrong argument list is reported like an unknown name.
             a.call(a.construct(Intent::kIntentClass, {}), "putExtra", {std::string("k")});
         },
         "NoSuchMethodError"},
        {"not an intent", [](auto& a) { a.call(JavaObject{42}, "setType", {std::string("t")}); },
         "NullPointerException"},
        {"starting a bare intent",
         [](auto& a) {
             // The intent goes in without an action and without a chooser around it.
             a.call(a.current_activity(), "startActivity", {a.construct(Intent::kIntentClass, {})});
         },
         "ActivityNotFoundException"},
    };
    for (const Case& c : cases) {
        // A new bridge for each case, so objects and shares from one cannot affect the next.
        DesktopAndroidBridge android;
        try {
            c.call(android);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const JavaError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
        EXPECT_TRUE(android.shared().empty()) << c.what;
    }
}

}  // namespace
}  // namespace vm
