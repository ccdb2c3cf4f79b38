/*
 * Logs each interstitial call and keeps a single loaded flag for is_loaded() to answer from.
 * load() leaves the flag alone, so it is the test that decides when the ad counts as loaded.
 */
#include "sdk/ads/fake_interstitial_ad.h"

namespace vm {

FakeInterstitialAd::FakeInterstitialAd(std::shared_ptr<std::vector<std::string>> calls,
                                       std::string name, std::string unit_id)
    : calls_(std::move(calls)), name_(std::move(name)), unit_id_(std::move(unit_id)) {}

void FakeInterstitialAd::load(const AdRequest& request) {
    record("load " + to_string(request));
}

bool FakeInterstitialAd::is_loaded() const {
    record("is_loaded");
    return loaded_;
}

void FakeInterstitialAd::show() {
    record("show");
    loaded_ = false;
}

void FakeInterstitialAd::destroy() {
    record("destroy");
}

// The flag is set before the event, so a handler that asks is_loaded() gets true.
void FakeInterstitialAd::fire_loaded() {
    loaded_ = true;
    on_loaded.raise();
}

void FakeInterstitialAd::record(std::string_view operation) const {
    calls_->push_back(name_ + " " + std::string(operation));
}

}  // namespace vm
