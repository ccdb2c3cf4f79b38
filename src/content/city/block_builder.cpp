/*
 * Turns one BlockData into meshes, sight boxes and solid boxes in a LevelGeometry. build_block
 * makes a Frame from the block's position and yaw and a CityRandom from its seed, then passes both
 * to the function for the block's style. That function lays a ground sheet over the block and
 * places things on it, mostly through helpers the styles share. The whole block draws from one
 * random sequence, so adding, removing or moving a draw changes what is drawn after it in that
 * block.
 */
#include "content/city/block_builder.h"

#include <algorithm>
#include <vector>

#include "content/city/city_materials.h"
#include "content/city/city_random.h"

namespace vm::content {

namespace {

Color rgb(int r, int g, int b) {
    return Color::from_bytes(r, g, b, 255);
}

// The list is built on the first call and shared from then on. pick() takes the next number modulo
// the list's length, so adding a colour repaints existing blocks, and an empty list would divide
// by zero.
const std::vector<Color>& pastels() {
    static const std::vector<Color> c = {
        rgb(245, 232, 200), rgb(240, 200, 170), rgb(226, 170, 160), rgb(190, 214, 180),
        rgb(180, 205, 225), rgb(245, 220, 140), rgb(210, 190, 220), rgb(214, 140, 100),
        rgb(246, 244, 238), rgb(220, 180, 110), rgb(200, 120, 96),  rgb(170, 196, 214)};
    return c;
}
const std::vector<Color>& office_tints() {
    static const std::vector<Color> c = {rgb(232, 234, 238), rgb(205, 215, 228),
                                         rgb(222, 212, 196), rgb(190, 200, 212),
                                         rgb(236, 228, 214), rgb(176, 196, 206)};
    return c;
}
const std::vector<Color>& shed_tints() {
    static const std::vector<Color> c = {rgb(204, 204, 198), rgb(170, 184, 194),
                                         rgb(198, 178, 152), rgb(150, 172, 160),
                                         rgb(214, 198, 172), rgb(186, 160, 150)};
    return c;
}
const std::vector<Color>& awning_tints() {
    static const std::vector<Color> c = {rgb(200, 50, 44),  rgb(44, 130, 80),  rgb(40, 90, 170),
                                         rgb(230, 170, 30), rgb(220, 110, 40), rgb(120, 60, 130)};
    return c;
}

// The block's own frame: x along its frontage, z towards its front.
struct Frame {
    // The middle of the block at ground level: the block's own height is dropped and y is 0.
    Vec3 origin;
    // In degrees, as the quarter turn of the church's nave shows.
    float yaw;
    Vec3 x, z;

