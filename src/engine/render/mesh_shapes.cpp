/*
 * Builds each shape by placing vertices through a MeshBuilder and joining them by index. Winding
 * is mostly not worked out by hand: facing() compares each triangle with a wanted direction and
 * swaps two indices if needed, so vertices must be added before the triangles that use them.
 * Surfaces meeting at a hard edge get separate vertices, because a vertex holds a single normal.
 * The ribbon works in stages: clean the path, mitre its bends, cut it into sections, then skin
 * those with a top and, if it has height, walls and ends.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/render/mesh_builder.h"

namespace vm {

namespace {

constexpr float kPi = 3.14159265358979f;

// A triangle turned so that its front faces `want`.
void facing(MeshBuilder& b, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2,
            const Vec3& want) {
    // Positions are read back from the builder, so all three vertices must already be in it. A
    // triangle without area gives a zero cross product and keeps its order.
    const Mesh& m = b.mesh();
    Vec3 n = glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
    if (glm::dot(n, want) >= 0)
        b.triangle(i0, i1, i2);
    else
        b.triangle(i0, i2, i1);
}

// Two triangles over the quad a b c d (in order round its edge) facing `want`.
void facing_quad(MeshBuilder& b, std::uint32_t a, std::uint32_t bb, std::uint32_t c,
                 std::uint32_t d, const Vec3& want) {
    // The quad is split along a-c and each half is turned on its own, so a half that collapses, as
    // at a cone's tip, does not affect the other.
    facing(b, a, bb, c, want);
    facing(b, a, c, d, want);
}

// The horizontal heading of `v` at unit length, or zero when `v` is vertical; callers have to cope
// with the zero.
Vec3 flat(Vec3 v) {
    v.y = 0;
    float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3{0, 0, 0};
}

// To the right of a heading in the xz plane (x right, z forward: right of +z is +x).
Vec3 right_of(const Vec3& heading) {
    return {heading.z, 0, -heading.x};
}

}  // namespace

MeshRef make_cylinder_mesh(float radius_bottom, float radius_top, float height, int segments,
                           bool caps) {
    segments = std::max(segments, 3);
    MeshBuilder b("cylinder");
    const float half = height * 0.5f;
    // The upward lean of the side normals. Radii 2 and 1 over height 2 give 0.5: the side runs 1
    // inwards for 2 up, and (1, 0.5) is at right angles to (-1, 2). A height of zero skips the
    // division.
    const float slope = height > 0 ? (radius_bottom - radius_top) / height : 0;
    const float rim = 2 * kPi * radius_bottom;
    // One column more than segments: the seam gets its own uvs.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 out{std::sin(a), 0, std::cos(a)};
        Vec3 n = glm::normalize(Vec3{out.x, slope, out.z});
        float u = rim * static_cast<float>(i) / static_cast<float>(segments);
        // Each column adds its bottom vertex and then its top one, so column i owns indices 2i and
        // 2i + 1. The loop below relies on that order.
        b.vertex(out * radius_bottom + Vec3{0, -half, 0}, n, {u, 0});
        b.vertex(out * radius_top + Vec3{0, half, 0}, n, {u, height});
    }
    for (int i = 0; i < segments; ++i) {
        auto c = static_cast<std::uint32_t>(2 * i);
        // The sum of two neighbouring normals points out through the middle of the quad. Only its
        // sign against the face matters, so it is not normalised.
        Vec3 a_mid = b.mesh().normals[c] + b.mesh().normals[c + 2];
        facing_quad(b, c, c + 2, c + 3, c + 1, a_mid);
    }
    if (!caps) return b.build();
    for (float side : {-1.0f, 1.0f}) {
        float r = side < 0 ? radius_bottom : radius_top;
        // A cone's pointed end has no disc to close.
        if (r <= 0) continue;
        Vec3 n{0, side, 0};
        std::uint32_t centre = b.vertex({0, side * half, 0}, n, {0, 0});
        std::uint32_t first = centre + 1;
        for (int i = 0; i < segments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 p{std::sin(a) * r, side * half, std::cos(a) * r};
            b.vertex(p, n, {p.x, p.z});
        }
        // The modulo joins the last rim vertex to the first. No seam column is needed here, as cap
        // uvs come from x and z and agree all round.
        for (int i = 0; i < segments; ++i)
            facing(b, centre, first + static_cast<std::uint32_t>(i),
                   first + static_cast<std::uint32_t>((i + 1) % segments), n);
    }
    return b.build();
}

MeshRef make_wedge_mesh(const Vec3& size) {
    MeshBuilder b("wedge");
    const Vec3 h = size * 0.5f;
    // Bottom, back wall, slope.
    b.add_quad({-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, -1, 0}, {0, 0},
               {size.x, size.z});
    b.add_quad({h.x, -h.y, -h.z}, {-size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1}, {0, 0},
               {size.x, size.y});
    Vec3 down_slope{0, -size.y, size.z};
    // At right angles to down_slope: -size.y * size.z + size.z * size.y is 0. With size.y 3 and
    // size.z 4 the slope is 5 long and its normal is (0, 0.8, 0.6).
    Vec3 slope_normal = glm::normalize(Vec3{0, size.z, size.y});
    b.add_quad({-h.x, h.y, -h.z}, {size.x, 0, 0}, down_slope, slope_normal, {0, 0},
               {size.x, glm::length(down_slope)});
    // The two triangular ends: u along z, v up.
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n{side, 0, 0};
        float x = side * h.x;
        std::uint32_t a = b.vertex({x, -h.y, -h.z}, n, {0, 0});
        std::uint32_t c = b.vertex({x, -h.y, h.z}, n, {size.z, 0});
        std::uint32_t d = b.vertex({x, h.y, -h.z}, n, {0, size.y});
        // The same vertex order serves both ends; facing() reverses it for one of them.
        facing(b, a, c, d, n);
    }
    return b.build();
}

MeshRef make_rounded_box_mesh(const Vec3& size, float radius, int segments) {
    segments = std::max(segments, 1);
    const Vec3 h = size * 0.5f;
    // A negative radius becomes 0 and a large one stops at half the smallest side: 5 on a 2 by 4
    // by 6 box becomes 1.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    // Half extents of the core box; the finished surface lies `radius` away from it everywhere.
    const Vec3 inner = h - Vec3{radius};
    // Coordinates along one face axis of half-extent `half`: a quarter turn
    // of `segments` steps at each end around the flat middle.
    auto stops = [&](float half) {
        // For half 2, radius 1 and two segments this gives about -2, -1.71, -1, 1, 1.71, 2: close
        // steps where the surface curves and one wide cell across the flat middle.
        std::vector<float> c;
        float flat_half = half - radius;
        for (int i = 0; i <= segments; ++i)
            c.push_back(-flat_half - radius * std::cos(kPi / 2 * static_cast<float>(i) /
                                                       static_cast<float>(segments)));
        for (int i = 0; i <= segments; ++i)
            c.push_back(flat_half + radius * std::sin(kPi / 2 * static_cast<float>(i) /
                                                      static_cast<float>(segments)));
        return c;
    };
    struct Face {
        Vec3 normal, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    auto extent = [&](const Vec3& axis) { return glm::abs(glm::dot(h, axis)); };
    MeshBuilder b("rounded_box");
    for (const Face& f : faces) {
        const float hu = extent(f.right), hv = extent(f.up);
        const std::vector<float> us = stops(hu), vs = stops(hv);
        const auto base = static_cast<std::uint32_t>(b.vertex_count());
        for (float v : vs) {
            for (float u : us) {
                // Start on the sharp box's face, find the nearest core point, then go back out by
                // `radius`. Over the flat middle that changes nothing; near edges and corners it
                // pulls the point onto the curve. Along an edge the offset is equal on both axes,
                // so two neighbouring faces meet there at 45 degrees with the same position and
                // normal.
                Vec3 p = f.normal * extent(f.normal) + f.right * u + f.up * v;
                Vec3 core = glm::clamp(p, -inner, inner);
                Vec3 d = p - core;
                // With radius 0 the point is its own core point and has no direction, so the
                // face's normal stands in and the result is a plain box.
                Vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : f.normal;
                b.vertex(core + n * radius, n, {u + hu, v + hv});
            }
        }
        const auto row = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < row; ++i) {
                // Vertices were added row by row, so a + 1 is the next along u and a + row the
                // next along v.
                std::uint32_t a = base + j * row + i;
                facing_quad(b, a, a + 1, a + row + 1, a + row, f.normal);
            }
        }
    }
    return b.build();
}

MeshRef make_plane_mesh(Vec2 size, Vec2 cell) {
    // Rounding up keeps cells within `cell`: 20 metres at 8 gives 3 cells of about 6.67. The floor
    // on `cell` prevents a division by zero, and at least one cell is made.
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / std::max(cell.x, 1e-3f))));
    const int nz = std::max(1, static_cast<int>(std::ceil(size.y / std::max(cell.y, 1e-3f))));
    MeshBuilder b("plane");
    const Vec3 up{0, 1, 0};
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            float u = size.x * static_cast<float>(i) / static_cast<float>(nx);
            float v = size.y * static_cast<float>(j) / static_cast<float>(nz);
            b.vertex({u - size.x / 2, 0, v - size.y / 2}, up, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(nx + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(nz); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(nx); ++i) {
            std::uint32_t a = j * row + i;
            facing_quad(b, a, a + 1, a + row + 1, a + row, up);
        }
    return b.build();
}

MeshRef make_ribbon_mesh(std::span<const Vec3> raw_path, const RibbonStyle& style) {
    // Written as a negation so that NaN is refused too.
    if (!(style.width > 0))
        throw std::invalid_argument("ribbon: width " + std::to_string(style.width) +
                                    " is not positive");
    // Points closer than a millimetre to the one before add nothing but
    // undefined headings.
    std::vector<Vec3> path;
    // Distance is measured from the last point kept, not the last one read, so a run of tiny steps
    // still yields a point once it has moved far enough.
    for (const Vec3& p : raw_path)
        if (path.empty() || glm::length(p - path.back()) > 1e-3f) path.push_back(p);
    const bool closed = style.closed && path.size() > 2;
    // A loop may repeat its start as its last point. The wrap in at() already closes it, and the
    // repeat would make a segment with no direction.
    if (closed && glm::length(path.front() - path.back()) < 1e-3f) path.pop_back();
    if (path.size() < 2)
        throw std::invalid_argument("ribbon: the path needs two distinct points, it has " +
                                    std::to_string(path.size()));
    const std::size_t n = path.size();
    const std::size_t segment_count = closed ? n : n - 1;
    // Wraps round the path, so i + n - 1 names the point before i without an unsigned index going
    // below zero.
    auto at = [&](std::size_t i) { return path[i % n]; };

    // The mitred right vector at each path point: the mean of the two
    // neighbouring segments' rights, lengthened so that the strip keeps its
    // width through the bend (limited at very sharp bends).
    std::vector<Vec3> miter(n);
    for (std::size_t i = 0; i < n; ++i) {
        // At an open end the missing neighbour stays a zero vector, so the sum below is simply the
        // other segment's right.
        bool has_in = closed || i > 0, has_out = closed || i + 1 < n;
        Vec3 in = has_in ? flat(at(i) - at(i + n - 1)) : Vec3{};
        Vec3 out = has_out ? flat(at(i + 1) - at(i)) : Vec3{};
        Vec3 r_in = right_of(in), r_out = right_of(out);
        // In a hairpin the two rights cancel out, and the outgoing one is used instead.
        Vec3 r = glm::length(r_in + r_out) > 1e-4f ? glm::normalize(r_in + r_out)
                                                   : (has_out ? r_out : r_in);
        if (glm::length(r) < 1e-4f) r = {1, 0, 0};  // a path straight up: any side will do
        float cos_half = glm::dot(r, has_out ? r_out : r_in);
        // In a 90 degree bend r lies 45 degrees from each right, so it is divided by 0.707 and
        // becomes 1.41 long, which keeps the edges parallel to the path. The 0.35 floor limits the
        // lengthening to about 2.86 times.
        miter[i] = r / std::max(cos_half, 0.35f);
    }

    // Cross-sections along the path, each at most max_step from the last.
    struct Section {
        Vec3 centre, right, forward;
        float along;
    };
    std::vector<Section> sections;
    const float step = std::max(style.max_step, 0.05f);
    float along = 0;
    for (std::size_t s = 0; s < segment_count; ++s) {
        Vec3 a = at(s), bpt = at(s + 1);
        Vec3 ra = miter[s % n], rb = miter[(s + 1) % n];
        Vec3 forward = glm::normalize(bpt - a);
        float length = glm::length(bpt - a);
        // A 10 metre segment with a step of 4 is cut into 3 pieces of about 3.33.
        int pieces = std::max(1, static_cast<int>(std::ceil(length / step)));
        // Later segments skip k = 0 because the segment before already placed that joint. On a
        // closed path the last section lands on the first point again with the full length in
        // `along`, so v runs on to the seam instead of jumping back to 0.
        for (int k = (s == 0 ? 0 : 1); k <= pieces; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(pieces);
            sections.push_back(
                {a + (bpt - a) * t, ra + (rb - ra) * t, forward, along + length * t});
        }
        along += length;
    }

    MeshBuilder b("ribbon");
    const float w = style.width;
    const float top_lift = style.lift + std::max(style.height, 0.0f);
    struct Edge {
        std::uint32_t left, right;
    };
    // The offset uses the mitred right as well, so an offset strip keeps its distance from the
    // path through bends. On a straight stretch, width 7 and offset 3 put the edges at -0.5 and
    // 6.5.
    auto edge_points = [&](const Section& sec, float lift, Vec3& left, Vec3& right) {
        Vec3 c = sec.centre + sec.right * style.offset + Vec3{0, lift, 0};
        left = c - sec.right * (w / 2);
        right = c + sec.right * (w / 2);
    };
    // The top: u across from the left edge, v along.
    std::vector<Edge> top;
    for (const Section& sec : sections) {
        // Forward crossed with right points up (+z with +x gives +y) and tilts with a climb. The
        // right is normalised first because mitres are longer than 1.
        Vec3 up = glm::normalize(glm::cross(sec.forward, glm::normalize(sec.right)));
        Vec3 l, r;
        edge_points(sec, top_lift, l, r);
        top.push_back({b.vertex(l, up, {0, sec.along}), b.vertex(r, up, {w, sec.along})});
    }
    for (std::size_t i = 0; i + 1 < top.size(); ++i)
        facing_quad(b, top[i].left, top[i].right, top[i + 1].right, top[i + 1].left,
                    b.mesh().normals[top[i].left]);

    if (style.height > 0) {
        // The kerb's sides (u along the path, v up) and its open ends.
        for (float side : {-1.0f, 1.0f}) {
            // For a wall, Edge's `left` holds the lower vertex and `right` the upper one.
            std::vector<Edge> wall;
            for (const Section& sec : sections) {
                Vec3 out = glm::normalize(sec.right) * side;
                Vec3 l0, r0, l1, r1;
                edge_points(sec, style.lift, l0, r0);
                edge_points(sec, top_lift, l1, r1);
                Vec3 low = side < 0 ? l0 : r0, high = side < 0 ? l1 : r1;
                wall.push_back({b.vertex(low, out, {sec.along, 0}),
                                b.vertex(high, out, {sec.along, style.height})});
            }
            for (std::size_t i = 0; i + 1 < wall.size(); ++i)
                facing_quad(b, wall[i].left, wall[i + 1].left, wall[i + 1].right, wall[i].right,
                            b.mesh().normals[wall[i].left]);
        }
        // A closed strip's last section meets its first, so there is nothing to cap.
        if (!closed) {
            for (bool start : {true, false}) {
                const Section& sec = start ? sections.front() : sections.back();
                Vec3 out = start ? -sec.forward : sec.forward;
                // Flattened so that the cap's normal stays level, like the walls', when the path
                // climbs.
                out = flat(out);
                Vec3 l0, r0, l1, r1;
                edge_points(sec, style.lift, l0, r0);
                edge_points(sec, top_lift, l1, r1);
                std::uint32_t a = b.vertex(l0, out, {0, 0}), c = b.vertex(r0, out, {w, 0});
                std::uint32_t d = b.vertex(r1, out, {w, style.height}),
                              e = b.vertex(l1, out, {0, style.height});
                facing_quad(b, a, c, d, e, out);
            }
        }
    }
    return b.build();
}

}  // namespace vm
