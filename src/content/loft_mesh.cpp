/*
 * Skins a closed outline swept along z into one mesh, and supplies ready outlines and station runs
 * to feed it. make_loft_mesh scales the outline to each station's width and height, computes one
 * normal per side face, then blends these at the corners where neighbours bend little. Every
 * triangle, sides and caps alike, goes through facing_triangle, which drops the empty ones and
 * sets the winding. Outline x runs from -1 to 1 across the half width, and y from 0 at the foot to
 * 1 at the top.
 */
#include "content/loft_mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/mesh_builder.h"

namespace vm::content {

namespace {

constexpr float kQuarterTurn = 1.5707963f;
// Faces meeting at less than this bend share their normals (cos 50 degrees).
constexpr float kSmooth = 0.643f;
// Faces smaller than this (square metres) are steps that do not move.
constexpr float kNoArea = 1e-8f;

struct Face {
    Vec3 normal{0};
    bool real = false;
};

bool standing(const Vec3& n) {
    return std::abs(n.y) < 0.7f;
}

// Texture coordinates in metres, projected along the face's main axis: flat faces take x and z,
// standing ones their horizontal run and the height above v_foot. Callers pass the face's normal,
// not the blended one, so a triangle's three corners share one projection.
Vec2 uv_of(const Vec3& p, const Vec3& n, float v_foot) {
    if (!standing(n)) return {p.x, p.z};
    return {std::abs(n.x) > std::abs(n.z) ? p.z : p.x, p.y - v_foot};
}

// The triangle a, b, c facing `facing`, unless it has no area.
void facing_triangle(MeshBuilder& b, const Vec3 p[3], const Vec3 n[3], const Vec3& facing,
                     float v_foot) {
    const Vec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
    // A quad with one collapsed edge loses one triangle here and keeps the other.
    if (glm::length(cross) < kNoArea) return;
    std::uint32_t i[3];
    for (int k = 0; k < 3; ++k)
        i[k] = b.vertex(p[k], n[k], uv_of(p[k], facing, v_foot));
    if (glm::dot(cross, facing) >= 0)
        b.triangle(i[0], i[1], i[2]);
    else
        b.triangle(i[0], i[2], i[1]);
}

}  // namespace

std::vector<Vec2> loft_box_outline() {
    return {{-1, 0}, {1, 0}, {1, 1}, {-1, 1}};
}

// Runs from the foot up the right side and back over the top to the left, 2 + 2 * (segments + 1)
// points in all. segments divides the angle, so it must be at least 1. The right arc goes from (1,
// 1 - ry) to (1 - rx, 1).
std::vector<Vec2> loft_rounded_top_outline(float rx, float ry, int segments) {
    std::vector<Vec2> out{{-1, 0}, {1, 0}};
    for (int i = 0; i <= segments; ++i) {
        const float a = kQuarterTurn * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({1 - rx + rx * std::cos(a), 1 - ry + ry * std::sin(a)});
    }
    for (int i = 0; i <= segments; ++i) {
        const float a = kQuarterTurn * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({-1 + rx - rx * std::sin(a), 1 - ry + ry * std::cos(a)});
    }
    return out;
}

// Stations must come in order of z, but two may share a z, which makes a step facing straight
// along the axis. A width or height of zero is accepted too: the section closes to a line or
// point, and faces without area are left out.
MeshRef make_loft_mesh(std::span<const Vec2> outline, std::span<const LoftStation> stations,
                       float v_foot) {
    const std::size_t n = outline.size(), rows = stations.size();
    if (rows < 2) throw std::invalid_argument("loft: two stations at least");
    for (std::size_t k = 0; k < rows; ++k) {
        const LoftStation& s = stations[k];
        const std::string at = "loft: station " + std::to_string(k);
        if (k > 0 && s.z < stations[k - 1].z) throw std::invalid_argument(at + " goes backwards");
        if (s.top < s.bottom) throw std::invalid_argument(at + " has its top under its foot");
        if (s.half_width < 0) throw std::invalid_argument(at + " has a negative width");
    }
    auto at = [&](std::size_t k, std::size_t i) {
        const LoftStation& s = stations[k];
        const Vec2& o = outline[i % n];
        return Vec3{o.x * s.half_width, s.bottom + o.y * (s.top - s.bottom), s.z};
    };
    Vec2 middle{0};
    for (const Vec2& o : outline)
        middle += o / static_cast<float>(n);
    // Outwards from edge i at station k, in the section's plane.
    auto out_of = [&](std::size_t k, std::size_t i) {
        const Vec3 a = at(k, i), b = at(k, i + 1);
        // The edge turned by a quarter; the test against the section's centre then picks the
        // outward side, so the outline may wind either way. An edge without length gives zero,
        // leaving the other station to decide the direction.
        Vec2 o{b.y - a.y, a.x - b.x};
        const LoftStation& s = stations[k];
        const Vec2 centre{middle.x * s.half_width, s.bottom + middle.y * (s.top - s.bottom)};
        if (glm::dot(o, Vec2{a.x, a.y} - centre) < 0) o = -o;
        const float length = glm::length(o);
        return length > 0 ? o / length : o;
    };

    // Each face's normal, from its diagonals, turned out: an edge that moves
    // out as the stations go forwards faces back, one that moves in faces
    // forwards.
    std::vector<Face> faces((rows - 1) * n);
    auto face = [&](std::size_t s, std::size_t e) -> Face& { return faces[s * n + e % n]; };
    for (std::size_t s = 0; s + 1 < rows; ++s)
        for (std::size_t e = 0; e < n; ++e) {
            const Vec3 a = at(s, e), b = at(s, e + 1), c = at(s + 1, e + 1), d = at(s + 1, e);
            Vec3 g = glm::cross(c - a, d - b);
            if (glm::length(g) < kNoArea) continue;
            Vec2 o = out_of(s, e) + out_of(s + 1, e);
            o = glm::length(o) > 0 ? glm::normalize(o) : o;
            // The move from the middle of the edge at station s to its middle at s + 1. Going 1
            // forwards and 0.5 outwards gives outwards = (o, -0.5), which leans back; with no
            // forward move only the z part is left.
            const Vec3 step = (d + c - a - b) * 0.5f;
            const Vec3 outwards{o * step.z, -glm::dot(Vec2{step.x, step.y}, o)};
            if (glm::dot(g, outwards) < 0) g = -g;
            face(s, e) = {glm::normalize(g), true};
        }
    // A box's square corner gives a dot product of 0 and stays sharp; a 45 degree bend gives 0.707
    // and is blended.
    auto smooth = [&](const Face& a, const Face& b) {
        return b.real && glm::dot(a.normal, b.normal) > kSmooth;
    };
    // The normal at corner (station k, outline point i) of face (s, e).
    auto corner_normal = [&](std::size_t s, std::size_t e, std::size_t k, std::size_t i) {
        const Face& f = face(s, e);
        Vec3 sum = f.normal;
        // The face sharing this corner on the same ring: the edge before e when the corner is e's
        // first point, else the edge after. Adding n - 1 rather than subtracting 1 keeps the
        // unsigned index from wrapping; face() takes the remainder.
        const std::size_t across = i == e ? e + n - 1 : e + 1;
        const bool side = smooth(f, face(s, across));
        if (side) sum += face(s, across).normal;
        const bool has_next = k == s ? s > 0 : s + 2 < rows;
        if (!has_next) return glm::normalize(sum);
        const std::size_t next = k == s ? s - 1 : s + 1;
        const bool along = smooth(f, face(next, e));
        if (along) sum += face(next, e).normal;
        // The diagonal neighbour counts only when both direct neighbours do, so a normal never
        // blends across a sharp edge.
        if (side && along && smooth(f, face(next, across))) sum += face(next, across).normal;
        return glm::normalize(sum);
    };

    MeshBuilder b("loft");
    for (std::size_t s = 0; s + 1 < rows; ++s)
        for (std::size_t e = 0; e < n; ++e) {
            const Face& f = face(s, e);
            if (!f.real) continue;
            const std::size_t ks[4] = {s, s, s + 1, s + 1}, is[4] = {e, e + 1, e + 1, e};
            Vec3 p[4], nn[4];
            for (int c = 0; c < 4; ++c) {
                p[c] = at(ks[c], is[c]);
                nn[c] = corner_normal(s, e, ks[c], is[c] % n);
            }
            const Vec3 t1[3] = {p[0], p[1], p[2]}, n1[3] = {nn[0], nn[1], nn[2]};
            const Vec3 t2[3] = {p[0], p[2], p[3]}, n2[3] = {nn[0], nn[2], nn[3]};
            facing_triangle(b, t1, n1, f.normal, v_foot);
            facing_triangle(b, t2, n2, f.normal, v_foot);
        }
    // The caps: a fan over the (convex) outline.
    for (const auto& [k, facing] :
         {std::pair{std::size_t{0}, Vec3{0, 0, -1}}, std::pair{rows - 1, Vec3{0, 0, 1}}}) {
        // Caps use their own flat normals, so the rim between cap and sides stays sharp.
        const Vec3 normals[3] = {facing, facing, facing};
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const Vec3 t[3] = {at(k, 0), at(k, i), at(k, i + 1)};
            facing_triangle(b, t, normals, facing, v_foot);
        }
    }
    return b.build();
}

