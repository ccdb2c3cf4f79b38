#include "content/city/street_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/city/city_materials.h"

namespace vm::content {

namespace {

constexpr float kKerbWidth = 0.2f;
// How far a roundabout's corners are cut back: metres wider at the ring, and
// metres along the street to where its own kerbs begin.
constexpr float kRingFlare = 4.0f;
constexpr float kRingFlareLength = 9.0f;

// Measured in 3D, slopes included, the same way cut() counts its metres, so that a length from
// here can be used as a position there. Fewer than two points give 0.
float path_length(const std::vector<Vec3>& p) {
    float l = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        l += glm::length(p[i] - p[i - 1]);
    return l;
}

// The piece of the path between s0 and s1 metres along it.
std::vector<Vec3> cut(const std::vector<Vec3>& p, float s0, float s1) {
    // Both ends are clamped to the path, and corners between them are kept. With points at 0, 10
    // and 20 m, cutting 5 to 12 gives points at 5, 10 and 12 m. A range wholly off the path gives
    // an empty result.
    std::vector<Vec3> out;
    float s = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const float l = glm::length(p[i] - p[i - 1]);
        const float a = s, b = s + l;
        // Pieces shorter than 0.1 mm are passed over, which also keeps the divisions by l below
        // from dividing by zero.
        if (b >= s0 && a <= s1 && l > 1e-4f) {
            const float t0 = std::clamp((s0 - a) / l, 0.0f, 1.0f);
            const float t1 = std::clamp((s1 - a) / l, 0.0f, 1.0f);
            const Vec3 q0 = p[i - 1] + (p[i] - p[i - 1]) * t0;
            const Vec3 q1 = p[i - 1] + (p[i] - p[i - 1]) * t1;
            // Each piece starts where the last one ended, so a start within 1 mm of the last point
            // is dropped rather than stored twice.
            if (out.empty() || glm::length(out.back() - q0) > 1e-3f) out.push_back(q0);
            if (glm::length(out.back() - q1) > 1e-3f) out.push_back(q1);
        }
        s = b;
    }
    return out;
}

// Drops the height, so that distances and directions are taken on the ground plan. It has nothing
// to do with StaticMeshes::flat, which lays a rectangle.
Vec3 flat(Vec3 v) {
    v.y = 0;
    return v;
}

// How a road's end meets the rest: at a junction's main edge, at the side of
// a junction or at a roundabout (its pavements step back), or nowhere.
struct EndFit {
    // Open is what remains when nothing matches, and it is the kind that makes build_road call
    // close_end.
    enum Kind { Open, JunctionMain, JunctionSide, Ring } kind = Open;
    float pavement_back = 0;  // metres the pavements start later
    float extend = 0;         // metres the carriageway reaches on, under the ring
};

EndFit end_fit(const LevelData& level, const Vec3& end) {
    for (const JunctionData& j : level.junctions) {
        if (!j.arm_left && !j.arm_right) continue;
        const Vec3 f = heading_of(j.yaw), r = right_of(j.yaw);
        for (float s : {1.0f, -1.0f}) {
            if (glm::length(flat(end - (j.position + f * (j.size.z / 2 * s)))) < 0.6f)
                return {EndFit::JunctionMain, 0, 0};
            if (glm::length(flat(end - (j.position + r * (j.size.x / 2 * s)))) < 0.6f)
                return {EndFit::JunctionSide, j.pavement, 0};
        }
    }
    for (const RoundaboutData& ring : level.roundabouts)
        if (std::abs(glm::length(flat(end - ring.position)) - ring.radius) < 1.0f)
            return {EndFit::Ring, kRingFlareLength, 0.8f};
    return {};
}

// The path reached on by `a` metres at its start and `b` at its end.
std::vector<Vec3> extended(std::vector<Vec3> p, float a, float b) {
    // The end point itself is moved outwards along its own piece, so the number of points stays
    // the same. The path needs two points, and the ones at the end must differ for the direction
    // to exist.
    if (a > 0) p.front() += glm::normalize(p.front() - p[1]) * a;
    if (b > 0) p.back() += glm::normalize(p.back() - p[p.size() - 2]) * b;
    return p;
}

// Kerb and raised pavement along one side of a path, `w2` from its centre.
// The pavement is one raised strip; its kerb stones are laid on its edge.
void pavement_side(LevelGeometry& out, const std::vector<Vec3>& path, float w2, float pavement,
                   float side, float step) {
    // With a half width of 3.5 and a pavement of 2, the pavement's centre line lies at 4.5 and it
    // covers 3.5 to 5.5; the kerb lies at 3.6 and covers 3.5 to 3.7. A side of 1 or -1 mirrors
    // both offsets.
    const CityMaterials& m = CityMaterials::get();
    // cut() can return an empty path when the setbacks leave nothing to pave.
    if (path.size() < 2) return;
    out.meshes.ribbon(m.pavement, path, pavement, side * (w2 + pavement / 2), 0, kPavementHeight,
                      false, step + 3);
    // The 4 mm keep the kerb's face off the pavement's top, which would otherwise lie in the same
    // plane and flicker.
    out.meshes.ribbon(m.kerb, path, kKerbWidth, side * (w2 + kKerbWidth / 2),
                      kPavementHeight + 0.004f, 0, false, 14);
}

// Streets the bus drives or passes get vertices close enough for the lamps
// to light them; the town's back streets are seen from afar.
float step_for(const LevelData& level, const RoadData& road) {
    // Every fourth route point is enough against a reach of 60 m, as long as the route's points
    // are not far apart. This pass looks at the road's points alone and returns early for most
    // near roads.
    for (const Vec3& p : road.points)
        for (std::size_t i = 0; i < level.route.size(); i += 4)
            if (glm::length(flat(p - level.route[i])) < 60) return 5;
    // A long straight can pass the route between its points: with ends 150 m away on either side
    // it fails the test above, so here the distance goes to the nearest spot on each piece.
    for (std::size_t k = 1; k < road.points.size(); ++k)
        for (std::size_t i = 0; i < level.route.size(); i += 4) {
            const Vec3 a = flat(road.points[k - 1]), ab = flat(road.points[k]) - a;
            const float l2 = glm::dot(ab, ab);
            // t is that spot as a share of the piece, held between its ends; a piece of no length
            // counts as its first point.
            const float t =
                l2 > 0 ? std::clamp(glm::dot(flat(level.route[i]) - a, ab) / l2, 0.0f, 1.0f) : 0;
            if (glm::length(flat(level.route[i]) - (a + ab * t)) < 60) return 5;
        }
    return 14;
}

// A street's end that meets nothing: the pavement runs across it.
void close_end(LevelGeometry& out, const Vec3& end, const Vec3& outward, float w2, float pavement) {
    // The width takes in the pavements on both sides, so the strip closes the corners too. Going
    // outwards, the kerb fills the first 0.2 m and the pavement follows behind it.
    const CityMaterials& m = CityMaterials::get();
    const float yaw = yaw_of(outward);
    const float width = 2 * (w2 + pavement);
    out.meshes.box(m.kerb, {end + outward * (kKerbWidth / 2), yaw},
                   {width, kKerbHeight, kKerbWidth});
    out.meshes.box(m.pavement, {end + outward * (kKerbWidth + pavement / 2), yaw},
                   {width, kPavementHeight, pavement});
}

// Needs at least two points, and the first two and last two must differ on the plan, since the
// outward directions of open ends are normalized from them.
void build_road(const LevelData& level, const RoadData& road, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    const EndFit a = end_fit(level, road.points.front());
    const EndFit b = end_fit(level, road.points.back());
    const float w2 = road.width / 2;
    // Only the carriageway uses the extended path; the paint and pavements keep to the road's own
    // points, so they do not run in under a roundabout.
    const std::vector<Vec3> path = extended(road.points, a.extend, b.extend);
    const float step = step_for(level, road);
    out.meshes.ribbon(m.road(road.width, road.lanes), path, road.width, 0, kRoadLift, 0, false,
                      step);
    switch (road.centre) {
        case Markings::Solid:
            out.meshes.ribbon(m.paint, road.points, 0.15f, 0, kPaintLift, 0, false, 40);
            break;
        case Markings::Double:
            for (float s : {-0.16f, 0.16f})
                out.meshes.ribbon(m.paint, road.points, 0.12f, s, kPaintLift, 0, false, 40);
            break;
        default:
            break;  // dashed lines are painted in the road's own texture
    }
    const float length = path_length(road.points);
    // For a 50 m road that starts at a junction's side with a 3 m pavement and ends open, the walk
    // runs from 3 to 50 m.
    const std::vector<Vec3> walk = cut(road.points, a.pavement_back, length - b.pavement_back);
    for (float side : {1.0f, -1.0f})
        pavement_side(out, walk, w2, road.pavement, side, step);
    // The direction is taken from the inner point to the end point, so that it points out of the
    // road at either end.
    if (a.kind == EndFit::Open)
        close_end(out, road.points.front(), glm::normalize(flat(road.points[0] - road.points[1])),
                  w2, road.pavement);
    if (b.kind == EndFit::Open) {
        const std::size_t n = road.points.size();
        close_end(out, road.points.back(),
                  glm::normalize(flat(road.points[n - 1] - road.points[n - 2])), w2, road.pavement);
    }
}

// White bars across `width` metres of road, `depth` deep, centred at `centre`.
void zebra(LevelGeometry& out, const Vec3& centre, float yaw, float width, float depth) {
    const CityMaterials& m = CityMaterials::get();
    const Vec3 r = right_of(yaw);
    // About one bar per metre, stretched to fit the width exactly, each painted over half its
    // pitch. A width of 6.6 gives 6 bars at a pitch of 1.1, each 0.55 wide, with centres from
    // -2.75 to 2.75.
    const int bars = std::max(2, static_cast<int>(width / 1.0f));
    const float pitch = width / static_cast<float>(bars);
    for (int i = 0; i < bars; ++i) {
        const float x = -width / 2 + pitch * (static_cast<float>(i) + 0.5f);
        out.meshes.flat(m.paint, {centre + r * x + Vec3{0, kPaintLift, 0}, yaw},
                        {pitch * 0.5f, depth});
    }
}

// In the junction's own frame x runs across the main street and z along it, so w2 reaches to the
// side edges and a2 to the main edges, the same ones that end_fit matches against.
void build_junction(const JunctionData& j, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    const Vec3 f = heading_of(j.yaw), r = right_of(j.yaw);
    const float w2 = j.size.x / 2, a2 = j.size.z / 2, p = j.pavement;
    if (!j.arm_left && !j.arm_right) {
        // A crossing in the middle of a street: the road runs on under it.
        if (j.crossings) zebra(out, j.position, j.yaw, j.size.x - 0.4f, j.size.z);
        return;
    }
    // One millimetre above the carriageways, so that a road whose end reaches slightly into the
    // square does not flicker with it.
    out.meshes.flat(m.asphalt, {j.position + Vec3{0, kRoadLift + 0.001f, 0}, j.yaw},
                    {j.size.x, j.size.z});
    // 1 is the right side and -1 the left, and each side is built according to its own arm.
    for (float side : {1.0f, -1.0f}) {
        const bool arm = side > 0 ? j.arm_right : j.arm_left;
        const Vec3 edge = j.position + r * (side * w2);
        if (!arm) {
            // The pavement runs on past the junction on this side.
            out.meshes.box(m.kerb, {edge + r * (side * kKerbWidth / 2), j.yaw},
                           {kKerbWidth, kKerbHeight, j.size.z});
            // Kerb and pavement together are p wide. For p = 2.5 the kerb covers 0 to 0.2 m from
            // the edge and the pavement 0.2 to 2.5, with its centre at 1.35.
            out.meshes.box(m.pavement,
                           {edge + r * (side * (kKerbWidth + (p - kKerbWidth) / 2)), j.yaw},
                           {p - kKerbWidth, kPavementHeight, j.size.z});
        } else {
            // The corners' kerbs turn into the side street.
            for (float end : {1.0f, -1.0f})
                out.meshes.box(
                    m.kerb, {edge + r * (side * p / 2) + f * (end * (a2 + kKerbWidth / 2)), j.yaw},
                    {p, kKerbHeight, kKerbWidth});
            // Centred 2 m beyond the pavement's depth and 3 m deep, it covers 0.5 to 3.5 m past
            // it. The quarter turn lays the bars across the side street.
            if (j.crossings)
                zebra(out, edge + r * (side * (p + 2.0f)), j.yaw + 90, j.size.z - 0.4f, 3.0f);
        }
    }
    // Stop lines on the right half of each way in, behind the crossings.
    const float back = j.crossings ? 5.6f : 1.2f;
    for (float end : {1.0f, -1.0f}) {
        // end flips both the way out and the side, which puts each line on the right as seen by
        // the traffic driving in.
        const Vec3 at = j.position - f * (end * (a2 + back)) + r * (end * w2 / 2);
        out.meshes.flat(m.paint, {at + Vec3{0, kPaintLift, 0}, j.yaw}, {w2 - 0.3f, 0.45f});
        if (j.crossings)
            zebra(out, j.position - f * (end * (a2 + 2.2f)), j.yaw, j.size.x - 0.4f, 3.0f);
    }
}

// Yaws are in degrees and both ends are included, so n pieces give n + 1 points. A full circle of
// radius 10 at step 3 is 62.8 m long and gets 21 pieces and 22 points, the last on top of the
// first.
std::vector<Vec3> arc(const Vec3& centre, float radius, float yaw0, float yaw1, float step = 6) {
    std::vector<Vec3> out;
    const float sweep = yaw1 - yaw0;
    const int n =
        std::max(2, static_cast<int>(std::ceil(std::abs(glm::radians(sweep)) * radius / step)));
    for (int i = 0; i <= n; ++i)
        out.push_back(centre +
                      heading_of(yaw0 + sweep * static_cast<float>(i) / static_cast<float>(n)) *
                          radius);
    return out;
}

void build_roundabout(const RoundaboutData& ring, std::uint32_t seed, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    const Vec3 c{ring.position.x, 0, ring.position.z};
    const float width = ring.radius - ring.island;
    std::vector<Vec3> circle = arc(c, (ring.radius + ring.island) / 2, 0, 360, 3);
    circle.pop_back();
    out.meshes.ribbon(m.road(width, 1), circle, width, 0, kRoadLift + 0.005f, 0, true);
    // The island: a kerb, a lawn, and something to look at in its middle.
    std::vector<Vec3> island = arc(c, ring.island - kKerbWidth / 2, 0, 360, 3);
    island.pop_back();
    out.meshes.ribbon(m.kerb, island, kKerbWidth, 0, 0, 0.22f, true);
    out.meshes.disc(m.grass, c, ring.island - kKerbWidth, 0, 0.2f);
    switch (seed % 3) {
        case 0: {  // a fountain
            out.meshes.add(m.stone, *standing_cylinder(3.2f, 3.2f, 0.7f, 24), Place3{c, 0});
            out.meshes.add(m.water, *standing_cylinder(2.9f, 2.9f, 0.05f, 24),
                           Place3{c + Vec3{0, 0.66f, 0}, 0});
            out.meshes.add(m.stone, *standing_cylinder(0.5f, 0.35f, 2.4f, 12), Place3{c, 0});
            out.meshes.add(m.stone, *standing_cylinder(1.2f, 0.2f, 0.4f, 16),
                           Place3{c + Vec3{0, 2.3f, 0}, 0});
            out.solids.push_back({c + Vec3{0, 0.6f, 0}, 0, {6.4f, 1.2f, 6.4f}});
            break;
        }
        case 1: {  // a statue on a plinth
            out.meshes.box(m.stone, {c, 0}, {2.4f, 2.0f, 2.4f});
            out.meshes.add(m.metal, *standing_cylinder(0.45f, 0.35f, 2.2f, 10),
                           Place3{c + Vec3{0, 2.0f, 0}, 0});
            out.meshes.add(m.metal, *standing_cylinder(0.3f, 0.25f, 0.5f, 10),
                           Place3{c + Vec3{0, 4.2f, 0}, 0});
            out.solids.push_back({c + Vec3{0, 1, 0}, 0, {2.4f, 2, 2.4f}});
            break;
        }
        default: {  // a clump of trees
            for (int k = 0; k < 3; ++k) {
                const Vec3 at = c + heading_of(120.0f * static_cast<float>(k) + 30) * 2.2f;
                out.meshes.add(m.bark, *standing_cylinder(0.25f, 0.18f, 3.2f, 8), Place3{at, 0});
                out.meshes.add(m.leaves, *standing_cylinder(2.2f, 0.0f, 5.0f, 10),
                               Place3{at + Vec3{0, 2.4f, 0}, 0});
            }
            break;
        }
    }
    // The pavement round the outside, open where each street comes in, the
    // corners flared so that a long bus turns in and out on the road.
    std::vector<float> arms = ring.arms;
    for (float& a : arms)
        a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
    std::sort(arms.begin(), arms.end());
    const float half = ring.arm_width / 2;
    const float gap = glm::degrees(std::asin(std::min(0.95f, (half + kRingFlare) / ring.radius)));
    for (std::size_t i = 0; i < arms.size(); ++i) {
        const float from = arms[i] + gap;
        const float to = (i + 1 < arms.size() ? arms[i + 1] : arms[0] + 360) - gap;
        if (to - from < 2) continue;
        const std::vector<Vec3> walk = arc(c, ring.radius + ring.pavement / 2, from, to, 3);
        // A ribbon's right points into a ring drawn this way round.
        pavement_side(out, walk, -ring.pavement / 2, ring.pavement, -1, 5);
    }
    for (float arm : arms) {
        const Vec3 along = heading_of(arm), across = right_of(arm);
        for (float side : {1.0f, -1.0f}) {
            // From the ring's kerb to the street's, across the corner.
            const Vec3 on_ring = c + heading_of(arm + side * gap) * ring.radius;
            const Vec3 on_street =
                c + along * (ring.radius + kRingFlareLength) + across * (side * half);
            const Vec3 mouth = c + along * ring.radius + across * (side * half);
            MeshBuilder& road = out.meshes.at(m.asphalt);
            const Vec3 up{0, 1, 0}, lift{0, kRoadLift + 0.004f, 0};
            const auto a = road.vertex(on_ring + lift, up, {on_ring.x, on_ring.z});
            const auto b = road.vertex(on_street + lift, up, {on_street.x, on_street.z});
            const auto d = road.vertex(mouth + lift, up, {mouth.x, mouth.z});
            if (glm::dot(glm::cross(on_street - on_ring, mouth - on_ring), up) > 0)
                road.triangle(a, b, d);
            else
                road.triangle(a, d, b);
            const Vec3 edge[2] = {on_ring, on_street};
            // The pavement lies on the outer side of the corner's edge.
            const Vec3 outward = glm::normalize(on_ring + on_street - 2.0f * mouth);
            const Vec3 dir = glm::normalize(on_street - on_ring);
            const float s = glm::dot(glm::cross(dir, outward), up) > 0 ? 1.0f : -1.0f;
            pavement_side(out, std::vector<Vec3>(edge, edge + 2), 0, ring.pavement, s, 5);
        }
    }
}

void bus_stop_markings(const LevelData& level, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    const BoxData& f = level.finish;
    const float w2 = (f.size.x - 2) / 2;
    const Vec3 fwd = heading_of(f.yaw), r = right_of(f.yaw);
    // The paint's height is already in this point, so the shapes below are given no lift of their
    // own.
    const Vec3 base{f.position.x, kPaintLift, f.position.z};
    out.meshes.flat(m.finish, {base, f.yaw}, {f.size.x - 2.4f, f.size.z});
    // The stop's box along the right kerb, from the finish line back.
    const float len = level.bus_stop.length;
    // For a finish 12 m wide, w2 is 5 and the box runs from 1.9 to 4.7 m right of the centre. Its
    // front lies 1.5 m past the finish's middle, and the rest of its length reaches back.
    const float x0 = w2 - 3.1f, x1 = w2 - 0.3f;
    const Vec3 mid = base + r * ((x0 + x1) / 2) + fwd * (1.5f - len / 2);
    out.meshes.flat(m.paint_yellow, {mid + r * ((x1 - x0) / 2), f.yaw}, {0.18f, len});
    out.meshes.flat(m.paint_yellow, {mid - r * ((x1 - x0) / 2), f.yaw}, {0.18f, len});
    out.meshes.flat(m.paint_yellow, {mid + fwd * (len / 2), f.yaw}, {x1 - x0, 0.18f});
    out.meshes.flat(m.paint_yellow, {mid - fwd * (len / 2), f.yaw}, {x1 - x0, 0.18f});
    // Zigzags inside it.
    const int zig = static_cast<int>(len / 2.0f);
    for (int i = 0; i < zig; ++i) {
        const float z = -len / 2 + 1.0f + 2.0f * static_cast<float>(i);
        // Odd and even strokes lean opposite ways, so each starts on the side where the one before
        // it ended.
        const Vec3 a = mid + fwd * z + r * ((i % 2 ? 1.0f : -1.0f) * (x1 - x0) * 0.35f);
        const Vec3 b = mid + fwd * (z + 2.0f) + r * ((i % 2 ? -1.0f : 1.0f) * (x1 - x0) * 0.35f);
        const Vec3 seg[2] = {a, b};
        out.meshes.ribbon(m.paint_yellow, seg, 0.16f, 0, 0, 0);
    }
}

}  // namespace

