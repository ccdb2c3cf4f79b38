/*
 * Builds the town's palette on the first call of CityMaterials::get() and hands out that same
 * object afterwards. The helpers each fill in a Material and register it with make_material,
 * except tint_of, which ties a new material to one of two white bases. Street materials are not
 * part of that first build: road() makes them when a size is first asked for and keeps them in the
 * shared object.
 */
#include "content/city/city_materials.h"

#include "content/city/static_meshes.h"

#include <cmath>
#include <string>

namespace vm::content {

namespace {

Color rgb(int r, int g, int b, int a = 255) {
    return Color::from_bytes(r, g, b, a);
}

// A plain colour that is drawn as a tint of one of the shared white
// materials below (matte or glossy), so that they cost no draw of their own.
MaterialRef tint_of(const MaterialRef& base, std::string name, Color color) {
    MaterialRef alias = make_material(std::move(name), color);
    // The colour is given twice: once as the alias's own, which other code can read, and once as
    // the tint laid over the base.
    alias_material(alias, base, color);
    return alias;
}

// Left at their defaults, gloss and wettable give a dull surface that rain does not change.
MaterialRef plain(std::string name, Color color, float gloss = 0, float wettable = 0) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.gloss = gloss;
    m.wettable = wettable;
    return make_material(std::move(m));
}

// `color` is the main colour of the surface; the pattern's second colour comes with the texture,
// as its accent.
MaterialRef patterned(std::string name, Color color, Texture texture, float gloss = 0,
                      float wettable = 0) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.texture = texture;
    m.gloss = gloss;
    m.wettable = wettable;
    return make_material(std::move(m));
}

// With when_dark false the material glows by day as well, which is what signals and warning lamps
// need.
MaterialRef glowing(std::string name, Color color, Color emissive, bool when_dark) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.emissive = emissive;
    m.emissive_when_dark = when_dark;
    return make_material(std::move(m));
}

// What `amount` and `count` stand for depends on the pattern: a façade passes its share of lit
// windows as the amount, a road its number of lanes as the count.
Texture texture(Pattern pattern, Color accent, Vec2 tile, float amount = 0.5f, int count = 2,
                std::uint32_t seed = 1) {
    Texture t;
    t.pattern = pattern;
    t.accent = accent;
    t.tile = tile;
    t.amount = amount;
    t.count = count;
    t.seed = seed;
    return t;
}

// A wall with a grid of windows, one to each `bay`. `lit` is the share of them that glow after
// dark, and the seed varies the pattern from one façade to another.
MaterialRef facade(std::string name, Color wall, Color glass, Vec2 bay, float lit,
                   std::uint32_t seed) {
    Material m;
    m.name = std::move(name);
    m.color = wall;
    m.texture = texture(Pattern::WindowFacade, glass, bay, lit, 2, seed);
    m.emissive = rgb(255, 214, 150);
    m.emissive_when_dark = true;
    return make_material(std::move(m));
}

}  // namespace

