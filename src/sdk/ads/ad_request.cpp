/*
 * Writes a request as one line of text, leaving out empty lists; extras come out in key order
 * because they are kept in a map.
 */
#include "sdk/ads/ad_request.h"

namespace vm {

namespace {

void append_list(std::string& out, const char* label, const std::vector<std::string>& items) {
    if (items.empty()) return;
    // The opening brace is already in out, so a size above 1 means an earlier list was written and
    // needs a space after it.
    if (out.size() > 1) out += ' ';
    out += label;
    out += '=';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += items[i];
    }
}

}  // namespace

std::string to_string(const AdRequest& request) {
    std::string out = "{";
    append_list(out, "keywords", request.keywords);
    append_list(out, "test_devices", request.test_devices);
    std::vector<std::string> extras;
    for (const auto& [key, value] : request.extras)
        extras.push_back(key + "=" + value);
    append_list(out, "extras", extras);
    out += '}';
    return out;
}

}  // namespace vm
