/*
 * Runs the splash scene as two timed calls. start schedules loadAds and loadScene by name, and
 * those names match the ops registered in static_class_info, so renaming a method means changing
 * its string in both places.
 */
#include "menu/splash_loading.h"

#include "engine/core/catch_all.h"
#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "progress/scene_names.h"
#include "services/ads_manager.h"

namespace vm {

const ClassInfo& splashLoading::static_class_info() {
    using S = splashLoading;
    static const ClassInfo info = ClassInfo::define<S>("splashLoading")
                                      .op("loadAds", &S::loadAds)
                                      .op("loadScene", &S::loadScene)
                                      .field("ads", &S::ads)
                                      .build();
    return info;
}

void splashLoading::start() {
    catch_all([&] {
        time().set_time_scale(1);
        // Two independent calls: a failure of one leaves the other in place.
        invoke("loadAds", kAdsDelay);
        // Counted from the same moment as loadAds, not from its end: 3.5 against 0.2, so the menu
        // load is requested 3.3 seconds after the ads.
        invoke("loadScene", kMenuDelay);
    });
}

void splashLoading::loadAds() {
    catch_all([&] { ads->get<Ads_Manager>().set_enabled(true); });
}

void splashLoading::loadScene() {
    catch_all([&] { scenes().load_async(scene_name::kMainMenu); });
}

}  // namespace vm
