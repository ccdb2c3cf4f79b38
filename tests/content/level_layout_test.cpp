// Every shipped level as it is built: its start marker stands on the road
// facing along the route, the route stays on the streets and reaches the
// finish line, and the widest, longest bus swept along the route keeps
// clear of every obstacle and every solid thing (the narrowest gap fits it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "content/city/level_builder.h"
#include "content/gameplay_scene.h"
#include "content/level_table.h"
#include "driving/level_manager.h"
#include "driving/tags.h"
#include "engine/anim/animator.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/drive_route.h"

namespace vm::content {
namespace {

// What the autopilot may stray from the route and still be in the clear, metres.
constexpr float kTrackingAllowance = 0.5f;
// Things this high above the road pass over the tallest bus.
constexpr float kOverhead = 4.6f;

// Drops the height. In the Vec2 that results, y holds the world's z, which is how every 2D sum
// below reads it.
Vec2 xz(const Vec3& v) {
    return {v.x, v.z};
}

// An oriented rectangle on the ground plan.
struct Rect {
    // The axes must be unit length and at right angles, since `reach` and `separation` read dot
    // products with them as metres. `half` holds half the width in x and half the length in y.
    Vec2 centre;
    Vec2 axis_x, axis_z;  // unit
    Vec2 half;

    // Yaw is in degrees and turns as headings do here: at 0 the long axis `axis_z` is (0, 1), at
    // 90 it is (1, 0). That agrees with the atan2(x, z) the callers use to get a yaw from a
    // direction, so the two must change together.
    static Rect make(Vec2 centre, float yaw, Vec2 half) {
        const float r = glm::radians(yaw);
        return {centre, {std::cos(r), -std::sin(r)}, {std::sin(r), std::cos(r)}, half};
    }
    // Half the length of the rectangle's shadow on a unit axis. With half sizes (1.25, 6) and a
    // yaw of 90, the reach along world x is 1.25 * 0 + 6 * 1 = 6.
    float reach(Vec2 axis) const {
        return half.x * std::abs(glm::dot(axis_x, axis)) +
               half.y * std::abs(glm::dot(axis_z, axis));
    }
};

// The widest gap between the two along the four axes that separate
// rectangles: never more than their true distance, so a check against it
// errs towards "too close". Negative when they overlap.
float separation(const Rect& a, const Rect& b) {
    // Starts at the lowest float, not 0, so that overlapping rectangles keep their negative
    // result.
    float best = -std::numeric_limits<float>::max();
    // One axis with a gap is enough to prove the two apart, hence the maximum. Squares of half
    // size 0.5 centred at (0, 0) and (3, 4) show gaps of 2 and 3 along the axes, so the result is
    // 3, while their corners are really about 3.6 apart.
    for (Vec2 axis : {a.axis_x, a.axis_z, b.axis_x, b.axis_z}) {
        const float d =
            std::abs(glm::dot(b.centre - a.centre, axis)) - a.reach(axis) - b.reach(axis);
        best = std::max(best, d);
    }
    return best;
}

// How far p is from the rectangle (0 inside it).
float distance_to(Vec2 p, const Rect& r) {
    const Vec2 d = p - r.centre;
    const Vec2 out{std::max(0.0f, std::abs(glm::dot(d, r.axis_x)) - r.half.x),
                   std::max(0.0f, std::abs(glm::dot(d, r.axis_z)) - r.half.y)};
    return glm::length(out);
}

// Distance to the nearest point of the segment, not of the endless line. For a = (0, 0), b = (0,
// 10) and p = (3, 12), t is 1.2, clamped to 1, and the distance is taken from b: about 3.6.
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    // Two equal end points would divide by zero; t = 0 turns the segment into the point a.
    const float t = l2 > 0 ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// The path is carried only to name the culprit when a gap turns out too narrow.
struct Obstruction {
    Rect rect;
    std::string path;
};

struct LevelLayoutTest : ::testing::TestWithParam<int> {
    Scene scene{"GamePlay", nullptr};
    LevelManager* levels = nullptr;
    const LevelData* data = nullptr;
    SceneObject* root = nullptr;
    float bus_half_width = 0, bus_half_length = 0;