    explicit Frame(const BlockData& b)
        : origin{b.position.x, 0, b.position.z},
          yaw(b.yaw),
          x(right_of(b.yaw)),
          z(heading_of(b.yaw)) {}
    // Both u and v count from the block's middle, so v = size.z / 2 is its front edge and u =
    // -size.x / 2 one end of its frontage. The turn is added to the block's own yaw.
    Place3 at(float u, float v, float lift = 0, float turn = 0) const {
        return {origin + x * u + z * v + Vec3{0, lift, 0}, yaw + turn};
    }
};

// Shop windows and an awning on the front of a building at `front`.
void shop(LevelGeometry& out, const Frame& f, float u, float front, float width, CityRandom& rng) {
    const CityMaterials& m = CityMaterials::get();
    // Three centimetres ahead of the wall, so that the window and the wall do not share a plane
    // and flicker.
    const Place3 p = f.at(u, front + 0.03f);
    // The window keeps 0.3 m clear of each side of the building: a 6 m front gets 5.4 m of glass,
    // from 0.2 m to 3.2 m above the ground.
    const Vec3 corner = p.position - f.x * (width / 2 - 0.3f) + Vec3{0, 0.2f, 0};
    out.meshes.at(m.shopfront)
        .add_quad(corner, f.x * (width - 0.6f), Vec3{0, 3.0f, 0}, f.z, {0, 0},
                  {width - 0.6f, 3.0f});
    // The awning slopes out from the wall and drops a short valance at its edge.
    const Color tint = rng.pick(awning_tints());
    // The awning hangs from 3.5 m, just over the window's top edge at 3.2 m.
    const Vec3 top = f.at(u, front + 0.02f, 3.5f).position - f.x * (width / 2 - 0.2f);
    // It reaches 1.4 m out and falls 0.45 m, so its outer edge is at 3.05 m and the valance ends
    // at 2.75 m.
    const Vec3 along = f.x * (width - 0.4f), out_and_down = f.z * 1.4f + Vec3{0, -0.45f, 0};
    MeshBuilder& awning = out.meshes.at(m.awning);
    // The normal leans forward by 0.3, close to the slope's own 0.45 / 1.4 = 0.32, and the 1.5 of
    // texture is close to its length of 1.47 m. Change these along with the slope.
    awning.add_quad(top, along, out_and_down, glm::normalize(Vec3{0, 1, 0} + f.z * 0.3f), {0, 0},
                    {width - 0.4f, 1.5f}, tint);
    awning.add_quad(top + out_and_down, along, Vec3{0, -0.3f, 0}, f.z, {0, 0}, {width - 0.4f, 0.3f},
                    tint);
}

// A gabled roof (see StaticMeshes::gable) and its lower half as a box that
// hides the bus: a camera there would see the roof's inside. Its upper
// half is too narrow to matter. The box is as wide as the roof a quarter
// of the way up.
void gable_roof(LevelGeometry& out, const MaterialRef& roof, const MaterialRef& ends,
                const Place3& eaves, const Vec3& size, float rise, Color tint) {
    out.meshes.gable(roof, ends, eaves, size, rise, tint);
    out.sight_box(eaves, {size.x, rise / 2, size.z * 0.75f});
}

// A building of `size` (x along the frontage) with its front at `front`.
void building(LevelGeometry& out, const Frame& f, float u, float front, const Vec3& size,
              const MaterialRef& walls, Color tint, const MaterialRef& roof, float roof_rise) {
    // Places name the middle of a footprint, so the building is set back from its front line by
    // half its depth.
    const Place3 base = f.at(u, front - size.z / 2);
    const Place3 top = f.at(u, front - size.z / 2, size.y);
    // The rise also chooses the kind of roof: zero means a flat one with a parapet.
    if (roof_rise > 0) {
        out.meshes.walls(walls, base, size, tint);
        const CityMaterials& m = CityMaterials::get();
        // Gable ends take the windowless twin of the wall material. Whatever is not shed gets
        // plain plaster, so another wall material under a gable needs its own case here.
        gable_roof(out, roof, walls == m.shed ? m.shed_plain : m.plaster_plain, top, size,
                   roof_rise, tint);
    } else {
        // The walls rise past a flat roof: its parapet, for nothing more.
        out.meshes.walls(walls, base, size + Vec3{0, 0.6f, 0}, tint);
        // The flat roof lies at size.y, 0.6 m below the top of the walls around it.
        out.meshes.flat(roof, top, {size.x, size.z});
    }
    // The solid box stops at the eaves: neither the gable nor the parapet is counted in its size.
    out.solid(base, size);
}

// Fills the frontage from one end to the other with houses that touch. u is the near side of the
// next house and moves on by each house's width.
void terrace(const BlockData& b, const Frame& f, CityRandom& rng, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    out.meshes.flat(m.plaza, f.at(0, 0, 0.012f), {b.size.x, b.size.z});
    const float front = b.size.z / 2 - 0.5f;
    float u = -b.size.x / 2 + 0.5f;
    const float end = b.size.x / 2 - 0.5f;
    // Drawn once for the row, so its houses are either all gabled or all flat, though each gable
    // gets its own rise.
    const bool gables = rng.chance(0.6f);
    while (end - u > 4) {
        float w = rng.uniform(5.5f, 9.0f);
        // The last house takes all that is left, so no sliver remains. With 12 m left, a draw of 8
        // would leave 4, so the house becomes 12 m wide; with 5 m left, a draw of 7 is cut to 5.
        if (end - u - w < 4.5f) w = end - u;
        const int floors = rng.range(b.floors_min, b.floors_max);
        // Three floors give 3 * 3.1 + 0.5 = 9.8 m. Houses in a row share their front line, so the
        // random depth shows only at the backs: 13 to 18 m on a block 20 m deep.
        const Vec3 size{w, 3.1f * static_cast<float>(floors) + 0.5f,
                        b.size.z * rng.uniform(0.7f, 0.95f) - 1};
        const float cu = u + w / 2;
        building(out, f, cu, front, size, m.plaster, rng.pick(pastels()), m.roof_tiles,
                 gables ? rng.uniform(2.2f, 3.4f) : 0.0f);
        if (rng.chance(0.55f)) shop(out, f, cu, front, w, rng);
        u += w;
    }
}

// Places a single house on the block, with a lawn, a hedge, a path and perhaps a tree.
void houses(const BlockData& b, const Frame& f, CityRandom& rng, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    out.meshes.flat(m.grass, f.at(0, 0, 0.012f), {b.size.x, b.size.z});
    const float w = std::min(b.size.x - 4, rng.uniform(8, 12));
    // The 7 m held back cover the deepest front garden, 6 m, and leave at least 1 m behind the
    // house.
    const float d = std::min(b.size.z - 7, rng.uniform(8, 11));
    const float front = b.size.z / 2 - rng.uniform(4.5f, 6.0f);
    // Keeps the house 1 m or more from either side: a 10 m house on a 20 m block may shift by 4 m
    // each way. The width was capped at size.x - 4, so the lower bound stays below the upper one.
    const float u = rng.uniform(-(b.size.x - w) / 2 + 1, (b.size.x - w) / 2 - 1);
    const int floors = rng.range(b.floors_min, b.floors_max);
    building(out, f, u, front, {w, 2.9f * static_cast<float>(floors) + 0.4f, d}, m.plaster,
             rng.pick(pastels()), m.roof_tiles, rng.uniform(2.6f, 3.8f));
    // The front hedge, open for the path to the door.
    const float hedge_z = b.size.z / 2 - 0.5f;
    // The opening is 1.6 m wide and centred on the house, leaving 0.1 m on each side of the 1.4 m
    // path.
    const float gap0 = u - 0.8f, gap1 = u + 0.8f;
    const float left = -b.size.x / 2 + 0.3f, right = b.size.x / 2 - 0.3f;
    // A piece of half a metre or less is left out.
    if (gap0 - left > 0.5f)
        out.meshes.box(m.hedge, f.at((left + gap0) / 2, hedge_z), {gap0 - left, 1.0f, 0.7f});
    if (right - gap1 > 0.5f)
        out.meshes.box(m.hedge, f.at((gap1 + right) / 2, hedge_z), {right - gap1, 1.0f, 0.7f});
    // Runs from the house's front to the block's edge, so its middle is halfway between them. It
    // lies at 0.02 m to stay clear of the lawn at 0.012 m.
    out.meshes.flat(m.pavement, f.at(u, (front + b.size.z / 2) / 2, 0.02f),
                    {1.4f, b.size.z / 2 - front});
    if (rng.chance(0.7f))
        add_tree(out,
                 f.at(rng.uniform(-b.size.x / 2 + 2, b.size.x / 2 - 2), -b.size.z / 2 + 3).position,
                 rng.uniform(5, 8), static_cast<std::uint32_t>(rng.next()));
}

// Serves two styles. A tower is one building in the middle of the block, on 72% of its width and
// depth; otherwise one or two buildings stand near the front edge.
void offices(const BlockData& b, const Frame& f, CityRandom& rng, LevelGeometry& out, bool tower) {
    const CityMaterials& m = CityMaterials::get();
    out.meshes.flat(m.plaza, f.at(0, 0, 0.012f), {b.size.x, b.size.z});
    const int parts = tower ? 1 : (b.size.x > 28 ? 2 : 1);
    const float part_w = b.size.x / static_cast<float>(parts);
    for (int i = 0; i < parts; ++i) {
        // The middle of each part: a 40 m block has two parts of 20 m, centred at -10 and 10.
        const float cu = -b.size.x / 2 + part_w * (static_cast<float>(i) + 0.5f);
        const int floors = rng.range(b.floors_min, b.floors_max);
        // Taking 1.2 m off each part leaves a gap of 1.2 m between two neighbours and 0.6 m at the
        // block's sides.
        const float w = tower ? b.size.x * 0.72f : part_w - 1.2f;
        const float d = tower ? b.size.z * 0.72f : b.size.z * rng.uniform(0.75f, 0.9f);
        // A front at half the depth centres the tower on the block, since building() sets the body
        // back from there.
        const float front = tower ? d / 2 : b.size.z / 2 - 1.0f;
        const float height = 3.6f * static_cast<float>(floors);
        const Color tint = rng.pick(office_tints());
        building(out, f, cu, front, {w, height, d}, m.office, tint, m.roof_flat, 0);
        shop(out, f, cu, front, w, rng);
        // Machinery on the roof.
        out.meshes.box(m.roof_metal, f.at(cu + rng.uniform(-w / 4, w / 4), front - d / 2, height),
                       {std::min(6.0f, w / 3), 2.2f, std::min(5.0f, d / 3)});
        if (tower)
            building(out, f, cu, front - d * 0.1f, {w * 0.7f, 3.6f * 2, d * 0.7f}, m.office, tint,
                     m.roof_flat, 0);  // the crown, two storeys more
    }
}

void warehouse(const BlockData& b, const Frame& f, CityRandom& rng, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    out.meshes.flat(m.yard, f.at(0, 0, 0.012f), {b.size.x, b.size.z});
    const float w = b.size.x * rng.uniform(0.75f, 0.9f), d = b.size.z * rng.uniform(0.6f, 0.8f);
    const float front = b.size.z / 2 - rng.uniform(4, 8);
    const float height = 4.5f * static_cast<float>(rng.range(b.floors_min, b.floors_max)) + 1.0f;
    building(out, f, 0, front, {w, height, d}, m.shed, rng.pick(shed_tints()), m.roof_metal, 1.6f);
    // Loading doors.
    const int doors = std::max(1, static_cast<int>(w / 12));
    for (int i = 0; i < doors; ++i) {
        // Each door stands in the middle of an equal share of the front: two doors on 30 m are at
        // -7.5 and 7.5.
        const float u = -w / 2 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(doors);
        out.meshes.box(m.dark_metal, f.at(u, front + 0.05f), {4.0f, 4.2f, 0.12f});
    }
    // A low concrete wall along the yard's front, either side of the gateway,
    // with a coping a little wider than the wall.
    for (float s : {1.0f, -1.0f}) {
        // Each half runs from 4 m off the middle to the block's side, leaving an 8 m gateway. On a
        // 40 m block it is 16 m long and centred at 12, so it spans 4 to 20.
        const Place3 at = f.at(s * (b.size.x / 4 + 2), b.size.z / 2 - 0.3f);
        out.meshes.box(m.concrete, at, {b.size.x / 2 - 4, 0.9f, 0.25f});
        out.meshes.box(m.yard, {at.position + Vec3{0, 0.9f, 0}, at.yaw},
                       {b.size.x / 2 - 4, 0.08f, 0.36f});
    }
}

void park(const BlockData& b, const Frame& f, CityRandom& rng, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    out.meshes.flat(m.grass, f.at(0, 0, 0.012f), {b.size.x, b.size.z});
    // Paths across, and a low hedge round the edge with gaps for them.
    out.meshes.flat(m.plaza, f.at(0, 0, 0.02f), {2.4f, b.size.z});
    // One millimetre above the other path, so that the two do not flicker where they cross.
    out.meshes.flat(m.plaza, f.at(0, 0, 0.021f), {b.size.x, 2.4f});
    const float hx = b.size.x / 2, hz = b.size.z / 2;
    for (float s : {1.0f, -1.0f}) {
        // Each pass hedges one edge, the front and then the back, in two halves that start 1.5 m
        // from the middle. This leaves 3 m open for the 2.4 m path: with hx = 20, a half is 18.5 m
        // long, centred at 10.75.
        out.meshes.box(m.hedge, f.at((hx + 1.5f) / 2 * s, hz * s - 0.35f * s),
                       {hx - 1.5f, 0.8f, 0.7f});
        out.meshes.box(m.hedge, f.at(-(hx + 1.5f) / 2 * s, hz * s - 0.35f * s),
                       {hx - 1.5f, 0.8f, 0.7f});
    }
    // Larger parks may have more trees: 40 by 50 m allows 4 to 12.
    const int trees = rng.range(4, 4 + static_cast<int>(b.size.x * b.size.z / 250));
    for (int i = 0; i < trees; ++i) {
        float u = rng.uniform(-hx + 3, hx - 3), v = rng.uniform(-hz + 3, hz - 3);
        // Moves a tree off the paths by pushing it 3 m further to the side it is on: 1 becomes 4
        // and -0.5 becomes -3.5.
        if (std::abs(u) < 2.5f) u += u < 0 ? -3 : 3;
        if (std::abs(v) < 2.5f) v += v < 0 ? -3 : 3;
        add_tree(out, f.at(u, v).position, rng.uniform(6, 10),
                 static_cast<std::uint32_t>(rng.next()));
    }
    for (float s : {1.0f, -1.0f}) {
        // A bench: its seat rests at 0.45 m, the height of the block below it.
        out.meshes.box(m.wood, f.at(s * 4, 2.0f, 0.45f), {1.8f, 0.08f, 0.5f});
        out.meshes.box(m.dark_metal, f.at(s * 4, 2.0f), {1.6f, 0.45f, 0.3f});
    }
}

void plaza(const BlockData& b, const Frame& f, CityRandom& rng, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    out.meshes.flat(m.plaza, f.at(0, 0, 0.015f), {b.size.x, b.size.z});
    const Vec3 c = f.at(0, 0).position;
    if (rng.chance(0.5f)) {
        out.meshes.add(m.stone, *standing_cylinder(3.0f, 3.0f, 0.6f, 16), Place3{c, 0});
        // The basin is a full cylinder 0.6 m tall, so the water has to end just above it, at 0.61
        // m, to be seen. Its smaller radius leaves a stone rim of 0.3 m.
        out.meshes.add(m.water, *standing_cylinder(2.7f, 2.7f, 0.05f, 24),
                       Place3{c + Vec3{0, 0.56f, 0}, 0});
        out.meshes.add(m.stone, *standing_cylinder(0.4f, 0.3f, 2.0f, 12), Place3{c, 0});
    } else {
        out.meshes.box(m.stone, {c, f.yaw}, {2.0f, 1.6f, 2.0f});
        out.meshes.add(m.metal, *standing_cylinder(0.4f, 0.3f, 2.0f, 10),
                       Place3{c + Vec3{0, 1.6f, 0}, 0});
    }
    // One box serves either centrepiece. Entries in solids are placed by their centre, hence the
    // lift of half the height, while solid() takes the base.
    out.solids.push_back({c + Vec3{0, 0.8f, 0}, f.yaw, {5.6f, 1.6f, 5.6f}});
    for (float su : {-1.0f, 1.0f})
        for (float sv : {-1.0f, 1.0f}) {
            const Vec3 at = f.at(su * b.size.x / 3, sv * b.size.z / 3).position;
            add_tree(out, at, rng.uniform(5, 7), static_cast<std::uint32_t>(rng.next()));
        }
}

void church(const BlockData& b, const Frame& f, CityRandom& rng, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    out.meshes.flat(m.plaza, f.at(0, 0, 0.012f), {b.size.x, b.size.z});
    const float w = std::min(12.0f, b.size.x * 0.7f), d = b.size.z * 0.62f;
    const float front = b.size.z / 2 - 7.5f;
    // The nave runs back from the tower: its ridge along the block's depth.
    const Place3 nave{f.at(0, front - d / 2).position, f.yaw + 90};
    out.meshes.walls(m.stone, nave, {d, 11, w});
    gable_roof(out, m.roof_tiles, m.stone, {nave.position + Vec3{0, 11, 0}, nave.yaw}, {d, 11, w},
               5.5f, kWhite);
    out.solids.push_back({nave.position + Vec3{0, 5.5f, 0}, nave.yaw, {d, 11, w}});
    // The tower reaches from 0.3 m inside the nave to 5.1 m ahead of it, so there is no gap
    // between them and 2.4 m stay free before the block's edge.
    const Place3 tower = f.at(0, front + 2.4f);
    out.meshes.walls(m.stone, tower, {5.4f, 24, 5.4f});
    out.meshes.box(m.stone, f.at(0, front + 2.4f, 24), {6.0f, 0.6f, 6.0f});
    // A cone with four sides is the spire. It starts at 24.6 m, on the ledge that tops the 24 m
    // tower, and its base is about 4.8 m along each side.
    out.meshes.add(m.dark_metal, *standing_cylinder(3.4f, 0.0f, 10.0f, 4),
                   Mat4(glm::translate(Mat4(1), tower.position + Vec3{0, 24.6f, 0}) *
                        glm::mat4_cast(quat_from_euler({0, f.yaw + 45, 0}))));
    out.solid(tower, {5.4f, 24, 5.4f});
    (void)rng;
}

}  // namespace

void add_tree(LevelGeometry& out, const Vec3& at, float height, std::uint32_t seed) {
    const CityMaterials& m = CityMaterials::get();
    // The tree has its own sequence, so a change in how it draws does not disturb the block that
    // asked for it.
    CityRandom rng(seed);
    const float trunk = height * 0.42f;
    out.meshes.add(m.bark, *standing_cylinder(0.22f, 0.16f, trunk, 5, false), Place3{at, 0});
    // The leaves start at 70% of the trunk and so cover its top. A 10 m tree has a 4.2 m trunk,
    // leaves from 2.94 m and a crown of 7.06 m.
    const float crown = height - trunk * 0.7f;
    const float spread = height * rng.uniform(0.26f, 0.34f);
    // Two cones of leaves, one over the other, turned apart.
    out.meshes.add(m.leaves, *standing_cylinder(spread, spread * 0.35f, crown * 0.6f, 7),
                   Mat4(glm::translate(Mat4(1), at + Vec3{0, trunk * 0.7f, 0}) *
                        glm::mat4_cast(quat_from_euler({0, rng.uniform(0, 360), 0}))));
    // Starts 0.4 of the way up the crown and is 0.6 of it tall, so its tip is exactly at `height`
    // and it overlaps the lower cone.
    out.meshes.add(m.leaves, *standing_cylinder(spread * 0.8f, 0.0f, crown * 0.6f, 7, false),
                   Mat4(glm::translate(Mat4(1), at + Vec3{0, trunk * 0.7f + crown * 0.4f, 0}) *
                        glm::mat4_cast(quat_from_euler({0, rng.uniform(0, 360), 0}))));
    // The crown's thick of leaves hides the bus: up to where the cones have
    // thinned to a point.
    out.sight_box({at + Vec3{0, trunk * 0.7f, 0}, 0},
                  {spread * 1.3f, crown * 0.75f, spread * 1.3f});
}

void build_block(const BlockData& block, LevelGeometry& out) {
    const Frame f(block);
    CityRandom rng(block.seed);
    // There is no default: a style without a case here adds nothing, not even ground.
    switch (block.style) {
        case BlockStyle::Terrace:
            terrace(block, f, rng, out);
            break;
        case BlockStyle::Houses:
            houses(block, f, rng, out);
            break;
        case BlockStyle::Offices:
            offices(block, f, rng, out, false);
            break;
        case BlockStyle::Tower:
            offices(block, f, rng, out, true);
            break;
        case BlockStyle::Warehouse:
            warehouse(block, f, rng, out);
            break;
        case BlockStyle::Park:
            park(block, f, rng, out);
            break;
        case BlockStyle::Plaza:
            plaza(block, f, rng, out);
            break;
        case BlockStyle::Church:
            church(block, f, rng, out);
            break;
    }
}

}  // namespace vm::content
