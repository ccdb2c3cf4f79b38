/*
 * Adapts a running GameApp to the interface a scenario script drives: it advances frames, changes
 * the network and the ads, and reads back events and opened pages. The constructor marks where the
 * event queue and the page list stand, and later reads count from those marks, so the host must be
 * built before the script acts. Requests that the current setup cannot serve throw NotAvailable.
 */
#include "app/game_scenario_host.h"

#include "engine/platform/headless_platform.h"
#include "sdk/ads/simulated_ad_network.h"
#include "sdk/analytics/analytics_error.h"
#include "sdk/analytics/sqlite_analytics.h"

namespace vm::app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
}

GameScenarioHost::GameScenarioHost(GameApp& app) : app_(app) {
    // The checks of a script see only what the script itself caused. A queue
    // that cannot be read does not stop the script: only the checks of
    // events fail, saying why.
    try {
        first_event_id_ = app_.analytics().last_event_id();
    } catch (const AnalyticsError& e) {
        analytics_problem_ = e.what();
    }
    // Window mode has no headless platform, so the mark stays 0 and last_opened_page throws before
    // using it.
    if (auto* p = app_.headless_platform()) first_opened_ = p->opened().size();
}

void GameScenarioHost::frame() {
    app_.frame(kFrameSeconds);
}

void GameScenarioHost::boot() {
    if (!app_.boot()) throw NotAvailable("the splash scene");
}

std::vector<std::string> GameScenarioHost::analytics_events() {
    // When the constructor could not read the queue there is no start mark, so this throws with
    // the saved reason.
    if (!analytics_problem_.empty()) throw NotAvailable("analytics (" + analytics_problem_ + ")");
    std::vector<std::string> names;
    try {
        for (auto& e : app_.analytics().events_since(first_event_id_))
            names.push_back(e.name);
    } catch (const AnalyticsError& e) {
        throw NotAvailable("analytics (" + std::string(e.what()) + ")");
    }
    return names;
}

void GameScenarioHost::set_network(bool reachable) {
    auto* p = app_.headless_platform();
    if (!p) throw NotAvailable("network (headless only)");
    p->set_reachability(reachable ? NetworkReachability::ViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable);
}

std::optional<std::string> GameScenarioHost::last_opened_page() {
    auto* p = app_.headless_platform();
    if (!p) throw NotAvailable("outside pages (headless only)");
    // With 2 pages opened before the script, a size of 2 gives nullopt; a third page is returned.
    if (p->opened().size() <= first_opened_) return std::nullopt;
    return p->opened().back();
}

void GameScenarioHost::set_ads_fill(bool fill) {
    app_.ad_network().set_fill(fill);
}
void GameScenarioHost::set_ads_latency(double seconds) {
    app_.ad_network().set_latency(seconds);
}
bool GameScenarioHost::close_interstitial() {
    return app_.ad_network().player_close_interstitial();
}
bool GameScenarioHost::leave_through_ad() {
    return app_.ad_network().player_leave_application();
}
bool GameScenarioHost::interstitial_shown() {
    return app_.ad_network().interstitial_on_show().has_value();
}

}  // namespace vm::app
