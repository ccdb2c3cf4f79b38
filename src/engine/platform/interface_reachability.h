#pragma once
// Network reachability judged from the machine's network interfaces.

#include "engine/platform/platform.h"

struct ifaddrs;

namespace vm {

// ViaLocalAreaNetwork when some interface other than loopback is up and
// running and has an IPv4 or IPv6 address that is not link-local (a
// link-local address alone is what a cable to nowhere gets); else
// NotReachable. Takes a getifaddrs() list.
NetworkReachability reachability_of(const ifaddrs* interfaces);

// The same for the machine's interfaces now; NotReachable if they cannot be
// listed.
NetworkReachability current_reachability();

}  // namespace vm
