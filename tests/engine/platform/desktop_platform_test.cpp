/*
 * Checks the desktop platform through its outward effects: the command line it launches, the
 * errors it logs and the values it passes to hooks. RecordingDesktop replaces the launcher, so no
 * browser starts and a test picks the result. The last test reads the machine's network interfaces
 * itself and compares its verdict with the platform's.
 */
#include "engine/platform/desktop_platform.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace vm {
namespace {

using Argv = std::vector<std::string>;

// A desktop platform whose launcher records instead of starting a browser.
struct RecordingDesktop {
    // Declared before the platform, as is the answer, because the launcher writes to one and reads
    // the other through this object. The answer is read at each launch, so a test can change it
    // after construction.
    std::vector<Argv> launched;
    LaunchResult answer{true, {}};
    DesktopPlatform platform{[this](const Argv& argv) {
        launched.push_back(argv);
        return answer;
    }};
};

TEST(DesktopPlatform, OpensWebAddressesWithXdgOpenAsOneArgument) {
    RecordingDesktop d;
    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    // Full of characters a shell would act on. As one element of an argument list the address must
    // arrive unchanged.
    const std::string address = "https://example.com/a?b=c&d=$(e)`f`;g";
    d.platform.open_url(address);
    ASSERT_EQ(d.launched.size(), 1u);
    EXPECT_EQ(d.launched[0], (Argv{"xdg-open", address}));
    EXPECT_FALSE(log->contains(LogLevel::Error, ""));
}

TEST(DesktopPlatform, RefusesOtherAddressesWithoutLaunching) {
    // A scheme other than http or https, no scheme at all, and a script.
    for (const std::string address : {"file:///etc/passwd", "; rm -rf", "javascript:alert(1)"}) {
        RecordingDesktop d;
        auto log = std::make_shared<MemorySink>();
        ScopedLogSink capture(log);
        d.platform.open_url(address);
        EXPECT_TRUE(d.launched.empty()) << address;
        EXPECT_TRUE(log->contains(LogLevel::Error, "refused to open \"" + address +
                                                       "\": only http:// and https:// addresses "
                                                       "are opened"))
            << address;
    }
}

TEST(DesktopPlatform, LauncherFailureIsAnErrorNotSilence) {
    RecordingDesktop d;
    // Set before opening; the launcher's reason has to reappear at the end of the logged error.
    d.answer = {false, "cannot run xdg-open: No such file or directory"};
    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    d.platform.open_url("https://example.com");
    EXPECT_TRUE(log->contains(LogLevel::Error,
                              "cannot open \"https://example.com\": cannot run "
                              "xdg-open: No such file or directory"));
}

TEST(DesktopPlatform, SleepTimeoutReachesTheHookWhicheverIsSetFirst) {
    RecordingDesktop d;
    EXPECT_EQ(d.platform.sleep_timeout(), Platform::kSleepSystemSetting);
    d.platform.set_sleep_timeout(Platform::kSleepNever);
    std::vector<int> applied;
    // Installing the hook hands it the value already set, which is why the list starts with
    // kSleepNever although that was set earlier.
    d.platform.set_sleep_hook([&](int timeout) { applied.push_back(timeout); });
    d.platform.set_sleep_timeout(30);
    EXPECT_EQ(applied, (std::vector<int>{Platform::kSleepNever, 30}));
    EXPECT_EQ(d.platform.sleep_timeout(), 30);
}

TEST(DesktopPlatform, ClipboardIsKeptAndHandedToTheHook) {
    RecordingDesktop d;
    d.platform.set_clipboard("first");
    std::vector<std::string> handed;
    // As with the sleep hook, text kept before the hook existed is delivered on installation.
    d.platform.set_clipboard_hook([&](const std::string& text) { handed.push_back(text); });
    d.platform.set_clipboard("https://example.com/store");
    EXPECT_EQ(d.platform.clipboard(), "https://example.com/store");
    EXPECT_EQ(handed, (std::vector<std::string>{"first", "https://example.com/store"}));
}

TEST(DesktopPlatform, QuitIsRemembered) {
    RecordingDesktop d;
    EXPECT_FALSE(d.platform.quit_requested());
    d.platform.quit();
    EXPECT_TRUE(d.platform.quit_requested());
}

// An independent reading of the machine's interfaces: any non-loopback
// interface that is up and running with a routable IPv4 or IPv6 address.
TEST(DesktopPlatform, ReachabilityAgreesWithTheMachinesInterfaces) {
    ifaddrs* list = nullptr;
    // Stops here on failure, when there is no list to walk or to free.
    ASSERT_EQ(getifaddrs(&list), 0);
    bool live = false;
    std::string seen;
    for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        // An interface can be listed without an address.
        if (i->ifa_addr == nullptr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        seen += std::string(i->ifa_name) + (family == AF_INET ? "/v4 " : "/v6 ");
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        bool link_local = false;
        if (family == AF_INET) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            link_local = (ntohl(a->sin_addr.s_addr) >> 16) == 0xa9fe;
        } else {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            // fe80::/10 fixes ten bits: the whole first byte and the top two of the second. So
            // fe80 and febf match, while fec0 does not.
            link_local =
                a->sin6_addr.s6_addr[0] == 0xfe && (a->sin6_addr.s6_addr[1] & 0xc0) == 0x80;
        }
        // One suitable address is enough, and later entries cannot undo it.
        if (up && !(i->ifa_flags & IFF_LOOPBACK) && !link_local) live = true;
    }
    // The names were copied into the text, so the list can go before the message is printed.
    freeifaddrs(list);
    RecordingDesktop d;
    EXPECT_EQ(d.platform.reachability(),
              live ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable)
        << "interfaces: " << seen;
}

}  // namespace
}  // namespace vm
