/*
 * Builds a modal notice on its own canvas from the world's SaveWarning service, and closes it
 * again. build_store_notice adds nothing when that service is absent or already marked as told.
 * The OK button reaches Close through the op name registered in the class info, and Close marks
 * the shared warning, which keeps later menu builds from showing the notice again.
 */
#include "content/store_notice.h"

#include "content/menu_palette.h"
#include "content/scene_kit.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "progress/save_warning.h"

namespace vm::content {

namespace {

// Above the menu's panels (and its reward panel, shown as the menu opens),
// below the loading panel's canvas.
constexpr int kSortOrder = 8;

}  // namespace

const ClassInfo& StoreNotice::static_class_info() {
    static const ClassInfo info =
        ClassInfo::define<StoreNotice>("StoreNotice").op("Close", &StoreNotice::Close).build();
    return info;
}

void StoreNotice::Close() {
    if (auto* warning = world_ref().services().find<SaveWarning>()) warning->told = true;
    // The behaviour sits on the canvas, so this hides the backdrop and the panel together.
    object().set_active(false);
}

void build_store_notice(Scene& scene) {
    const auto* warning = scene.world() ? scene.world()->services().find<SaveWarning>() : nullptr;
    if (!warning || warning->told) return;
    auto& canvas = make_canvas(scene, "StoreNotice", kSortOrder);
    auto& notice = canvas.add<StoreNotice>();
    make_panel(canvas, "Backdrop", menu_palette::kBackdrop);
    auto& panel = make_panel(canvas, "Panel", menu_palette::kDialog,
                             Place{anchor::kCenter, {860, 380}, {0, 0}});
    make_text(panel, "Title", {anchor::kTop, {800, 60}, {0, 50}}, "Progress will not be saved", 36);
    // The reason lands mid-sentence after "because" and gets its full stop here, so it must be a
    // clause without one.
    make_text(panel, "Reason", {anchor::kCenter, {780, 140}, {0, -10}},
              "You can play, but what you win in this run is lost when the game closes, because " +
                  warning->reason + ".",
              22);
    auto& ok = make_button(panel, "OkBtn", {anchor::kBottom, {220, 72}, {0, -50}}, "OK", notice,
                           "Close", {}, menu_palette::kGreen);
    ok.get<Button>().shortcut = Key::Enter;
    ok.get<Button>().more_shortcuts = {Key::Escape};
}

}  // namespace vm::content