    void SetUp() override {
        build_gameplay_scene(scene);
        levels = &scene.find_path("/GameManagers")->get<LevelManager>();
        const int n = GetParam();
        data = &LevelTable::shipped().levels[n - 1];
        root = levels->levels[n - 1].get();
        // No test here runs the scene, so the level is built by hand. It has to happen before
        // `route()` or `obstructions()` looks at the level's children.
        root->get<LevelBuilder>().build();
        // Width and length are maximised separately, so the hull swept later may match no single
        // bus: one of 2.6 by 9 m and one of 2.4 by 12 m give 2.6 by 12 m.
        for (const ObjRef& bus : levels->players) {
            const Vec3 hull = bus->get<BoxVolume>().size;
            bus_half_width = std::max(bus_half_width, hull.x / 2);
            bus_half_length = std::max(bus_half_length, hull.z / 2);
        }
    }

    // Read from the built object rather than from `data`, so the tests judge the line that
    // building produced. The reference is good as long as the scene lives.
    const std::vector<Vec3>& route() const {
        return root->find_child("Route")->get<DriveRoute>().points;
    }

    // The level's box volumes that `keep` takes (given the volume and its
    // centre in the world), as rectangles on the ground plan.
    std::vector<Obstruction> volumes(
        const std::function<bool(const SceneObject&, const BoxVolume&, const Vec3&)>& keep) const {
        std::vector<Obstruction> out;
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            if (auto* v = o.try_get<BoxVolume>()) {
                const Vec3 c = o.transform().transform_point(v->center);
                if (keep(o, *v, c)) {
                    const Vec3 f = o.transform().forward();
                    out.push_back({Rect::make(xz(c), glm::degrees(std::atan2(f.x, f.z)),
                                              Vec2{v->size.x, v->size.z} * 0.5f),
                                   o.path()});
                }
            }
            for (const auto& child : o.children())
                walk(*child);
        };
        walk(*root);
        return out;
    }

    // Every solid and every obstacle's trigger of the level, low enough to meet a bus.
    std::vector<Obstruction> obstructions() const {
        return volumes([](const SceneObject& o, const BoxVolume& v, const Vec3& c) {
            return (!v.is_trigger || o.tag() == tag::kGameOver) && c.y - v.size.y / 2 < kOverhead;
        });
    }

    struct Gap {
        float metres = std::numeric_limits<float>::max();
        std::string where;
    };
    // The least room between the bus, swept along the route, and any of `things`.
    Gap narrowest_gap(const std::vector<Obstruction>& things) const {
        const std::vector<Vec3>& r = route();
        Gap out;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const Vec3 d = r[std::min(i + 1, r.size() - 1)] - r[i > 0 ? i - 1 : 0];
            const Rect bus = Rect::make(xz(r[i]), glm::degrees(std::atan2(d.x, d.z)),
                                        {bus_half_width, bus_half_length});
            for (const Obstruction& o : things) {
                if (glm::length(o.rect.centre - bus.centre) > 40) continue;
                const float gap = separation(bus, o.rect);
                if (gap < out.metres) out = {gap, o.path + " at way point " + std::to_string(i)};
            }
        }
        return out;
    }

    // Whether p lies on a carriageway, `inset` metres in from its edges (a
    // junction's square: `square_inset` in from its sides).
    bool on_street(Vec2 p, float inset, float square_inset = 0) const {
        for (const RoadData& road : data->roads)
            for (std::size_t i = 1; i < road.points.size(); ++i)
                if (segment_distance(p, xz(road.points[i - 1]), xz(road.points[i])) <=
                    road.width / 2 - inset)
                    return true;
        for (const RoundaboutData& ring : data->roundabouts) {
            const float d = glm::length(p - xz(ring.position));
            if (d >= ring.island + inset && d <= ring.radius - inset) return true;
        }
        for (const JunctionData& j : data->junctions) {
            const Rect square = Rect::make(xz(j.position), j.yaw, Vec2{j.size.x, j.size.z} * 0.5f);
            const Vec2 d = p - square.centre;
            if (std::abs(glm::dot(d, square.axis_x)) <= square.half.x - square_inset &&
                std::abs(glm::dot(d, square.axis_z)) <= square.half.y - square_inset)
                return true;
        }
        return false;
    }
};

