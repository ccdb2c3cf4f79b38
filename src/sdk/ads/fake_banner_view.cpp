/*
 * Turns each banner call into one line of the shared log. No call changes the banner's state or
 * raises an event.
 */
#include "sdk/ads/fake_banner_view.h"

namespace vm {

FakeBannerView::FakeBannerView(std::shared_ptr<std::vector<std::string>> calls, std::string name,
                               std::string unit_id, AdSize size, AdPosition position)
    : calls_(std::move(calls)),
      name_(std::move(name)),
      unit_id_(std::move(unit_id)),
      size_(size),
      position_(position) {}

void FakeBannerView::load(const AdRequest& request) {
    record("load " + to_string(request));
}
void FakeBannerView::show() {
    record("show");
}
void FakeBannerView::hide() {
    record("hide");
}
void FakeBannerView::destroy() {
    record("destroy");
}

// With name_ "banner#0" and operation "hide" this appends "banner#0 hide".
void FakeBannerView::record(std::string_view operation) {
    calls_->push_back(name_ + " " + std::string(operation));
}

}  // namespace vm
