#include "content/depot.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "content/bus_model.h"
#include "content/bus_table.h"
#include "content/city/city_materials.h"
#include "content/city/lamp_lights.h"
#include "content/depot_parts.h"
#include "content/material_kit.h"
#include "content/town_ring.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_renderer.h"

namespace vm::content {

namespace depot {

namespace {

// Unlit plain colours (lamps, lit letters, the lit inside) and plain ones
// as matte as the town's paint: in the renderer's merge each kind is one
// draw with the colour in the vertices, however many colours there are.
MaterialRef lit_from_within(std::string name, Color color) {
    return make_material(std::move(name), color, {}, true);
}
MaterialRef matte(std::string name, Color color) {
    const MaterialAlias painted = resolve_material(CityMaterials::get().metal);
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.gloss = painted.base->gloss;
    m.wettable = painted.base->wettable;
    return make_material(std::move(m));
}

}  // namespace

const Materials& Materials::get() {
    static const Materials materials = [] {
        Materials d;
        d.brick =
            patterned_material("HallBrick", Color::from_bytes(150, 78, 58, 255), Pattern::Brick,
                               Color::from_bytes(190, 180, 165, 255), {0.6f, 0.25f});
        {
            // Slats of two greys with dark joints between: the ribs.
            Material m;
            m.name = "Shutter";
            m.color = Color::from_bytes(150, 158, 168, 255);
            m.texture.pattern = Pattern::Kerb;
            m.texture.accent = Color::from_bytes(122, 130, 142, 255);
            m.texture.tile = {0.26f, 1};
            m.gloss = 0.35f;
            d.shutter = make_material(std::move(m));
        }
        d.clerestory =
            patterned_material("HallWindows", Color::from_bytes(86, 92, 102, 255),
                               Pattern::WindowFacade, Color::from_bytes(64, 84, 104, 255),
                               {2, 1.8f}, 0.85f, Color::from_bytes(255, 214, 150, 255));
        // The hall's lamps light its inside, not the evening outside.
        d.inside = lit_from_within("HallInside", Color::from_bytes(128, 116, 98, 255));
        d.strip_lamp = lit_from_within("DepotLamp", Color::from_bytes(255, 246, 222, 255));
        d.letters = lit_from_within("SignLetters", Color::from_bytes(255, 238, 200, 255));
        d.hazard = patterned_material("Hazard", Color::from_bytes(240, 188, 24, 255),
                                      Pattern::HazardStripes, Color::from_bytes(34, 34, 36, 255),
                                      {0.5f, 0.5f});
        {
            // Without the streets' sheen: it covers half the screen, and a
            // highlight's every pixel costs on a phone.
            Material m = *CityMaterials::get().asphalt;
            m.name = "YardAsphalt";
            m.gloss = 0;
            d.asphalt = make_material(std::move(m));
        }
        d.apron =
            patterned_material("Apron", Color::from_bytes(168, 166, 160, 255), Pattern::Pavement,
                               Color::from_bytes(120, 118, 114, 255), {4, 4});
        d.deck = patterned_material("TurntableDeck", Color::from_bytes(86, 90, 98, 255),
                                    Pattern::Checker, Color::from_bytes(70, 74, 82, 255),
                                    {0.35f, 0.35f});
        d.fascia = matte("Fascia", Color::from_bytes(28, 128, 84, 255));
        d.brush = matte("WashBrush", Color::from_bytes(50, 110, 210, 255));
        {
            // One sheet per run of fence, the gaps between its pales cut
            // out: u up the fence, v along it.
            Material m;
            m.name = "Palisade";
            m.color = Color::from_bytes(52, 74, 64, 255);
            m.texture.pattern = Pattern::LaneMarking;
            m.texture.tile = {2.2f, 0.26f};
            m.texture.amount = 0.45f;
            m.blend = Blend::Cutout;
            m.double_sided = true;
            d.palisade = make_material(std::move(m));
        }
        return d;
    }();
    return materials;
}

}  // namespace depot

namespace {

void each_renderer(SceneObject& o, const std::function<void(MeshRenderer&)>& fn) {
    if (auto* r = o.try_get<MeshRenderer>()) fn(*r);
    for (auto& c : o.children())
        each_renderer(*c, fn);
}

bool same_look(const Material& a, const Material& b) {
    auto look = [](const Material& m) {
        return std::tie(m.name, m.color, m.horizon_color, m.unlit, m.texture, m.emissive,
                        m.emissive_when_dark, m.gloss, m.wettable, m.blend, m.double_sided);
    };
    return look(a) == look(b);
}

bool plain(const Material& m) {
    return m.texture.pattern == Pattern::None && m.blend == Blend::Opaque && !m.unlit &&
           m.emissive.r + m.emissive.g + m.emissive.b == 0;
}

MaterialRef in_town_finish(const Material& m) {
    const CityMaterials& town = CityMaterials::get();
    const Material& finish = *resolve_material(m.gloss >= 0.5f ? town.roof_metal : town.metal).base;
    Material copy = m;
    copy.gloss = finish.gloss;
    copy.wettable = finish.wettable;
    return make_material(std::move(copy));
}

// Every bus model makes its own materials; the parked ones draw with one
// of each look (glass, sign, lamps), so that the merge makes one draw of
// each for all of them instead of one per bus. Their plain colours take
// the town's two finishes, matte or glossy: at 20 m and more a shade of
// gloss between them does not show, and each finish is one draw.
class SharedLooks {
public:
    void share(MeshRenderer& r) {
        if (plain(*r.material)) r.material = in_town_finish(*r.material);
        for (const MaterialRef& m : looks_)
            if (same_look(*m, *r.material)) {
                r.material = m;
                return;
            }
        looks_.push_back(r.material);
    }

private:
    std::vector<MaterialRef> looks_;
};

}  // namespace

void build_depot(Scene& scene) {
    LevelGeometry geometry;
    std::vector<depot::ParkedBus> parked;
    depot::add_hall(geometry, parked);
    depot::add_yard(geometry, parked);
    add_town_ring({.radius = 112, .blocks = 14, .seed = 5}, geometry);

    auto& root = scene.create("Depot");
    // Merged once for drawing, and nothing joins it later: the merged copy
    // alone keeps the triangles.
    root.add<StaticGroup>().release_meshes = true;
    geometry.meshes.emit(root);

    // The parked buses, still like the rest, merged with it.
    const auto& fleet = BusTable::shipped().buses;
    SharedLooks looks;
    for (std::size_t i = 0; i < parked.size(); ++i) {
        const depot::ParkedBus& p = parked[i];
        const BusData& bus = fleet[p.bus];
        auto& bay = root.create_child("Parked" + std::to_string(i + 1));
        bay.transform().set_position(p.nose - heading_of(p.yaw) * (bus.body.length / 2));
        bay.transform().set_euler_angles({0, p.yaw, 0});
        build_bus_model(bay, bus);
        // Over the paint of the bays.
        auto& shadow = bay.add<BlobShadow>();
        shadow.size = bus_shadow(bus);
        shadow.ground_offset = -0.02f;
        each_renderer(bay, [&](MeshRenderer& r) {
            r.is_static = true;
            looks.share(r);
        });
    }

    // Lit all evening: the menu's mood never turns to day.
    build_lamp_lights(root, geometry.lamps, "Lamps");
}

}  // namespace vm::content
