/*
 * Connects the banner interface to its record in the simulation. Calls go out to the simulation
 * with that record, and deliver() is the way back, turning an event kind into the matching event.
 * Both pointers are shared, so the simulation lives at least as long as the banner.
 */
#include "sdk/ads/simulated_banner_view.h"

namespace vm {

SimulatedBannerView::SimulatedBannerView(std::shared_ptr<AdSimulation> simulation,
                                         std::shared_ptr<AdRecord> record)
    : simulation_(std::move(simulation)), record_(std::move(record)) {}

// The simulated network serves the same ad whatever the request asks.
void SimulatedBannerView::load(const AdRequest&) {
    simulation_->load(record_);
}
void SimulatedBannerView::show() {
    simulation_->set_hidden(*record_, false);
}
void SimulatedBannerView::hide() {
    simulation_->set_hidden(*record_, true);
}
void SimulatedBannerView::destroy() {
    simulation_->destroy(*record_);
}

// Only FailedToLoad passes the message on. It is a view, so a handler that keeps the text must
// copy it.
void SimulatedBannerView::deliver(AdEventKind kind, std::string_view message) {
    switch (kind) {
        case AdEventKind::Loaded:
            on_loaded.raise();
            break;
        case AdEventKind::FailedToLoad:
            on_failed_to_load.raise(message);
            break;
        case AdEventKind::LeftApplication:
            on_left_application.raise();
            break;
        case AdEventKind::Closed:
            break;  // banners do not close
    }
}

}  // namespace vm
