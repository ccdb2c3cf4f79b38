/*
 * Checks which event names the analytics component sends to the SDK and which lines it writes to
 * the log. Level events take their number from the preference store and are logged before they are
 * sent; the fixed names are sent without a log line. A recording SDK stands in for the service and
 * can be made to fail, to show that errors stay inside the component.
 */
#include "services/analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "progress/pref_keys.h"
#include "sdk/analytics/recording_analytics.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"

namespace vm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct AnalyticsTest : test::SceneTest {
    test::MemoryPrefStore store;
    RecordingAnalytics sdk;
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
    ScopedLogSink scope{log};
    ANALYTICS* sender = nullptr;

    void SetUp() override {
        world.set_services({&store, nullptr});
        world.services().provide<AnalyticsSdk>(&sdk);
        load([&](Scene& s) { sender = &s.create("Analytics").add<ANALYTICS>(); });
    }
    // Flattens each record to one string, such as "info ANALYTICS: LevelStart4", so a single
    // comparison covers level, tag, text and order.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const LogRecord& r : log->records())
            out.push_back(std::string(to_string(r.level)) + " " + r.tag + ": " + r.text);
        return out;
    }
};

TEST_F(AnalyticsTest, TheSenderRegisteredLastIsTheInstance) {
    EXPECT_EQ(ANALYTICS::instance.get(), sender);
    ANALYTICS* first = sender;
    // Loading a scene again wakes a second sender, and this one takes over the instance, whereas
    // the ads manager keeps the first.
    load([&](Scene& s) { sender = &s.create("Analytics").add<ANALYTICS>(); });
    EXPECT_NE(sender, first);
    EXPECT_EQ(ANALYTICS::instance.get(), sender);
}

TEST_F(AnalyticsTest, LevelEventsCarryTheStoredLevelAndWriteTheirNameToTheLog) {
    store.set_int(pref_key::kLevelNumber, 12);
    sender->levelCompleteAnalytics();
    sender->levelStartAnalytics();
    sender->levelFailAnalytics();
    EXPECT_THAT(sdk.events(), ElementsAre("LevelComplete12", "LevelStart12", "LevelFail12"));
    EXPECT_THAT(lines(),
                ElementsAre("info ANALYTICS: LevelComplete12", "info ANALYTICS: LevelStart12",
                            "info ANALYTICS: LevelFail12"));
}

TEST_F(AnalyticsTest, WithNoLevelStoredTheLevelIsZero) {
    sender->levelStartAnalytics();
    EXPECT_THAT(sdk.events(), ElementsAre("LevelStart0"));
}

TEST_F(AnalyticsTest, LevelNumbersAreWrittenInPlainDecimal) {
    // Covers one and two digits, a negative number, which is neither clamped nor rejected, and the
    // largest 32-bit value.
    for (std::int32_t level : {7, 50, -3, 2147483647}) {
        sdk.clear();
        store.set_int(pref_key::kLevelNumber, level);
        sender->levelFailAnalytics();
        EXPECT_THAT(sdk.events(), ElementsAre("LevelFail" + std::to_string(level)));
    }
}

TEST_F(AnalyticsTest, FixedNamesAreSentWithoutALogLine) {
    sender->PlayBtn_Analytics();
    sender->SelectCarbtn_Analytics();
    sender->MainMenu_Analytics();
    sender->Mode_Analytics("Career Mode");
    sender->Mode_Analytics("");
    EXPECT_THAT(sdk.events(),
                ElementsAre("PlayBtn", "selectCarBtn", "MainMenuOpened", "Career Mode", ""));
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(AnalyticsTest, AFailingServiceNeverInterruptsTheCallerAndIsNotReported) {
    sdk.set_failing(true);
    store.set_int(pref_key::kLevelNumber, 4);
    bool went_on = false;
    // went_on is set after the last call, so it stays false if any of the five lets an exception
    // out.
    world.dispatch(*sender, "test", [&] {
        sender->levelStartAnalytics();
        sender->levelCompleteAnalytics();
        sender->levelFailAnalytics();
        sender->PlayBtn_Analytics();
        sender->Mode_Analytics("Free");
        went_on = true;
    });
    EXPECT_TRUE(went_on);
    // One failed call for each of the five senders: a failure neither stops the later events nor
    // causes a retry.
    EXPECT_EQ(sdk.failed_calls(), 5);
    EXPECT_THAT(sdk.events(), IsEmpty());
    // Only the debug lines, which come before the service is called.
    EXPECT_THAT(lines(),
                ElementsAre("info ANALYTICS: LevelStart4", "info ANALYTICS: LevelComplete4",
                            "info ANALYTICS: LevelFail4"));
}

TEST_F(AnalyticsTest, WithoutAServiceOrAStoreNothingEscapes) {
    // This world has no services set at all, while the fixture's log sink is still capturing.
    World bare;
    bare.scenes().register_scene("Bare",
                                 [&](Scene& s) { sender = &s.create("A").add<ANALYTICS>(); });
    ASSERT_TRUE(bare.load_immediately("Bare"));
    sender->levelStartAnalytics();
    sender->PlayBtn_Analytics();
    // Even the level event leaves no line here, so without a store it ends before its log line is
    // written.
    EXPECT_THAT(lines(), IsEmpty());
}

}  // namespace
}  // namespace vm