TEST_P(LevelLayoutTest, ItsVolumesAreTaggedAsTheBusReadsThem) {
    SceneObject* finish = root->find_child("FinishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->tag(), tag::kFinishLine);
    EXPECT_TRUE(finish->get<BoxVolume>().is_trigger);
    SceneObject* obstacles = root->find_child("Obstacles");
    ASSERT_NE(obstacles, nullptr);
    EXPECT_GT(obstacles->child_count(), 0u);
    for (auto& o : obstacles->children()) {
        SCOPED_TRACE(o->path());
        // `obstructions()` picks obstacle triggers by this same tag, so a wrong one would also
        // drop the trigger from the gap test.
        EXPECT_EQ(o->tag(), tag::kGameOver);
        const BoxVolume& trigger = o->get<BoxVolume>();
        EXPECT_TRUE(trigger.is_trigger);
        // What stops the bus sits just inside the trigger, which alone counts the hit.
        SceneObject* block = o->find_child("Block");
        ASSERT_NE(block, nullptr);
        const BoxVolume& solid = block->get<BoxVolume>();
        EXPECT_FALSE(solid.is_trigger);
        EXPECT_EQ(block->tag(), "Untagged");
        EXPECT_LT(solid.size.x, trigger.size.x);
        EXPECT_LT(solid.size.z, trigger.size.z);
        // Bounds the difference from the other side: for a trigger 0.45 m wide the block must be
        // wider than 0.25 m and narrower than 0.45 m.
        EXPECT_GT(solid.size.x, trigger.size.x - 0.2f);
    }
    // Cut-scenes and gates: each trigger under an object whose animator
    // starts disabled, with a state to play once it is enabled.
    std::size_t triggers = 0;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (o.tag() == tag::kAnim || o.tag() == tag::kAnimate) {
            ++triggers;
            const Animator& animator = o.parent()->get<Animator>();
            EXPECT_FALSE(animator.enabled()) << o.path();
            EXPECT_FALSE(animator.entry_state.empty()) << o.path();
            EXPECT_NE(animator.clip(animator.entry_state), nullptr) << o.path();
            EXPECT_TRUE(o.get<BoxVolume>().is_trigger);
        }
        for (const auto& child : o.children())
            walk(*child);
    };
    walk(*root);
    // The walk checks only what it finds, so the count is what catches a trigger that was never
    // built, or one too many.
    EXPECT_EQ(triggers, data->cut_scenes.size() + data->animated.size());
    EXPECT_GE(route().size(), 2u);
}

TEST_P(LevelLayoutTest, TheStartMarkerStandsOnTheRoadFacingAlongTheRoute) {
    const Transform& marker = levels->startPos[GetParam() - 1]->transform();
    const std::vector<Vec3>& r = route();
    ASSERT_GE(r.size(), 2u);
    // Compared on the ground plan, so a difference in height between marker and route is allowed.
    EXPECT_LT(glm::length(xz(marker.position()) - xz(r.front())), 0.05f)
        << "the route starts there";
    EXPECT_TRUE(on_street(xz(marker.position()), bus_half_width)) << "a bus fits on the road there";
    // The first two way points must differ on the plan, or there is no direction to normalise.
    Vec2 ahead = glm::normalize(xz(r[1] - r[0]));
    Vec2 facing = glm::normalize(xz(marker.forward()));
    // The cosine falls as the angle grows, so a dot product above cos 8 degrees, about 0.990,
    // means less than 8 degrees off to either side.
    EXPECT_GT(glm::dot(ahead, facing), std::cos(glm::radians(8.0f)))
        << "it faces along the route's first stretch";
}

