// A camera riding on a bus, off its front corner over the pavement, looking
// at the bus's middle: what stands between them pulls it in, the bus's own
// body does not, and it goes back out once the way is clear.
#include "engine/vehicle/sight_keeper.h"

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/scene_test.h"

namespace vm {
namespace {

// The camera at (6, 2, 8) in the bus's space looks at (0, 2, 0): 10 m away.
const Vec3 kHome{6, 2, 8};
const Vec3 kAim{0, 2, 0};

enum class InTheWay { Nothing, Post, Crown, CrownBeside, TriggerPost };

struct KeeperCase {
    const char* what;
    InTheWay thing;
    float lo, hi;  // metres from the aim to the camera
};

void PrintTo(const KeeperCase& c, std::ostream* os) {
    *os << c.what;
}

struct SightKeeperTest : test::SceneTest, ::testing::WithParamInterface<KeeperCase> {
    SceneObject* bus = nullptr;
    SceneObject* thing = nullptr;
    SightKeeper* keeper = nullptr;

    void SetUp() override {
        add_vehicle_systems(world);
        load([&](Scene& s) {
            bus = &s.create("Bus");
            bus->transform().set_position({20, 0, 30});
            bus->transform().set_euler_angles({0, 90, 0});
            bus->add<RigidBody>().set_kinematic(true);
            bus->add<VehicleController>();
            bus->add<BoxVolume>().size = {2.5f, 3, 12};
            auto& cam = bus->create_child("CamKerb");
            cam.transform().set_local_position(kHome);
            keeper = &cam.add<SightKeeper>();
            keeper->aim = kAim;
            // Halfway along the line, in the bus's space, 5 m from either end.
            const Vec3 halfway = bus->transform().transform_point((kHome + kAim) * 0.5f);
            thing = &s.create("Thing");
            switch (GetParam().thing) {
                case InTheWay::Nothing:
                    break;
                case InTheWay::Post:
                case InTheWay::TriggerPost: {
                    thing->transform().set_position(halfway);
                    auto& post = thing->add<BoxVolume>();
                    post.size = {0.4f, 7, 0.4f};
                    post.is_trigger = GetParam().thing == InTheWay::TriggerPost;
                    break;
                }
                case InTheWay::Crown:
                case InTheWay::CrownBeside: {
                    const Vec3 aside =
                        GetParam().thing == InTheWay::Crown ? Vec3{0, 0, 0} : Vec3{0, 0, 4};
                    thing->transform().set_position(halfway + aside);
                    thing->add<SightBlockers>().boxes.push_back({{0, 0, 0}, 0, {2, 2, 2}});
                    break;
                }
            }
        });
        run(2);
    }
    float out() const {
        return glm::length(keeper->object().transform().position() -
                           bus->transform().transform_point(kAim));
    }
};

TEST_P(SightKeeperTest, ItComesInFrontOfWhatStandsBetweenItAndTheBus) {
    EXPECT_GT(out(), GetParam().lo);
    EXPECT_LT(out(), GetParam().hi);
}

INSTANTIATE_TEST_SUITE_P(Things, SightKeeperTest,
                         ::testing::Values(
                             // The bus's own body lies on the line too: no wall to it.
                             KeeperCase{"Nothing", InTheWay::Nothing, 9.99f, 10.01f},
                             KeeperCase{"LampPost", InTheWay::Post, 2, 4.8f},
                             KeeperCase{"Crown", InTheWay::Crown, 2, 4},
                             KeeperCase{"CrownBeside", InTheWay::CrownBeside, 9.99f, 10.01f},
                             KeeperCase{"TriggerPost", InTheWay::TriggerPost, 9.99f, 10.01f}),
                         [](const auto& info) { return std::string(info.param.what); });

struct SightKeeperReturnTest : SightKeeperTest {};

TEST_P(SightKeeperReturnTest, ItGoesBackOutGentlyOnceTheWayIsClear) {
    ASSERT_LT(out(), 4);
    thing->set_active(false);
    bus->transform().set_position({-40, 0, 5});
    run(1);
    EXPECT_LT(out(), 5) << "not at once";
    run(180);
    EXPECT_LT(glm::length(keeper->object().transform().position() -
                          bus->transform().transform_point(kHome)),
              0.01f)
        << "back at its place on the bus";
}

INSTANTIATE_TEST_SUITE_P(Crown, SightKeeperReturnTest,
                         ::testing::Values(KeeperCase{"Crown", InTheWay::Crown, 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vm
