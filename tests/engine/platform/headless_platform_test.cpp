/*
 * Checks the platform used without a desktop: it stores what it is given, so tests can set the
 * network state and read back opened addresses, sleep timeout, quit request and clipboard. It
 * still refuses non-web addresses with a logged error.
 */
#include "engine/platform/headless_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace vm {
namespace {

TEST(HeadlessPlatform, ReachabilityIsWhatTheTestSets) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.reachability(), NetworkReachability::ViaLocalAreaNetwork);
    // The starting value comes last, so setting it is a real change from carrier data.
    for (auto r : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrierData,
                   NetworkReachability::ViaLocalAreaNetwork}) {
        platform.set_reachability(r);
        EXPECT_EQ(platform.reachability(), r);
    }
}

TEST(HeadlessPlatform, RecordsOpenedAddressesInOrder) {
    HeadlessPlatform platform;
    platform.open_url("https://example.com/privacy");
    platform.open_url("https://example.com/store");
    // A repeated address is recorded again, not merged with the first.
    platform.open_url("https://example.com/privacy");
    EXPECT_EQ(platform.opened(),
              (std::vector<std::string>{"https://example.com/privacy", "https://example.com/store",
                                        "https://example.com/privacy"}));
}

TEST(HeadlessPlatform, RefusesWhatTheDesktopWouldRefuse) {
    HeadlessPlatform platform;
    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    platform.open_url("file:///etc/passwd");
    EXPECT_TRUE(platform.opened().empty());
    // Only the start of the message is compared, which leaves the stated reason open.
    EXPECT_TRUE(log->contains(LogLevel::Error, "refused to open \"file:///etc/passwd\""));
}

TEST(HeadlessPlatform, KeepsSleepTimeoutQuitAndClipboard) {
    HeadlessPlatform platform;
    // The starting values are checked first, so the later checks prove that the calls changed
    // them.
    EXPECT_EQ(platform.sleep_timeout(), Platform::kSleepSystemSetting);
    EXPECT_FALSE(platform.quit_requested());
    EXPECT_EQ(platform.clipboard(), "");
    platform.set_sleep_timeout(Platform::kSleepNever);
    platform.quit();
    platform.set_clipboard("Bus game https://example.com/store");
    EXPECT_EQ(platform.sleep_timeout(), Platform::kSleepNever);
    EXPECT_TRUE(platform.quit_requested());
    EXPECT_EQ(platform.clipboard(), "Bus game https://example.com/store");
}

}  // namespace
}  // namespace vm
