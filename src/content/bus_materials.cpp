#include "content/bus_materials.h"

#include "content/material_kit.h"

namespace vm::content {

namespace {

// A share of the lower body's height that the skirt colour takes at its foot.
constexpr float kSkirtShare = 0.28f;

}  // namespace

BusMaterials bus_materials(const BusData& bus) {
    const BusLivery& l = bus.livery;
    BusMaterials m;
    Material paint;
    paint.name = bus.name + " paint";
    paint.color = l.body;
    paint.texture.pattern = Pattern::Livery;
    paint.texture.accent = l.skirt;
    // One repeat a little taller than the body under the sills: at the sill
    // itself the pattern would start again, a dark line along the top.
    paint.texture.tile = {bus.body.length, bus.body.window_sill - 0.35f + 0.02f};
    paint.texture.amount = kSkirtShare;
    paint.gloss = 0.55f;
    // Halfway between the pattern's thin stripe and its top.
    m.plain_v = paint.texture.tile.y * (kSkirtShare + 0.09f + 1) / 2;
    m.paint = make_material(std::move(paint));
    m.stripe = plain_material(bus.name + " stripe", l.stripe, 0.55f);
    m.roof = plain_material(bus.name + " roof", l.roof, 0.4f);
    m.skirt = plain_material("BusSkirt", l.skirt, 0.2f);

    // Tinted glass. Once it gets dark the saloon's lights glow warm behind
    // the side windows and the doors, and dimly through the wind screen and
    // the rear window (brighter there, the glass read as a pale panel on a
    // dark bus seen from behind).
    // Streaks of the sky across each window tell glass from a dark panel at
    // a glance; the glass is tinted to 44, 60, 74, the wind screen a shade
    // lighter than its black surround.
    const Color sky = Color::from_bytes(92, 116, 136, 255);
    auto tint = [&](int r, int g, int b) {
        return Color{static_cast<float>(r) / 255 / sky.r, static_cast<float>(g) / 255 / sky.g,
                     static_cast<float>(b) / 255 / sky.b, 1};
    };
    Material glass;
    glass.name = "BusGlass";
    glass.color = sky;
    glass.gloss = 0.9f;
    glass.emissive = Color::from_bytes(86, 70, 36, 255);
    glass.emissive_when_dark = true;
    Material screen = glass;
    screen.name = "BusScreen";
    screen.emissive = Color::from_bytes(26, 19, 9, 255);
    m.glass = make_material(std::move(glass));
    m.screen = make_material(std::move(screen));
    m.glass_tint = tint(44, 60, 74);
    m.screen_tint = tint(56, 78, 98);
    m.trim = plain_material("BusTrim", Color::from_bytes(30, 32, 36, 255), 0.2f);
    m.tyre = plain_material("Tyre", Color::from_bytes(24, 24, 26, 255));
    m.hub = plain_material("Hub", Color::from_bytes(196, 198, 202, 255), 0.6f);
    m.chrome = plain_material("Chrome", Color::from_bytes(206, 210, 216, 255), 0.8f);
    m.seat = plain_material("Seat", Color::from_bytes(44, 74, 150, 255));
    m.floor = plain_material("BusFloor", Color::from_bytes(82, 84, 90, 255));
    m.pole = plain_material("HandPole", Color::from_bytes(240, 196, 40, 255), 0.5f);
    m.dash = plain_material("Dashboard", Color::from_bytes(62, 66, 74, 255), 0.1f);
    m.dial = plain_material("Dial", Color::from_bytes(232, 234, 236, 255));
    m.skin = plain_material("Driver", Color::from_bytes(60, 86, 120, 255));
    m.head_lens = plain_material("HeadLens", Color::from_bytes(226, 232, 238, 255), 0.9f);
    m.tail_lens = plain_material("TailLens", Color::from_bytes(150, 24, 24, 255), 0.8f);
    m.indicator = plain_material("Indicator", Color::from_bytes(240, 150, 30, 255), 0.8f);
    m.head_glow = glowing_material("HeadGlow", Color::from_bytes(255, 248, 222, 255));
    m.tail_glow = glowing_material("TailGlow", Color::from_bytes(255, 40, 30, 255));
    m.sign = glowing_material("DestinationSign", Color::from_bytes(255, 176, 32, 255));
    m.needle = glowing_material("Needle", Color::from_bytes(255, 96, 40, 255));
    m.door_lamp = glowing_material("DoorLamp", Color::from_bytes(70, 235, 100, 255));
    return m;
}

}  // namespace vm::content