void build_streets(const LevelData& level, LevelGeometry& out) {
    for (const RoadData& road : level.roads)
        build_road(level, road, out);
    for (const JunctionData& j : level.junctions)
        build_junction(j, out);
    // Counting on from the level's number gives neighbouring roundabouts different centrepieces:
    // in level 4 the first gets a statue, the second trees and the third a fountain.
    std::uint32_t k = static_cast<std::uint32_t>(level.number);
    for (const RoundaboutData& ring : level.roundabouts)
        build_roundabout(ring, k++, out);
    bus_stop_markings(level, out);
}

void build_lone_street(const RoadData& road, LevelGeometry& out) {
    // Its own way as the route: cut finely enough for the lamps to light.
    LevelData alone;
    alone.route = road.points;
    build_road(alone, road, out);
}

void build_rails_and_bridges(const LevelData& level, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    for (const RailData& rail : level.rails) {
        out.meshes.ribbon(m.ballast, rail.points, 3.4f, 0, kRoadLift + 0.01f, 0);
        const float length = path_length(rail.points);
        for (float s = 0.6f; s < length; s += 1.3f) {
            const std::vector<Vec3> at = cut(rail.points, s, s + 0.01f);
            if (at.size() < 2) continue;
            const float yaw = yaw_of(at[1] - at[0]);
            out.meshes.box(m.sleeper, {at[0] + Vec3{0, kRoadLift + 0.012f, 0}, yaw},
                           {2.5f, 0.08f, 0.24f});
        }
        for (float side : {-0.72f, 0.72f})
            out.meshes.ribbon(m.rail, rail.points, 0.08f, side, kRoadLift + 0.09f, 0.08f);
    }
    for (const BridgeData& b : level.bridges) {
        const Vec3 along = heading_of(b.yaw), across = right_of(b.yaw);
        const Vec3 base{b.position.x, 0, b.position.z};
        const float deck = b.kind == BridgeKind::Rail ? 1.2f : 0.5f;
        out.meshes.box(m.concrete, {base + Vec3{0, b.height - deck, 0}, b.yaw},
                       {b.width, deck, b.length});
        // The bus drives under the deck: only the cameras keep out of it.
        out.sight_box({base + Vec3{0, b.height - deck, 0}, b.yaw}, {b.width, deck, b.length});
        for (float side : {1.0f, -1.0f})
            out.meshes.box(
                b.kind == BridgeKind::Rail ? m.concrete : m.metal,
                {base + across * (side * (b.width / 2 - 0.15f)) + Vec3{0, b.height, 0}, b.yaw},
                {0.3f, b.kind == BridgeKind::Rail ? 0.9f : 1.1f, b.length});
        // Piers beyond the road on both sides, and the ends down to the ground.
        const float pier_height = b.height - deck;
        const float half = b.length / 2;
        for (float side : {1.0f, -1.0f}) {
            for (float d = b.clear_half_width + 0.8f; d < half - 2; d += 12) {
                const Place3 at{base + along * (side * d), b.yaw};
                out.meshes.box(m.concrete, at, {b.width * 0.7f, pier_height, 1.2f});
                out.solid(at, {b.width * 0.7f, pier_height, 1.2f});
            }
            if (b.kind == BridgeKind::Rail) {
                const Place3 end{base + along * (side * (half - 1.5f)), b.yaw};
                out.meshes.box(m.concrete, end, {b.width, pier_height, 3.0f});
                out.solid(end, {b.width, pier_height, 3.0f});
            } else {
                // Stairs down from each end, away from the road.
                const Place3 stairs{base + along * (side * (half + 3.0f)),
                                    b.yaw + (side > 0 ? 180.0f : 0.0f)};
                MeshBuilder sb("stairs");
                const int n = 14;
                for (int i = 0; i < n; ++i) {
                    const float h = b.height * static_cast<float>(i + 1) / n;
                    const float z = 3.0f - 6.0f * static_cast<float>(i + 1) / n;
                    sb.add(*standing_box({b.width, 0.2f, 6.0f / n}),
                           glm::translate(Mat4(1), Vec3{0, h - 0.2f, z}));
                }
                out.meshes.add(m.concrete, *sb.build(), stairs);
                out.solid(stairs, {b.width, b.height, 6.0f});
            }
        }
        if (b.kind == BridgeKind::Rail) {
            std::vector<Vec3> track = {base - along * half + Vec3{0, b.height, 0},
                                       base + along * half + Vec3{0, b.height, 0}};
            out.meshes.ribbon(m.ballast, track, 3.2f, 0, 0.01f, 0);
            for (float side : {-0.72f, 0.72f})
                out.meshes.ribbon(m.rail, track, 0.08f, side, 0.1f, 0.08f);
        }
    }
}

void build_water(const LevelData& level, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    for (const WaterData& w : level.water) {
        const Vec3 base{w.position.x, 0, w.position.z};
        // Only the plan position is used; the surface lies 3 cm above ground level.
        out.meshes.flat(m.water, {base + Vec3{0, 0.03f, 0}, w.yaw}, {w.size.x, w.size.z});
        const Vec3 fx = right_of(w.yaw), fz = heading_of(w.yaw);
        // The quay's stone edge all round.
        for (float s : {1.0f, -1.0f}) {
            // These two sides are longer by both quay widths and fill the corners, so the other
            // two need only the water's own width. Water of 20 by 10 gets sides of 11.6 and 20 m,
            // with no overlap.
            out.meshes.box(m.quay, {base + fx * (s * (w.size.x / 2 + 0.4f)), w.yaw},
                           {0.8f, 0.5f, w.size.z + 1.6f});
            out.meshes.box(m.quay, {base + fz * (s * (w.size.z / 2 + 0.4f)), w.yaw},
                           {w.size.x, 0.5f, 0.8f});
        }
    }
}

}  // namespace vm::content