TEST_P(LevelLayoutTest, TheRouteKeepsToTheStreetsAndCrossesTheFinishLine) {
    const std::vector<Vec3>& r = route();
    // Looser than at the start marker: the inset is a quarter of the bus's width. The way points
    // are tested, not the stretches between them.
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_TRUE(on_street(xz(r[i]), bus_half_width * 0.5f))
            << "way point " << i << " is off the street";
    const BoxData& f = data->finish;
    const Rect line = Rect::make(xz(f.position), f.yaw, Vec2{f.size.x, f.size.z} * 0.5f);
    // The value r.size() stands for "not found" and also ends the loop at the first crossing.
    std::size_t crossing = r.size();
    for (std::size_t i = 1; i < r.size() && crossing == r.size(); ++i)
        if (glm::dot(xz(r[i - 1]) - line.centre, line.axis_z) < 0 &&
            glm::dot(xz(r[i]) - line.centre, line.axis_z) >= 0 &&
            std::abs(glm::dot(xz(r[i]) - line.centre, line.axis_x)) < line.half.x)
            crossing = i;
    ASSERT_LT(crossing, r.size()) << "the route never crosses the finish line";
    EXPECT_GT(glm::length(xz(r.back() - r[crossing])), 2 * bus_half_length)
        << "and goes on past it by a bus length, so that the whole bus crosses";
}

TEST_P(LevelLayoutTest, TheBusFitsThroughEveryGapAlongTheRoute) {
    const std::vector<Obstruction> things = obstructions();
    ASSERT_FALSE(things.empty());
    const Gap g = narrowest_gap(things);
    EXPECT_GE(g.metres, kTrackingAllowance)
        << "the bus comes " << g.metres << " m near " << g.where;
}

// The gap check sees a cone that stands on the route: one of level 5's, put
// on the way point halfway along it.
struct LevelLayoutFaultTest : LevelLayoutTest {};

TEST_P(LevelLayoutFaultTest, AConeMovedOntoTheRouteIsCaught) {
    std::vector<Obstruction> things = obstructions();
    ASSERT_GE(narrowest_gap(things).metres, kTrackingAllowance);
    auto cone = std::find_if(things.begin(), things.end(), [](const Obstruction& o) {
        return o.rect.half.x < 0.3f && o.path.find("Obstacles") != std::string::npos;
    });
    ASSERT_NE(cone, things.end());
    cone->rect.centre = xz(route()[route().size() / 2]);
    const Gap g = narrowest_gap(things);
    EXPECT_LT(g.metres, 0.0f);
    EXPECT_NE(g.where.find(cone->path), std::string::npos) << g.where;
}

INSTANTIATE_TEST_SUITE_P(Level5, LevelLayoutFaultTest, ::testing::Values(5));

// Lamps, trees, bins and kiosks stand on pavements and squares, where the
// streets meet too; the bus stop stands beside the road at the finish line.
TEST_P(LevelLayoutTest, NothingStandsInACarriagewayAndTheBusStopIsAtTheFinish) {
    constexpr float kKerb = 0.2f;  // what stands on a pavement keeps this far from the road
    for (std::size_t i = 0; i < data->props.size(); ++i) {
        const Vec2 p = xz(data->props[i].pose.position);
        EXPECT_FALSE(on_street(p, -kKerb, -kKerb))
            << "prop " << i << " (kind " << static_cast<int>(data->props[i].kind) << ") at " << p.x
            << ", " << p.y << " stands in a carriageway";
    }
    const Vec2 stop = xz(data->bus_stop.pose.position);
    EXPECT_FALSE(on_street(stop, -kKerb, -kKerb)) << "the shelter stands in the road";
    const BoxData& f = data->finish;
    const Rect line = Rect::make(xz(f.position), f.yaw, Vec2{f.size.x, f.size.z} * 0.5f);
    const Vec2 d = stop - line.centre;
    EXPECT_LT(std::abs(glm::dot(d, line.axis_z)), 10.0f) << "the shelter is by the finish line";
    EXPECT_LT(std::abs(glm::dot(d, line.axis_x)), line.half.x + 6.0f)
        << "and beside the road, not further off";
}

