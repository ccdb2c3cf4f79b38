#include "content/share_sheet.h"

#include "content/scene_kit.h"
#include "engine/core/world.h"
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/platform.h"
#include "engine/ui/text.h"

namespace vm::content {

namespace {

ShareSheet& build(World& world) {
    auto& canvas =
        make_canvas(world.persistent_scene(), ShareSheet::kCanvasName, ShareSheet::kSortOrder);
    auto& sheet = canvas.add<ShareSheet>();
    // A dimmed backdrop that keeps the pointer off the game while the sheet is up.
    auto& panel = make_panel(canvas, "ShareSheet", {0, 0, 0, 0.6f});
    auto& card = make_panel(panel, "Card", {0.96f, 0.96f, 0.97f, 1},
                            {anchor::kBottom, {720, 360}, {0, -200}});
    auto dark = [](SceneObject& o) -> SceneObject& {
        o.get<Text>().color = {0.1f, 0.1f, 0.12f, 1};
        return o;
    };
    sheet.panel = panel.handle();
    sheet.title =
        dark(make_text(card, "Title", {anchor::kTop, {680, 50}, {0, 40}}, "", 34)).handle();
    sheet.subject =
        dark(make_text(card, "Subject", {anchor::kTop, {680, 44}, {0, 110}}, "", 28)).handle();
    sheet.text =
        dark(make_text(card, "Text", {anchor::kTop, {680, 70}, {0, 175}}, "", 20)).handle();
    dark(make_text(card, "Copied", {anchor::kTop, {680, 36}, {0, 235}},
                   "The text is on the clipboard.", 20));
    make_button(card, "CloseBtn", {anchor::kBottom, {200, 64}, {0, -50}}, "Close", sheet, "Close");
    return sheet;
}

}  // namespace

const ClassInfo& ShareSheet::static_class_info() {
    static const ClassInfo info = ClassInfo::define<ShareSheet>("ShareSheet")
                                      .op("Close", &ShareSheet::Close)
                                      .field("panel", &ShareSheet::panel)
                                      .field("title", &ShareSheet::title)
                                      .field("subject", &ShareSheet::subject)
                                      .field("text", &ShareSheet::text)
                                      .build();
    return info;
}

void ShareSheet::open(World& world, const SharedText& shared) {
    SceneObject* canvas = world.persistent_scene().find_path(kCanvasName);
    ShareSheet& sheet = canvas ? canvas->get<ShareSheet>() : build(world);
    sheet.title->get<Text>().text = shared.chooser_title;
    sheet.subject->get<Text>().text = shared.extra(DesktopAndroidBridge::kExtraSubject);
    const std::string body = shared.extra(DesktopAndroidBridge::kExtraText);
    sheet.text->get<Text>().text = body;
    sheet.panel->set_active(true);
    world.platform().set_clipboard(body);
}

void ShareSheet::Close() {
    panel->set_active(false);
}

}  // namespace vm::content
