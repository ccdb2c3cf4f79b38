#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/ads/fake_video_ads.h"
#include "sdk/ads/simulated_video_ads.h"

namespace vm {
namespace {

TEST(SimulatedVideoAds, InitialisesOnceWithTheGameIdAndTestMode) {
    SimulatedVideoAds ads;
    EXPECT_TRUE(ads.is_supported());
    EXPECT_FALSE(ads.is_initialized());
    ads.initialize("1234567", true);
    EXPECT_TRUE(ads.is_initialized());
    EXPECT_EQ(ads.game_id(), "1234567");
    EXPECT_TRUE(ads.test_mode());
    // A second call changes neither the id nor the test mode.
    ads.initialize("7654321", false);
    EXPECT_EQ(ads.game_id(), "1234567");
    EXPECT_TRUE(ads.test_mode());
}

TEST(SimulatedVideoAds, MalformedGameIdWarnsAndLeavesItUninitialised) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink guard(sink);
    // Empty, one digit short, one too many, and the right length with a letter in it.
    for (const char* id : {"", "123456", "12345678", "12345a7"}) {
        SimulatedVideoAds ads;
        ads.initialize(id, false);
        EXPECT_FALSE(ads.is_initialized()) << id;
    }
    EXPECT_TRUE(sink->contains(LogLevel::Warning, "\"12345a7\" is not a 7-digit number"));
}

TEST(SimulatedVideoAds, UnsupportedPlatformNeverInitialises) {
    SimulatedVideoAds ads(false);
    EXPECT_FALSE(ads.is_supported());
    ads.initialize("1234567", false);
    EXPECT_FALSE(ads.is_initialized());
}

TEST(FakeVideoAds, ReportsWhatIsSetAndRecordsInitialiseCalls) {
    FakeVideoAds ads;
    ads.set_supported(false);
    ads.set_initialized(true);
    // The two flags are independent here: initialised but unsupported is accepted.
    EXPECT_FALSE(ads.is_supported());
    EXPECT_TRUE(ads.is_initialized());
    ads.set_initialized(false);
    ads.initialize("1234567", true);
    // The fake does not validate, so even an empty id is recorded and counts as initialised.
    ads.initialize("", false);
    EXPECT_TRUE(ads.is_initialized());
    EXPECT_THAT(ads.initialize_calls(),
                ::testing::ElementsAre(FakeVideoAds::InitializeCall{"1234567", true},
                                       FakeVideoAds::InitializeCall{"", false}));
}

}  // namespace
}  // namespace vm