// A cut-scene's camera stands over the road with no wall, lamp post or tree
// within a few metres to fill a corner of its frame, and sees both the stage
// and the bus held at the trigger.
TEST_P(LevelLayoutTest, ItsCutScenesAreSeenFromAClearPlace) {
    constexpr float kClear = 4.0f;  // metres to anything tall
    constexpr float kTall = 2.0f;   // what rises higher than this above the road
    const std::vector<Obstruction> tall =
        volumes([&](const SceneObject&, const BoxVolume& v, const Vec3& c) {
            return !v.is_trigger && c.y + v.size.y / 2 > kTall;
        });
    for (std::size_t i = 0; i < data->cut_scenes.size(); ++i) {
        const CutSceneData& c = data->cut_scenes[i];
        SCOPED_TRACE("cut-scene " + std::to_string(i));
        const Vec2 cam = xz(c.camera);
        EXPECT_TRUE(on_street(cam, 0.5f)) << "the camera stands over the road";
        for (const Obstruction& o : tall) {
            if (glm::length(o.rect.centre - cam) > 60) continue;
            EXPECT_GE(distance_to(cam, o.rect), kClear)
                << o.path << " at " << o.rect.centre.x << ", " << o.rect.centre.y
                << " stands by the camera";
        }
        const Vec3 look = glm::normalize(c.look_at - c.camera);
        for (const Vec3& seen : {c.stage.position, c.trigger.position}) {
            const Vec3 to = seen - c.camera;
            EXPECT_GT(glm::dot(glm::normalize(to), look), std::cos(glm::radians(25.0f)))
                << "in the middle of the frame";
            EXPECT_LT(glm::length(to), 32.0f) << "and near enough to be seen";
        }
    }
}

// The end of the range is left out, so this runs levels 1 to 50.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLayoutTest, ::testing::Range(1, 51));

// Levels 1 and 2 hide the steer buttons: a bus that only drives ahead from
// its start marker must follow the route.
TEST(LevelLayoutTest, TheFirstTwoLevelsAreDrivenStraightAhead) {
    for (int n : {1, 2}) {
        const LevelData& l = LevelTable::shipped().levels[n - 1];
        const Vec2 start = xz(l.start.position);
        const Vec2 ahead{std::sin(glm::radians(l.start.yaw)), std::cos(glm::radians(l.start.yaw))};
        for (const Vec3& p : l.route) {
            const Vec2 d = xz(p) - start;
            // `ahead` has unit length, so this cross product is the sideways distance in metres.
            // Facing (0, 1), a point at (0.3, 20) from the start is 0.3 m off the line and fails.
            EXPECT_LT(std::abs(d.x * ahead.y - d.y * ahead.x), 0.05f) << "level " << n;
        }
    }
}

float route_length(const LevelData& l) {
    float out = 0;
    for (std::size_t i = 1; i < l.route.size(); ++i)
        out += glm::length(l.route[i] - l.route[i - 1]);
    return out;
}

// Later levels are longer and hold more obstacles; no two levels are alike.
TEST(LevelLayoutTest, LevelsGrowHarderAndDiffer) {
    const auto& levels = LevelTable::shipped().levels;
    // Both ends are level numbers and both are included, so 41 to 50 divides by 10.
    auto average = [&](int from, int to, auto&& fn) {
        float sum = 0;
        for (int n = from; n <= to; ++n)
            sum += fn(levels[n - 1]);
        return sum / static_cast<float>(to - from + 1);
    };
    auto obstacles = [](const LevelData& l) { return static_cast<float>(l.obstacles.size()); };
    // The first road stands for the level's street width; the others are not looked at.
    auto narrow = [](const LevelData& l) { return l.roads.front().width; };
    EXPECT_GT(average(41, 50, route_length), 2.0f * average(1, 10, route_length));
    EXPECT_GT(average(41, 50, obstacles), 2.0f * average(1, 10, obstacles));
    EXPECT_LT(average(41, 50, narrow), average(1, 10, narrow)) << "streets narrow";
    auto scenes = [](const LevelData& l) {
        return static_cast<float>(l.cut_scenes.size() + l.animated.size());
    };
    EXPECT_GT(average(1, 50, scenes), 0.5f) << "cut-scenes and gates are common";
    for (std::size_t a = 0; a < levels.size(); ++a)
        for (std::size_t b = a + 1; b < levels.size(); ++b) {
            // Two routes count as alike when they have as many way points and their start-to-end
            // offsets differ by less than 1 m. Offsets of (10, 80) and (10.5, 80) are alike
            // wherever the two routes begin.
            const bool same_shape =
                levels[a].route.size() == levels[b].route.size() &&
                glm::length(xz(levels[a].route.back() - levels[a].route.front()) -
                            xz(levels[b].route.back() - levels[b].route.front())) < 1.0f;
            EXPECT_FALSE(same_shape) << "levels " << a + 1 << " and " << b + 1 << " are alike";
        }
}

