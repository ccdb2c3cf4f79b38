/*
 * Checks that a press on the share button opens one Android text-sharing sheet, by way of a
 * desktop bridge that journals every Android call. The press only starts a routine that waits for
 * the end of the frame, so the tests advance the world with run() before they look at the results.
 * They also cover several presses, a failing Android call and a missing bridge.
 */
#include "services/share_btn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/desktop_android_bridge.h"
#include "support/scene_test.h"
#include "vm_deployment.h"

namespace vm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ShareBtnTest : test::SceneTest {
    DesktopAndroidBridge android;
    ShareBtn* share = nullptr;
    std::vector<std::string> sheets;  // chooser titles, as the hook saw them

    void SetUp() override {
        world.services().provide<AndroidBridge>(&android);
        // The hook sees each sheet as it is opened, so the size of sheets is the number of sheets
        // opened so far.
        android.set_share_hook([&](const SharedText& t) { sheets.push_back(t.chooser_title); });
        load([&](Scene& s) { share = &s.create("ShareBtn").add<ShareBtn>(); });
    }
};

TEST_F(ShareBtnTest, HoldsTheTitleAndTheStoreAddress) {
    EXPECT_EQ(share->subject, "Velomarch");
    EXPECT_EQ(share->body, deployment::kStorePage);
}

TEST_F(ShareBtnTest, APressSendsTheIntentSequenceAtTheEndOfTheFrame) {
    share->OnAndroidTextSharingClick();
    EXPECT_THAT(android.journal(), IsEmpty()) << "the routine first waits for the frame's end";
    run(1);
    const std::string body = deployment::kStorePage;
    // The order is part of the check. The numbers are the bridge's object handles: #2 is the
    // intent, #3 the chooser made from it, and #1 the activity, although it is fetched late in the
    // sequence.
    EXPECT_THAT(
        android.journal(),
        ElementsAre("new android.content.Intent() -> #2",
                    "get android.content.Intent.ACTION_SEND -> \"android.intent.action.SEND\"",
                    "#2.setAction(\"android.intent.action.SEND\")", "#2.setType(\"text/plain\")",
                    "get android.content.Intent.EXTRA_SUBJECT -> \"android.intent.extra.SUBJECT\"",
                    "#2.putExtra(\"android.intent.extra.SUBJECT\", \"Velomarch\")",
                    "get android.content.Intent.EXTRA_TITLE -> \"android.intent.extra.TITLE\"",
                    "#2.putExtra(\"android.intent.extra.TITLE\", \"TITLE\")",
                    "get android.content.Intent.EXTRA_TEXT -> \"android.intent.extra.TEXT\"",
                    "#2.putExtra(\"android.intent.extra.TEXT\", \"" + body + "\")",
                    "currentActivity -> #1",
                    "static android.content.Intent.createChooser(#2, \"Share Via\") -> #3",
                    "#1.startActivity(#3)"));
    ASSERT_EQ(android.shared().size(), 1u);
    const SharedText& sent = android.shared()[0];
    EXPECT_EQ(sent.chooser_title, "Share Via");
    EXPECT_EQ(sent.action, DesktopAndroidBridge::kActionSend);
    EXPECT_EQ(sent.type, "text/plain");
    EXPECT_EQ(sent.extra(DesktopAndroidBridge::kExtraSubject), "Velomarch");
    EXPECT_EQ(sent.extra(DesktopAndroidBridge::kExtraTitle), "TITLE");
    EXPECT_EQ(sent.extra(DesktopAndroidBridge::kExtraText), body);
    // Three more frames give the routine the chance to run again; the sheet count must stay at
    // one.
    run(3);
    EXPECT_THAT(sheets, ElementsAre("Share Via")) << "one press, one sheet";
}

TEST_F(ShareBtnTest, EachPressOpensItsOwnSheet) {
    // Two presses within one frame start two routines, and both finish in the same run(1); the
    // third press brings the total to 3.
    share->OnAndroidTextSharingClick();
    share->OnAndroidTextSharingClick();
    run(1);
    share->OnAndroidTextSharingClick();
    run(1);
    EXPECT_EQ(sheets.size(), 3u);
}

TEST_F(ShareBtnTest, AnAndroidErrorEndsTheRoutineAtThatCallAndIsLogged) {
    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    // Fails a single call, the first putExtra, which carries the subject.
    android.fail_next("putExtra");
    share->OnAndroidTextSharingClick();
    run(1);
    EXPECT_THAT(sheets, IsEmpty());
    // The last entry is the lookup just before the failing call: the failed putExtra is not
    // journalled, and the routine makes no further calls.
    EXPECT_EQ(android.journal().back(),
              "get android.content.Intent.EXTRA_SUBJECT -> \"android.intent.extra.SUBJECT\"");
    EXPECT_TRUE(log->contains(LogLevel::Error, "putExtra failed"));
    // The button is never disabled: the next press goes through.
    share->OnAndroidTextSharingClick();
    run(1);
    EXPECT_EQ(sheets.size(), 1u);
}

TEST_F(ShareBtnTest, WithoutABridgeThePressEndsWithALoggedError) {
    // Providing a null pointer takes the bridge away after the scene has loaded, so its absence is
    // met only when the press's routine runs.
    world.services().provide<AndroidBridge>(nullptr);
    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    share->OnAndroidTextSharingClick();
    run(1);
    EXPECT_TRUE(log->contains(LogLevel::Error, "AndroidBridge"));
    // The fixture's bridge still exists but is no longer registered, and an empty journal shows
    // that the button kept no reference to it.
    EXPECT_THAT(android.journal(), IsEmpty());
}

}  // namespace
}  // namespace vm
