// What hides the bus from the cameras in a level, worked out from what the
// level holds: a tree's crown, the lower half of a gable roof, a bridge's
// deck, and the trams and trains that carry their own. Lines of sight
// through them are blocked; lines beside or under them are not.
#include <gtest/gtest.h>

#include <memory>

#include "content/city/level_builder.h"
#include "engine/core/scene.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/sight_blockers.h"

namespace vm::content {
namespace {

struct LevelSightTest : ::testing::Test {
    Scene scene{"Test", nullptr};
    SceneObject* root = nullptr;

    void SetUp() override {
        LevelData level;
        level.number = 1;
        level.props.push_back({PropKind::Tree, {{0, 0, 0}, 0}});
        BridgeData foot;
        foot.kind = BridgeKind::Foot;
        foot.position = {40, 0, 0};
        foot.length = 20;
        foot.width = 3;
        foot.height = 5.4f;
        level.bridges.push_back(foot);
        BlockData houses;
        houses.style = BlockStyle::Houses;
        houses.position = {0, 0, 60};
        houses.size = {20, 1, 20};
        houses.floors_min = houses.floors_max = 2;
        houses.seed = 3;
        level.blocks.push_back(houses);
        MoverData tram;
        tram.kind = MoverKind::Tram;
        tram.points = {{-40, 0, 0}, {-40, 0, 100}};
        tram.orients = {{0, 0, 0}, {0, 0, 0}};
        level.movers.push_back(tram);
        root = &scene.create("Level");
        auto& builder = root->add<LevelBuilder>();
        builder.level = std::make_shared<LevelData>(level);
        builder.build();
    }
    const SightBlockers& town() { return root->find_child("SightBlockers")->get<SightBlockers>(); }
    bool hidden(const SightBlockers& b, const Vec3& from, const Vec3& to) {
        return b.first_along(from, to).has_value();
    }
};

TEST_F(LevelSightTest, ACrownHidesAndTheTrunkBelowItDoesNot) {
    EXPECT_TRUE(hidden(town(), {-6, 4, 0}, {6, 4, 0}));
    EXPECT_FALSE(hidden(town(), {-6, 1, 0}, {6, 1, 0})) << "the trunk is a solid, not a crown";
    EXPECT_FALSE(hidden(town(), {-6, 4, 4}, {6, 4, 4})) << "beside the crown";
}

TEST_F(LevelSightTest, ABridgesDeckHidesAndTheRoadUnderItDoesNot) {
    // The deck runs along z, 4.9 to 5.4 m up.
    EXPECT_TRUE(hidden(town(), {30, 5.15f, 0}, {50, 5.15f, 0}));
    EXPECT_FALSE(hidden(town(), {30, 3, 0}, {50, 3, 0})) << "where the bus drives under it";
}

TEST_F(LevelSightTest, AGableRoofsLowerHalfHidesAndItsWallsAreSolids) {
    // The house is the block's one solid.
    SceneObject& solids = *root->find_child("Solids");
    const SceneObject* house = nullptr;
    for (const auto& s : solids.children())
        if (glm::length(s->transform().position() - Vec3{0, 0, 60}) < 10 - 1e-3f) house = s.get();
    ASSERT_NE(house, nullptr);
    const Vec3 middle = house->transform().position();
    const float top = middle.y + house->get<BoxVolume>().size.y / 2;
    // Down through the roof onto the walls' top: the roof's inside is there.
    EXPECT_TRUE(hidden(town(), middle + Vec3{0, 40, 0}, {middle.x, top + 0.3f, middle.z}));
    EXPECT_FALSE(hidden(town(), {-20, top - 0.5f, middle.z}, {20, top - 0.5f, middle.z}))
        << "below the eaves the walls stand";
}

TEST_F(LevelSightTest, ATramCarriesItsOwn) {
    SceneObject& tram = root->find_child("Movers")->child(0);
    const auto* own = tram.try_get<SightBlockers>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(hidden(*own, {-46, 1.8f, 0}, {-34, 1.8f, 0}));
    EXPECT_FALSE(hidden(*own, {-46, 1.8f, 10}, {-34, 1.8f, 10})) << "beyond its end";
    EXPECT_FALSE(hidden(town(), {-46, 1.8f, 0}, {-34, 1.8f, 0})) << "not in the town's";
}

}  // namespace
}  // namespace vm::content
