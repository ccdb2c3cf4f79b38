/*
 * Checks identifiers by form alone: both public tests share one helper and differ only in the
 * separator they expect between the two numbers.
 */
#include "sdk/ads/ad_ids.h"

#include <algorithm>

namespace vm {

namespace {

constexpr std::string_view kPrefix = "ca-app-pub-";
constexpr std::size_t kPublisherDigits = 16;
constexpr std::size_t kNumberDigits = 10;

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool has_form(std::string_view id, char separator) {
    // The exact length, 11 + 16 + 1 + 10 = 38, is checked first so that the indexing and substr
    // calls below stay in range.
    if (id.size() != kPrefix.size() + kPublisherDigits + 1 + kNumberDigits) return false;
    if (!id.starts_with(kPrefix)) return false;
    id.remove_prefix(kPrefix.size());
    return all_digits(id.substr(0, kPublisherDigits)) && id[kPublisherDigits] == separator &&
           all_digits(id.substr(kPublisherDigits + 1));
}

}  // namespace

bool is_ad_app_id(std::string_view id) {
    return has_form(id, '~');
}
bool is_ad_unit_id(std::string_view id) {
    return has_form(id, '/');
}

}  // namespace vm
