/*
 * Showing and hiding both set one hidden setting through the simulation, with opposite values.
 */
#include "sdk/ads/simulated_banner_view.h"

namespace vm {

void SimulatedBannerView::show() {
    simulation_->set_hidden(*record_, false);
}
void SimulatedBannerView::hide() {
    simulation_->set_hidden(*record_, true);
}

}  // namespace vm
