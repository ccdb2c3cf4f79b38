/*
 * Checks which strings count as application ids and which as ad unit ids. Both forms have a
 * 16-digit publisher and a 10-digit tail; a tilde between them marks an application, a slash a
 * unit. Each row goes through both functions, so an id of one kind must also be refused as the
 * other.
 */
#include "sdk/ads/ad_ids.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

struct IdCase {
    const char* id;
    bool app;
    bool unit;
};

TEST(AdIds, FormsOfApplicationAndUnitIdentifiers) {
    const IdCase cases[] = {
        {"ca-app-pub-1234567890123456~1234567890", true, false},
        {"ca-app-pub-1234567890123456/1234567890", false, true},
        {"ca-app-pub-123456789012345~1234567890", false, false},    // 15-digit publisher
        {"ca-app-pub-1234567890123456/123456789", false, false},    // 9-digit unit
        {"ca-app-pub-1234567890123456/12345678901", false, false},  // 11-digit unit
        {"ca-app-pub-12345678901234x6/1234567890", false, false},
        {"ca-app-pub-1234567890123456-1234567890", false, false},
        {"ca-app-pux-1234567890123456/1234567890", false, false},
        {"", false, false},
    };
    for (const IdCase& c : cases) {
        EXPECT_EQ(is_ad_app_id(c.id), c.app) << c.id;
        EXPECT_EQ(is_ad_unit_id(c.id), c.unit) << c.id;
    }
}

TEST(AdIds, PublishedTestUnitsAreUnitIds) {
    EXPECT_TRUE(is_ad_unit_id(kTestBannerUnitId));
    EXPECT_TRUE(is_ad_unit_id(kTestInterstitialUnitId));
    // The form checks alone would still pass if both constants held the same id.
    EXPECT_NE(kTestBannerUnitId, kTestInterstitialUnitId);
}

}  // namespace
}  // namespace vm
