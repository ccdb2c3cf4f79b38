#pragma once
// The forms of the ad network's identifiers, and its published test units,
// which always serve test ads and are safe to request from any build.

#include <string_view>

namespace vm {

inline constexpr std::string_view kTestBannerUnitId = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view kTestInterstitialUnitId =
    "ca-app-pub-3940256099942544/1033173712";

// "ca-app-pub-", a 16-digit publisher number, "~", a 10-digit application number.
bool is_ad_app_id(std::string_view id);
// "ca-app-pub-", a 16-digit publisher number, "/", a 10-digit unit number.
bool is_ad_unit_id(std::string_view id);

}  // namespace vm
