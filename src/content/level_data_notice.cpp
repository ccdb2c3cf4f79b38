/*
 * Shows a full-screen notice with the reason the levels failed to load and one button, which
 * starts loading the main menu.
 */
#include "content/level_data_notice.h"

#include "content/menu_palette.h"
#include "content/scene_kit.h"
#include "engine/core/scene_manager.h"
#include "progress/scene_names.h"

namespace vm::content {

const ClassInfo& LevelDataNotice::static_class_info() {
    // The button finds its handler by this text, so the name here and the one given to make_button
    // must stay the same.
    static const ClassInfo info = ClassInfo::define<LevelDataNotice>("LevelDataNotice")
                                      .op("BackToMenu", &LevelDataNotice::BackToMenu)
                                      .build();
    return info;
}

void LevelDataNotice::BackToMenu() {
    scenes().load_async(scene_name::kMainMenu);
}

void build_level_data_notice(Scene& scene, const std::string& reason) {
    auto& canvas = make_canvas(scene, "LevelDataNotice", 5);
    // Created before the button, which needs it as the target of its click.
    auto& notice = canvas.add<LevelDataNotice>();
    // The backdrop comes before the dialog so that it lies beneath it.
    make_panel(canvas, "Backdrop", menu_palette::kBackdrop);
    auto& panel = make_panel(canvas, "Panel", menu_palette::kDialog,
                             Place{anchor::kCenter, {900, 420}, {0, 0}});
    make_text(panel, "Title", {anchor::kTop, {820, 60}, {0, 50}}, "The levels could not be loaded",
              36);
    make_text(panel, "Reason", {anchor::kCenter, {820, 160}, {0, -10}}, reason, 22);
    make_button(panel, "MenuBtn", {anchor::kBottom, {320, 76}, {0, -60}}, "Back to the menu",
                notice, "BackToMenu", {}, menu_palette::kGreen);
}

}  // namespace vm::content