// From the middle levels on, every ten levels hold a mix of obstacles with no
// kind above 42 %: road works, parked and broken-down cars and barriers at
// least five times each; every road works has a taper of three cones before it.
TEST(LevelLayoutTest, ObstaclesAreMixedAndRoadWorksHaveTheirTaper) {
    const auto& levels = LevelTable::shipped().levels;
    for (int tier = 1; tier < 5; ++tier) {
        SCOPED_TRACE("levels " + std::to_string(tier * 10 + 1) + "-" +
                     std::to_string(tier * 10 + 10));
        std::map<ObstacleKind, int> count;
        int all = 0;
        for (int n = tier * 10 + 1; n <= tier * 10 + 10; ++n) {
            const auto& obstacles = levels[n - 1].obstacles;
            for (const ObstacleData& o : obstacles) {
                ++count[o.kind];
                ++all;
                if (o.kind != ObstacleKind::RoadWorks) continue;
                // Its front faces the traffic: the cones stand within the
                // works' width, up to 8 m before it.
                const Rect works = Rect::make(xz(o.box.position), o.box.yaw,
                                              Vec2{o.box.size.x, o.box.size.z} * 0.5f);
                int taper = 0;
                for (const ObstacleData& c : obstacles) {
                    if (c.kind != ObstacleKind::Cone) continue;
                    const Vec2 d = xz(c.box.position) - works.centre;
                    const float across = glm::dot(d, works.axis_x);
                    const float before = -glm::dot(d, works.axis_z) - works.half.y;
                    if (std::abs(across) <= works.half.x && before > 0 && before < 8) ++taper;
                }
                EXPECT_GE(taper, 3) << "road works on level " << n << " at " << o.box.position.x
                                    << ", " << o.box.position.z;
            }
        }
        for (const auto& [kind, k] : count)
            EXPECT_LE(k, all * 42 / 100) << "obstacle kind " << static_cast<int>(kind);
        for (ObstacleKind kind : {ObstacleKind::RoadWorks, ObstacleKind::ParkedCar,
                                  ObstacleKind::BrokenCar, ObstacleKind::Barrier})
            EXPECT_GE(count[kind], 5) << "obstacle kind " << static_cast<int>(kind);
    }
}

// Kiosks stand on the wide pavements of several levels (not the first two),
// each clear of every plot of buildings, parks and squares.
TEST(LevelLayoutTest, KiosksStandClearOfEveryPlot) {
    constexpr Vec2 kKiosk{2.4f, 2.0f};  // its footprint: across its front, deep
    int kiosks = 0, levels_with = 0;
    for (const LevelData& l : LevelTable::shipped().levels) {
        int here = 0;
        for (const PropData& p : l.props) {
            if (p.kind != PropKind::Kiosk) continue;
            ++here;
            const Rect kiosk = Rect::make(xz(p.pose.position), p.pose.yaw, kKiosk * 0.5f);
            for (const BlockData& b : l.blocks) {
                const Rect plot =
                    Rect::make(xz(b.position), b.yaw, Vec2{b.size.x, b.size.z} * 0.5f);
                EXPECT_GT(separation(kiosk, plot), 0.0f)
                    << "a kiosk of level " << l.number << " at " << p.pose.position.x << ", "
                    << p.pose.position.z << " stands in a plot";
            }
        }
        if (l.number <= 2) {
            EXPECT_EQ(here, 0) << "level " << l.number;
        }
        kiosks += here;
        levels_with += here > 0;
    }
    EXPECT_GE(kiosks, 30);
    EXPECT_GE(levels_with, 5);
}

}  // namespace
}  // namespace vm::content
