#include "content/share_sheet.h"

#include "content/menu_palette.h"
#include "content/scene_kit.h"
#include "content/ui_motion.h"
#include "content/ui_sprites.h"
#include "engine/core/world.h"
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vm::content {

namespace {

// Laid out as a phone's share sheet: a card standing on the bottom edge
// over the dimmed game, rising into place, a handle, the title the chooser
// asks for, what is being shared, and the one way on that a desktop has.
ShareSheet& build(World& world) {
    using namespace menu_palette;
    constexpr Vec2 kCard{820, 400};
    auto& canvas =
        make_canvas(world.persistent_scene(), ShareSheet::kCanvasName, ShareSheet::kSortOrder);
    auto& sheet = canvas.add<ShareSheet>();
    // A dimmed backdrop that keeps the pointer off the game while the sheet is up.
    auto& panel = make_panel(canvas, "ShareSheet", kDim);
    motion::add_entrance(panel, motion::fade_in(0.2f));
    auto& card = make_panel(panel, "Card", kPaper, {anchor::kBottom, kCard, {0, -kCard.y / 2}});
    card.get<Image>().outline = kClear;
    // Flat paper, so that its squared foot below matches it.
    card.get<Image>().shade = 0;
    motion::add_entrance(card, motion::rise_in(kCard.y));
    // Square at the bottom, where it meets the screen's edge: only its top
    // corners are rounded.
    auto& foot = make_image(card, "Foot", {anchor::kBottom, {kCard.x, 40}, {0, -20}}, kPaper);
    foot.get<Image>().raycast_target = false;
    auto ink = [](SceneObject& o, Color c = kInk) -> SceneObject& {
        o.get<Text>().color = c;
        return o;
    };
    auto& handle = make_image(card, "Handle", {anchor::kTop, {64, 8}, {0, 18}}, {0, 0, 0, 0.15f});
    handle.get<Image>().rounding = 4;
    sheet.panel = panel.handle();
    sheet.title =
        ink(make_text(card, "Title", {anchor::kTop, {680, 48}, {0, 56}}, "", 32)).handle();

    // What goes out: the game's icon, its title and the address, with room
    // to spare at the preview's right end.
    auto& preview =
        make_image(card, "Preview", {anchor::kTop, {740, 120}, {0, 150}}, {0.92f, 0.93f, 0.97f, 1});
    preview.get<Image>().rounding = 18;
    preview.get<Image>().raycast_target = false;
    auto& icon = make_image(preview, "Icon", {anchor::kLeft, {84, 84}, {62, 0}}, kOption);
    icon.get<Image>().rounding = 20;
    icon.get<Image>().raycast_target = false;
    make_icon(icon, "Bus", {anchor::kCenter, {60, 60}}, sprite::kOutside);
    auto& subject =
        ink(make_text(preview, "Subject", {anchor::kLeft, {580, 40}, {414, -22}}, "", 28));
    subject.get<Text>().align = TextAlign::Left;
    sheet.subject = subject.handle();
    auto& text = ink(make_text(preview, "Text", {anchor::kLeft, {580, 44}, {414, 22}}, "", 18),
                     {0.25f, 0.35f, 0.6f, 1});
    text.get<Text>().align = TextAlign::Left;
    text.get<Text>().bold = false;
    sheet.text = text.handle();

    auto& copied = ink(make_text(card, "Copied", {anchor::kTop, {680, 36}, {0, 238}},
                                 "The link is on the clipboard: paste it anywhere.", 20),
                       {0.3f, 0.33f, 0.4f, 1});
    copied.get<Text>().bold = false;
    // Well above the screen's edge, where a thumb reaches it.
    auto& close = make_button(card, "CloseBtn", {anchor::kBottom, {240, 72}, {0, -64}}, "Done",
                              sheet, "Close", {}, kGreen);
    close.get<Button>().shortcut = Key::Escape;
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
    // A canvas that is found already carries its ShareSheet, since build adds the component right
    // after making the canvas.
    ShareSheet& sheet = canvas ? canvas->get<ShareSheet>() : build(world);
    sheet.title->get<Text>().text = shared.chooser_title;
    sheet.subject->get<Text>().text = shared.extra(DesktopAndroidBridge::kExtraSubject);
    // Held in a local so that the sheet and the clipboard get the same string.
    const std::string body = shared.extra(DesktopAndroidBridge::kExtraText);
    sheet.text->get<Text>().text = body;
    // Comes after the texts are filled, so a reopened sheet doesn't appear with the words of the
    // previous share.
    sheet.panel->set_active(true);
    world.platform().set_clipboard(body);
}

void ShareSheet::Close() {
    panel->set_active(false);
}

}  // namespace vm::content
