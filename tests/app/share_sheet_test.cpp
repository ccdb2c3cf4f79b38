/*
 * Sends a share request through the desktop Android bridge and checks the sheet that appears. An
 * intent collects a subject and a text, a chooser wraps that intent with a title, and starting the
 * chooser on the current activity brings up the sheet and fills the clipboard. The sheet is then
 * closed after a scene change and opened again with the same chooser.
 */
#include "content/share_sheet.h"

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/text.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

using content::ShareSheet;

TEST(ShareSheetTest, AStartedChooserShowsTheSheetAndCopiesTheText) {
    test::TempDir dir;
    GameApp app(GameConfig{dir.path(), true});
    ASSERT_TRUE(app.boot());
    DesktopAndroidBridge& android = app.android();
    const JavaObject intent = android.construct(DesktopAndroidBridge::kIntentClass, {});
    android.call(intent, "putExtra",
                 {std::string(DesktopAndroidBridge::kExtraSubject), std::string("Velomarch")});
    android.call(
        intent, "putExtra",
        {std::string(DesktopAndroidBridge::kExtraText), std::string("https://x.test/app")});
    const JavaObject chooser = android.call_static_object(
        DesktopAndroidBridge::kIntentClass, "createChooser", {intent, std::string("Share Via")});
    android.call(android.current_activity(), "startActivity", {chooser});

    SceneObject* sheet = app.world().find_path("/ShareSheetCanvas/ShareSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->active_in_hierarchy());
    EXPECT_EQ(sheet->find_path("Card/Title")->get<Text>().text, "Share Via");
    EXPECT_EQ(sheet->find_path("Card/Preview/Subject")->get<Text>().text, "Velomarch");
    EXPECT_EQ(sheet->find_path("Card/Preview/Text")->get<Text>().text, "https://x.test/app");
    EXPECT_EQ(app.headless_platform()->clipboard(), "https://x.test/app");

    // It survives the scene change and is reused by the next share.
    for (int i = 0; i < 60 * 4; ++i)
        app.frame(1.0 / 60);
    // The 240 steps of 1/60 s add up to 4 s of game time, by which MainMenu must be the scene;
    // otherwise the lines below would prove nothing about surviving a change.
    ASSERT_EQ(app.world().scene().name(), "MainMenu");
    sheet->parent()->get<ShareSheet>().Close();
    EXPECT_FALSE(sheet->active_in_hierarchy());
    android.call(android.current_activity(), "startActivity", {chooser});
    // The same pointer means the second share built no second sheet.
    EXPECT_EQ(app.world().find_path("/ShareSheetCanvas/ShareSheet"), sheet);
    EXPECT_TRUE(sheet->active_in_hierarchy());
}

}  // namespace
}  // namespace vm::app