// Stations for a body whose ends round in plan, narrowing by r0 at z0 and r1 at z1. Halfway
// through the first arc, z is z0 + 0.293 * r0 and the width is short by the same amount. The radii
// together must fit within z1 - z0, or the stations run backwards and make_loft_mesh throws.
std::vector<LoftStation> rounded_run(float z0, float z1, float half_width, float bottom, float top,
                                     float r0, float r1, int segments) {
    std::vector<LoftStation> out;
    const float steps = static_cast<float>(std::max(segments, 1));
    if (r0 > 0)
        for (int i = 0; i < segments; ++i) {
            const float a = kQuarterTurn * static_cast<float>(i) / steps;
            out.push_back({z0 + r0 - r0 * std::sin(kQuarterTurn - a),
                           half_width - r0 + r0 * std::sin(a), bottom, top});
        }
    out.push_back({z0 + r0, half_width, bottom, top});
    out.push_back({z1 - r1, half_width, bottom, top});
    if (r1 > 0)
        for (int i = 1; i <= segments; ++i) {
            const float a = kQuarterTurn * static_cast<float>(i) / steps;
            out.push_back(
                {z1 - r1 + r1 * std::sin(a), half_width - r1 + r1 * std::cos(a), bottom, top});
        }
    return out;
}

}  // namespace vm::content
