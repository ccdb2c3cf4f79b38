#include "content/bus_materials.h"

namespace vm::content {

namespace {

// A share of the lower body's height that the skirt colour takes at its foot.
constexpr float kSkirtShare = 0.28f;

MaterialRef plain(const char* name, Color color, float gloss = 0) {
    Material m;
    m.name = name;
    m.color = color;
    m.gloss = gloss;
    return make_material(std::move(m));
}

// Light that shows by day and by night: lamps, the sign, the gauges.
MaterialRef glowing(const char* name, Color color) {
    Material m;
    m.name = name;
    m.color = color;
    m.emissive = color;
    m.unlit = true;
    return make_material(std::move(m));
}

}  // namespace

BusMaterials bus_materials(const BusData& bus) {
    const BusLivery& l = bus.livery;
    BusMaterials m;
    Material paint;
    paint.name = bus.name + " paint";
    paint.color = l.body;
    paint.texture.pattern = Pattern::Livery;
    paint.texture.accent = l.skirt;
    paint.texture.tile = {bus.body.length, bus.body.window_sill - 0.35f};
    paint.texture.amount = kSkirtShare;
    paint.gloss = 0.55f;
    m.paint = make_material(std::move(paint));
    Material stripe;
    stripe.name = bus.name + " stripe";
    stripe.color = l.stripe;
    stripe.gloss = 0.55f;
    m.stripe = make_material(std::move(stripe));
    Material roof;
    roof.name = bus.name + " roof";
    roof.color = l.roof;
    roof.gloss = 0.4f;
    m.roof = make_material(std::move(roof));
    m.skirt = plain("BusSkirt", l.skirt, 0.2f);

    // The saloon's lights show through the windows once it gets dark.
    Material glass;
    glass.name = "BusGlass";
    glass.color = Color::from_bytes(72, 98, 124, 255);
    glass.gloss = 0.9f;
    glass.emissive = Color::from_bytes(52, 50, 36, 255);
    glass.emissive_when_dark = true;
    m.glass = make_material(std::move(glass));
    m.trim = plain("BusTrim", Color::from_bytes(30, 32, 36, 255), 0.2f);
    m.tyre = plain("Tyre", Color::from_bytes(24, 24, 26, 255));
    m.hub = plain("Hub", Color::from_bytes(196, 198, 202, 255), 0.6f);
    m.chrome = plain("Chrome", Color::from_bytes(206, 210, 216, 255), 0.8f);
    m.seat = plain("Seat", Color::from_bytes(44, 74, 150, 255));
    m.floor = plain("BusFloor", Color::from_bytes(82, 84, 90, 255));
    m.pole = plain("HandPole", Color::from_bytes(240, 196, 40, 255), 0.5f);
    m.dash = plain("Dashboard", Color::from_bytes(62, 66, 74, 255), 0.1f);
    m.dial = plain("Dial", Color::from_bytes(232, 234, 236, 255));
    m.skin = plain("Driver", Color::from_bytes(60, 86, 120, 255));
    m.head_lens = plain("HeadLens", Color::from_bytes(226, 232, 238, 255), 0.9f);
    m.tail_lens = plain("TailLens", Color::from_bytes(150, 24, 24, 255), 0.8f);
    m.indicator = plain("Indicator", Color::from_bytes(240, 150, 30, 255), 0.8f);
    m.head_glow = glowing("HeadGlow", Color::from_bytes(255, 248, 222, 255));
    m.tail_glow = glowing("TailGlow", Color::from_bytes(255, 40, 30, 255));
    m.sign = glowing("DestinationSign", Color::from_bytes(255, 176, 32, 255));
    m.needle = glowing("Needle", Color::from_bytes(255, 96, 40, 255));
    m.door_lamp = glowing("DoorLamp", Color::from_bytes(70, 235, 100, 255));
    return m;
}

}  // namespace vm::content
