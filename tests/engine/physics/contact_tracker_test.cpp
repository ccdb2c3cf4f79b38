/*
 * Feeds pairs of volumes straight to a ContactTracker, without a physics step, and reads from a
 * shared journal which objects hear of a new contact. A report holds the pairs that touch now: a
 * pair absent from the previous report begins, and one that is missing ends without an entry. The
 * volume sits on a child of the rigid body's object, so its contacts have to climb to the body
 * too.
 */
#include "engine/physics/contact_tracker.h"

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "support/recorder.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct ContactTrackerTest : test::SceneTest {
    ContactTracker tracker;
    std::shared_ptr<test::Journal> journal = std::make_shared<test::Journal>();
    BoxVolume *body_part = nullptr, *pad = nullptr, *other = nullptr;
    SceneObject* body = nullptr;

    void listen(SceneObject& o, const char* label) {
        auto& r = o.add<test::Recorder>();
        r.label = label;
        r.journal = journal;
    }
    void SetUp() override {
        load([&](Scene& s) {
            body = &s.create("Body");
            body->set_tag("Bus");
            body->add<RigidBody>();
            listen(*body, "body");
            auto& part = body->create_child("Part");
            part.set_tag("BusPart");
            listen(part, "part");
            body_part = &part.add<BoxVolume>();
            auto& p = s.create("Pad");
            p.set_tag("Pad");
            listen(p, "pad");
            pad = &p.add<BoxVolume>();
            auto& q = s.create("Other");
            q.set_tag("Other");
            // Other has no recorder, so it writes nothing itself, though the part and the body can
            // still hear of it.
            other = &q.add<BoxVolume>();
        });
        // Removes what the recorders noted while the scene loaded.
        journal->clear();
    }
};

TEST_F(ContactTrackerTest, ABeginReachesTheVolumesObjectAndItsRigidBodysObject) {
    tracker.report_overlaps(world, {{body_part, pad}});
    // The volume's own object hears first, then its rigid body's object, then the other side. The
    // pad is told the tag of the volume's object, not that of the body.
    EXPECT_EQ(*journal,
              (test::Journal{"part:contact Pad", "body:contact Pad", "pad:contact BusPart"}));
    EXPECT_EQ(&ContactTracker::body_object(*body_part), body);
    // With no rigid body above it, a volume answers for its own object.
    EXPECT_EQ(&ContactTracker::body_object(*pad), &pad->object());
}

TEST_F(ContactTrackerTest, AReportedPairBeginsOnceUntilItIsMissingFromAReport) {
    tracker.report_overlaps(world, {{body_part, pad}});
    tracker.report_overlaps(world, {{pad, body_part}});
    EXPECT_EQ(journal->size(), 3u) << "the same pair either way round";
    EXPECT_EQ(tracker.contact_count(), 1u);
    tracker.report_overlaps(world, {{body_part, other}});
    // Still one, but a different pair: other has taken the place of the pad.
    EXPECT_EQ(tracker.contact_count(), 1u);
    EXPECT_FALSE(tracker.touching(*body_part, *pad));
    journal->clear();
    // The pair with other carries on from the last report and stays silent; only the pad's begins
    // again.
    tracker.report_overlaps(world, {{body_part, pad}, {body_part, other}});
    EXPECT_EQ(*journal,
              (test::Journal{"part:contact Pad", "body:contact Pad", "pad:contact BusPart"}));
}

TEST_F(ContactTrackerTest, AnObjectHearsOfAVolumeOnceWhileAnyOfItsVolumesTouchIt) {
    BoxVolume& hull = body->add<BoxVolume>();
    tracker.report_overlaps(world, {{body_part, pad}, {&hull, pad}});
    EXPECT_EQ(*journal, (test::Journal{"part:contact Pad", "body:contact Pad",
                                       "pad:contact BusPart", "pad:contact Bus"}))
        << "the body hears of the pad once; the pad hears of each volume";
    journal->clear();
    tracker.report_overlaps(world, {{&hull, pad}});
    // The part returns in the very report that drops the hull. The body touched the pad in both
    // reports, through one volume or the other, so it hears nothing new.
    tracker.report_overlaps(world, {{body_part, pad}});
    EXPECT_EQ(*journal, (test::Journal{"part:contact Pad", "pad:contact BusPart"}))
        << "one of the two stayed in the pad all along; the part came back";
    journal->clear();
    // An empty report ends every pair, so the hull's return counts as new for the body. The part
    // stays out of it, since its volume is not involved.
    tracker.report_overlaps(world, {});
    tracker.report_overlaps(world, {{&hull, pad}});
    EXPECT_EQ(*journal, (test::Journal{"body:contact Pad", "pad:contact Bus"}));
}

TEST_F(ContactTrackerTest, LeavingTheSceneForgetsEveryPair) {
    tracker.begin(world, *body_part, *pad);
    ASSERT_TRUE(tracker.touching(*body_part, *pad));
    // This tracker is not one of the world's systems, so the test tells it by hand that the scene
    // is leaving.
    tracker.scene_leaving(world, world.scene());
    EXPECT_EQ(tracker.contact_count(), 0u);
}

}  // namespace
}  // namespace vm