const CityMaterials& CityMaterials::get() {
    // The language runs this initialiser once, even when threads race to the first call, and the
    // references handed out stay valid until the program ends.
    static const CityMaterials materials = [] {
        CityMaterials c;
        // Picking matte or glossy for a tint also picks its gloss and how wet it gets, since those
        // belong to the base. A surface that needs other values needs a material of its own.
        const MaterialRef matte = plain("Painted", rgb(255, 255, 255), 0.25f, 0.3f);
        const MaterialRef glossy = plain("Enamel", rgb(255, 255, 255), 0.65f, 0.2f);
        const Color white_paint = rgb(238, 238, 228);
        // The ring and road() repeat this grey, gloss and full wetness, so that junctions,
        // roundabouts and streets look like one surface. Change all three together.
        c.asphalt = patterned("Asphalt", rgb(66, 68, 74),
                              texture(Pattern::Asphalt, rgb(92, 94, 100), {6, 6}), 0.12f, 1);
        // A count of 1 makes this a single lane, with no dashes between lanes.
        c.ring = patterned("RingRoad", rgb(66, 68, 74),
                           texture(Pattern::RoadMarkings, white_paint, {9, 6}, 0.5f, 1), 0.12f, 1);
        c.paint = plain("Paint", white_paint, 0.2f, 0.5f);
        c.paint_yellow = plain("PaintYellow", rgb(242, 196, 36), 0.2f, 0.5f);
        c.kerb = patterned("Kerb", rgb(186, 184, 176),
                           texture(Pattern::Kerb, rgb(160, 158, 150), {1.0f, 0.3f}), 0.05f, 0.7f);
        c.pavement =
            patterned("Pavement", rgb(196, 192, 182),
                      texture(Pattern::Pavement, rgb(150, 146, 138), {1.2f, 1.2f}), 0.05f, 0.7f);
        // Larger slabs than the pavement's, and another seed, so that the two do not look alike
        // where they meet.
        c.plaza = patterned(
            "Plaza", rgb(212, 196, 168),
            texture(Pattern::Pavement, rgb(168, 150, 128), {2.0f, 2.0f}, 0.5f, 2, 3), 0.05f, 0.7f);
        c.yard = patterned("Yard", rgb(170, 168, 160),
                           texture(Pattern::Noise, rgb(140, 138, 130), {5, 5}, 0.4f), 0.05f, 0.8f);
        c.grass =
            patterned("Lawn", rgb(96, 150, 72), texture(Pattern::Grass, rgb(74, 122, 58), {3, 3}));
        c.hedge = patterned("Hedge", rgb(62, 112, 52),
                            texture(Pattern::Noise, rgb(44, 86, 40), {1, 1}, 0.6f));
        c.water = plain("Water", rgb(46, 98, 138), 0.9f);
        c.quay = patterned("Quay", rgb(160, 154, 142),
                           texture(Pattern::Brick, rgb(120, 114, 104), {0.9f, 0.45f}));
        c.finish = patterned("FinishLine", rgb(245, 245, 245),
                             texture(Pattern::Checker, rgb(25, 25, 28), {0.5f, 0.5f}), 0.1f, 0.5f);

        c.plaster = facade("Plaster", rgb(246, 240, 228), rgb(70, 88, 108), {3.0f, 3.0f}, 0.38f, 7);
        // The bay's height of 3.6 m is the storey height the block builder uses for offices, so
        // each floor gets one row of windows. The shed's 4.5 m matches the warehouse's storeys in
        // the same way.
        c.office = facade("Office", rgb(206, 214, 222), rgb(78, 112, 146), {2.0f, 3.6f}, 0.5f, 11);
        c.shed = facade("Shed", rgb(196, 196, 190), rgb(90, 104, 116), {6.0f, 4.5f}, 0.12f, 5);
        // Reads the wall's colour through its handle, so the plaster must be made before this
        // line, and the shed before the next. Gable ends then follow any change to the wall's
        // colour.
        c.plaster_plain = tint_of(matte, "PlasterPlain", c.plaster->color);
        c.shed_plain = tint_of(matte, "ShedPlain", c.shed->color);
        c.stone = patterned("Stone", rgb(214, 200, 172),
                            texture(Pattern::Brick, rgb(176, 162, 136), {0.8f, 0.4f}));
        c.shopfront =
            facade("ShopFront", rgb(72, 70, 74), rgb(150, 170, 180), {4.0f, 3.6f}, 0.7f, 13);
        {
            // Thin cloth, seen from the street below as much as from above.
            Material m;
            m.name = "Awning";
            // White, because the colour of each shop's awning comes from the tint on its vertices.
            m.color = rgb(255, 255, 255);
            m.texture = texture(Pattern::HazardStripes, rgb(250, 250, 245), {0.6f, 0.6f});
            m.double_sided = true;
            c.awning = make_material(std::move(m));
        }
        c.roof_tiles = patterned("RoofTiles", rgb(176, 88, 64),
                                 texture(Pattern::Brick, rgb(140, 66, 50), {0.4f, 0.3f}));
        c.roof_flat = patterned("RoofFlat", rgb(128, 126, 122),
                                texture(Pattern::Noise, rgb(100, 98, 96), {3, 3}, 0.5f));
        c.roof_metal = tint_of(glossy, "RoofMetal", rgb(150, 158, 166));

        c.metal = tint_of(matte, "Metal", rgb(96, 102, 110));
        c.dark_metal = tint_of(matte, "DarkMetal", rgb(48, 52, 58));
        // Glows only after dark, unlike the green signal and the warning lamps below.
        c.lamp_head = glowing("LampHead", rgb(235, 232, 220), rgb(255, 222, 160), true);
        {
            Material m;
            m.name = "Glass";
            // An alpha of 90 out of 255 lets about two thirds of what is behind show through. It
            // has an effect only with the transparent blend set below.
            m.color = rgb(176, 206, 226, 90);
            m.gloss = 0.8f;
            m.blend = Blend::Transparent;
            m.double_sided = true;
            c.glass = make_material(std::move(m));
        }
        c.wood = tint_of(matte, "Wood", rgb(146, 104, 64));
        c.bark = tint_of(matte, "Bark", rgb(104, 78, 54));
        {
            Material m;
            m.name = "Leaves";
            m.color = rgb(84, 144, 66);
            m.texture = texture(Pattern::Noise, rgb(56, 108, 48), {1.5f, 1.5f}, 0.7f);
            c.leaves = make_material(std::move(m));
        }
        // The bus always meets green; the other lamps are dark.
        c.signal_red = tint_of(matte, "SignalRed", rgb(110, 30, 26));
        c.signal_amber = tint_of(matte, "SignalAmber", rgb(120, 90, 24));
        // The one traffic lamp with a glow; red and amber are plain dark tints of the matte base.
        c.signal_green = glowing("SignalGreen", rgb(60, 220, 110), rgb(60, 255, 120), false);
        c.warning_lamp = glowing("WarningLamp", rgb(220, 40, 30), rgb(255, 50, 30), false);
        c.sign_blue = tint_of(matte, "SignBlue", rgb(34, 84, 180));
        c.sign_red = tint_of(matte, "SignRed", rgb(206, 36, 36));
        c.sign_white = tint_of(matte, "SignWhite", rgb(244, 244, 240));

        c.cone = patterned("Cone", rgb(246, 112, 24),
                           texture(Pattern::HazardStripes, rgb(250, 250, 250), {0.3f, 0.3f}), 0.2f);
        c.stripes =
            patterned("Barrier", rgb(214, 38, 30),
                      texture(Pattern::HazardStripes, rgb(250, 250, 250), {0.5f, 0.5f}), 0.2f);
        // White for the same reason as the awning: each car brings its own colour as a tint.
        c.car_paint = tint_of(glossy, "CarPaint", rgb(255, 255, 255));
        // An opaque dark tint, not the see-through glass above, so a car needs no interior behind
        // its windows.
        c.car_glass = tint_of(glossy, "CarGlass", rgb(38, 48, 60));
        c.tyre = tint_of(matte, "Tyre", rgb(30, 30, 32));
        c.sand = patterned("Sand", rgb(196, 170, 120),
                           texture(Pattern::Noise, rgb(160, 136, 96), {1, 1}, 0.6f));
        c.hazard_lamp = glowing("HazardLamp", rgb(240, 160, 20), rgb(255, 150, 20), false);

        c.rail = tint_of(glossy, "Rail", rgb(150, 150, 158));
        c.sleeper = tint_of(matte, "Sleeper", rgb(96, 76, 56));
        c.ballast = patterned("Ballast", rgb(128, 122, 112),
                              texture(Pattern::Noise, rgb(96, 92, 86), {1, 1}, 0.7f));
        c.concrete = patterned("Concrete", rgb(182, 178, 170),
                               texture(Pattern::Noise, rgb(156, 152, 146), {4, 4}, 0.3f));

        c.skin = tint_of(matte, "Skin", rgb(224, 180, 146));
        c.cloth = tint_of(matte, "Cloth", rgb(255, 255, 255));
        // The livery repeats every 12 m along the side and 3.2 m up it; the train's does so every
        // 20 m and 3.8 m.
        c.tram = patterned("Tram", rgb(230, 40, 46),
                           texture(Pattern::Livery, rgb(245, 245, 240), {12, 3.2f}, 0.3f), 0.5f);
        c.train = patterned("Train", rgb(40, 90, 170),
                            texture(Pattern::Livery, rgb(240, 200, 40), {20, 3.8f}, 0.25f), 0.5f);
        c.boat = tint_of(glossy, "Boat", rgb(244, 244, 236));
        return c;
    }();
    return materials;
}

MaterialRef CityMaterials::road(float width, int lanes) const {
    // Centimetres: streets that differ by less share a material.
    const std::pair<int, int> key{static_cast<int>(std::lround(width * 100)), lanes};
    // A new key gets an empty handle, which the block below fills in. `m` refers to the entry in
    // the map itself, so assigning to it is what stores the material.
    MaterialRef& m = roads_[key];
    if (!m) {
        Material road;
        road.name = "Road" + std::to_string(key.first) + "x" + std::to_string(lanes);
        road.color = rgb(66, 68, 74);
        // The tile is as wide as the street, so the markings fit once across it, and they repeat
        // every 9 m along it.
        road.texture = texture(Pattern::RoadMarkings, rgb(238, 238, 228), {width, 9}, 0.5f, lanes);
        road.gloss = 0.12f;
        road.wettable = 1;
        m = make_material(std::move(road));
    }
    return m;
}

}  // namespace vm::content
