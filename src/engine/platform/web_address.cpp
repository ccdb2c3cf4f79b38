/*
 * Decides by its text alone whether an address may be opened. accept_web_address relies on
 * is_web_address for the verdict and passes a refused address through printable before logging it.
 */
#include "engine/platform/web_address.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/log.h"

namespace vm {

namespace {

// Only the character from text is lowered, so prefix must be given in lower case. The size test
// comes first because std::equal would otherwise read past a shorter text.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

bool printable_ascii(char c) {
    return c > 0x20 && c < 0x7f;
}

}  // namespace

bool is_web_address(std::string_view address) {
    std::string_view rest;
    if (starts_with_nocase(address, "https://")) {
        rest = address.substr(8);
    } else if (starts_with_nocase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && std::all_of(address.begin(), address.end(), printable_ascii);
}

bool accept_web_address(std::string_view address) {
    if (is_web_address(address)) return true;
    Log::error("Platform", "refused to open " + printable(address) +
                               ": only http:// and https:// addresses are opened");
    return false;
}

std::string printable(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += c;
        } else {
            char escaped[8];
            // The cast prevents sign extension: byte 0xE9 becomes \xE9, not \xFFFFFFE9.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace vm
