/*
 * Checks how reachability_of() judges a list of network interfaces without depending on the
 * machine the test runs on. Rows of made-up entries become a linked list of the kind getifaddrs()
 * returns, and one parameterised test compares the verdict on it with the row's expectation. The
 * list owns its nodes and addresses, so it stays in scope while its head pointer is being read.
 */
#include "engine/platform/interface_reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <deque>
#include <string>
#include <vector>

namespace vm {
namespace {

// Both flags are needed for a live interface: the rows that set just one of them expect
// NotReachable.
constexpr unsigned kLive = IFF_UP | IFF_RUNNING;

// One entry of a made-up getifaddrs() list; address "" means none.
struct Entry {
    const char* name;
    unsigned flags;
    std::string address;  // dotted IPv4, IPv6 text, or "packet" for a link-layer entry
};

// Owns a linked list shaped like getifaddrs() output.
class FakeInterfaces {
public:
    explicit FakeInterfaces(const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            // The new node starts zeroed, so its ifa_next is null until the loop below sets it,
            // and the last node ends the list.
            ifaddrs& node = nodes_.emplace_back();
            node.ifa_name = const_cast<char*>(e.name);
            node.ifa_flags = e.flags;
            node.ifa_addr = make_address(e.address);
        }
        // Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from wrapping the
        // unsigned size around.
        for (std::size_t i = 0; i + 1 < nodes_.size(); ++i)
            nodes_[i].ifa_next = &nodes_[i + 1];
    }
    const ifaddrs* head() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

private:
    sockaddr* make_address(const std::string& text) {
        if (text.empty()) return nullptr;
        // sockaddr_storage is large and aligned enough for either address family, and the zeroed
        // start leaves the port and scope id at 0.
        sockaddr_storage& s = storage_.emplace_back();
        if (text == "packet") {
            s.ss_family = AF_PACKET;
        } else if (text.find(':') == std::string::npos) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&s);
            v4->sin_family = AF_INET;
            EXPECT_EQ(inet_pton(AF_INET, text.c_str(), &v4->sin_addr), 1) << text;
        } else {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&s);
            v6->sin6_family = AF_INET6;
            EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr), 1) << text;
        }
        return reinterpret_cast<sockaddr*>(&s);
    }

    // Deques, because growing one at the end leaves its elements where they are. In a vector, the
    // sockaddr pointers already stored in earlier nodes would dangle after a reallocation.
    std::deque<ifaddrs> nodes_;
    std::deque<sockaddr_storage> storage_;
};

struct ReachCase {
    const char* name;
    std::vector<Entry> entries;
    NetworkReachability expected;
};

using R = NetworkReachability;

const ReachCase kCases[] = {
    {"NoInterfaces", {}, R::NotReachable},
    {"LoopbackOnly",
     {{"lo", kLive | IFF_LOOPBACK, "127.0.0.1"}, {"lo", kLive | IFF_LOOPBACK, "::1"}},
     R::NotReachable},
    {"WiredIpv4", {{"eth0", kLive, "192.168.1.20"}}, R::ViaLocalAreaNetwork},
    {"WirelessIpv6Only", {{"wlan0", kLive, "2001:db8::5"}}, R::ViaLocalAreaNetwork},
    {"UpButNoCarrier", {{"eth0", IFF_UP, "192.168.1.20"}}, R::NotReachable},
    {"RunningButDown", {{"eth0", IFF_RUNNING, "192.168.1.20"}}, R::NotReachable},
    {"LinkLayerOnly", {{"eth0", kLive, "packet"}}, R::NotReachable},
    {"NoAddressAtAll", {{"tun0", kLive, ""}}, R::NotReachable},
    {"Ipv4LinkLocalOnly", {{"eth0", kLive, "169.254.10.3"}}, R::NotReachable},
    {"Ipv6LinkLocalOnly", {{"eth0", kLive, "fe80::1"}}, R::NotReachable},
    {"LinkLocalBesideARealAddress",
     {{"eth0", kLive, "fe80::1"}, {"eth0", kLive, "10.0.0.7"}},
     R::ViaLocalAreaNetwork},
    {"OneLiveAmongDeadOnes",
     {{"lo", kLive | IFF_LOOPBACK, "127.0.0.1"},
      {"eth0", IFF_UP, "192.168.1.20"},
      {"wlan0", kLive, "packet"},
      {"wlan0", kLive, "192.168.0.9"}},
     R::ViaLocalAreaNetwork},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of dumping
// the struct's bytes.
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class InterfaceReachability : public testing::TestWithParam<ReachCase> {};

TEST_P(InterfaceReachability, FollowsLiveInterfacesWithRoutableAddresses) {
    FakeInterfaces list(GetParam().entries);
    EXPECT_EQ(reachability_of(list.head()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, InterfaceReachability, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm
