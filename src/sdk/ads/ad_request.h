#pragma once
// What a load asks of the ad network beyond the unit. The game always sends
// an empty request; the fields let a call log show that nothing else was asked.

#include <map>
#include <string>
#include <vector>

namespace vm {

struct AdRequest {
    std::vector<std::string> keywords;
    // Devices that must receive test ads, by the network's device id.
    std::vector<std::string> test_devices;
    std::map<std::string, std::string> extras;

    bool empty() const { return keywords.empty() && test_devices.empty() && extras.empty(); }
};

// "{}" for an empty request, else e.g. "{keywords=a,b test_devices=d extras=k=v}".
std::string to_string(const AdRequest& request);

}  // namespace vm
