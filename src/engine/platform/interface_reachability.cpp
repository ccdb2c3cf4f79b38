/*
 * Walks the getifaddrs() list and stops at the first live interface with a routable address.
 * current_reachability() fetches and frees the list around reachability_of(), which reads only
 * what it is given and so also works on a hand-built list.
 */
#include "engine/platform/interface_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace vm {

namespace {

bool routable(const sockaddr* address) {
    // getifaddrs() leaves ifa_addr null for an interface without an address.
    if (address == nullptr) return false;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const std::uint32_t host = ntohl(v4->sin_addr.s_addr);
        // 169.254.0.0/16
        return (host & 0xffff0000u) != 0xa9fe0000u;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return false;
}

}  // namespace

NetworkReachability reachability_of(const ifaddrs* interfaces) {
    constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        // Both flags must be set, so comparing with kLive matters: testing for non-zero would
        // accept either one alone.
        if ((i->ifa_flags & IFF_LOOPBACK) != 0 || (i->ifa_flags & kLive) != kLive) continue;
        if (routable(i->ifa_addr)) return NetworkReachability::ViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

NetworkReachability current_reachability() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        Log::warning("Platform", std::string("cannot list the network interfaces: ") +
                                     std::strerror(errno) + "; taking the network as unreachable");
        return NetworkReachability::NotReachable;
    }
    const NetworkReachability result = reachability_of(list);
    ::freeifaddrs(list);
    return result;
}

}  // namespace vm
