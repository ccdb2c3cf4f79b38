/*
 * Checks the analytics double that keeps event names in the order logged until it is cleared.
 * While set to fail, it throws AnalyticsError and counts the call instead of recording the name.
 */
#include "sdk/analytics/recording_analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/analytics_error.h"

namespace vm {
namespace {

using ::testing::ElementsAre;

TEST(RecordingAnalytics, KeepsTheNamesInOrder) {
    RecordingAnalytics analytics;
    analytics.log_event("LevelStart1");
    analytics.log_event("PlayBtn");
    EXPECT_THAT(analytics.events(), ElementsAre("LevelStart1", "PlayBtn"));
    analytics.clear();
    EXPECT_TRUE(analytics.events().empty());
}

TEST(RecordingAnalytics, WhileFailingThrowsAndRecordsNothing) {
    RecordingAnalytics analytics;
    analytics.set_failing(true);
    EXPECT_THROW(analytics.log_event("LevelFail2"), AnalyticsError);
    // Failing lasts until it is switched off; it is not used up by one call.
    EXPECT_THROW(analytics.log_event("LevelFail2"), AnalyticsError);
    EXPECT_EQ(analytics.failed_calls(), 2);
    analytics.set_failing(false);
    analytics.log_event("LevelComplete2");
    EXPECT_THAT(analytics.events(), ElementsAre("LevelComplete2"));
}

}  // namespace
}  // namespace vm
