/*
 * Accepts the first well-formed initialisation on a supported platform and remembers its
 * arguments. Rejected calls change nothing, so a later valid call can still succeed.
 */
#include "sdk/ads/simulated_video_ads.h"

#include <algorithm>

#include "engine/core/log.h"

namespace vm {

namespace {

constexpr std::string_view kTag = "VideoAds";
constexpr std::size_t kGameIdDigits = 7;

// "1234567" passes; "123456" and "12345a7" do not.
bool is_game_id(const std::string& id) {
    return id.size() == kGameIdDigits &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void SimulatedVideoAds::initialize(const std::string& game_id, bool test_mode) {
    if (!supported_) {
        Log::warning(kTag, "initialise on an unsupported platform: ignored");
        return;
    }
    // Checked before the id, so a repeated call is silent even with a malformed one.
    if (initialized_) return;
    if (!is_game_id(game_id)) {
        Log::warning(kTag, "game id \"" + game_id + "\" is not a 7-digit number: not initialised");
        return;
    }
    initialized_ = true;
    game_id_ = game_id;
    test_mode_ = test_mode;
}

}  // namespace vm
