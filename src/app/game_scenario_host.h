#pragma once
// The scenario runner's view of the real game.

#include <cstdint>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "app/scenario/scenario_host.h"
#include "engine/core/scene_object.h"
#include "engine/vehicle/autopilot.h"
#include "engine/vehicle/drive_route.h"

namespace vm::app {

class GameScenarioHost : public ScenarioHost {
public:
    explicit GameScenarioHost(GameApp& app);

    World& world() override { return app_.world(); }
    PrefStore& prefs() override { return app_.prefs(); }
    void frame() override;
    void boot() override;

    std::vector<std::string> analytics_events() override;
    void set_network(bool reachable) override;
    std::optional<std::string> last_opened_page() override;

    void set_ads_fill(bool fill) override;
    void set_ads_latency(double seconds) override;
    bool close_interstitial() override;
    bool leave_through_ad() override;
    bool interstitial_shown() override;
    // In game_scenario_host_ads.cpp.
    std::optional<bool> banner_shown(const std::string& slot) override;

    // The driving scene (game_scenario_host_driving.cpp).
    SceneObject* bus() override;
    void begin_contact(SceneObject& bus, Volume& other) override;
    std::pair<float, float> engine_volumes() override;
    int input_scheme() override;
    bool chase_camera_orbit() override;
    float bus_speed() override;
    DriveOutcome drive(double seconds) override;
    // The same, a few metres beside the route (to one side or the other by
    // the sign), as a careless driver keeps to the road. The next drive of
    // the same bus on the same route and side goes on from where this one
    // stopped: starting the route again would turn the bus round for its
    // first way point.
    DriveOutcome drive_beside(double seconds, float metres_aside);

private:
    struct Drive {
        Handle<SceneObject> bus;
        Handle<DriveRoute> route;
        float metres_aside = 0;
        Autopilot pilot;
    };
    std::optional<Drive> drive_;

    GameApp& app_;
    std::int64_t first_event_id_ = 0;
    std::string analytics_problem_;  // why the queue could not be read, if it could not
    std::size_t first_opened_ = 0;
};

}  // namespace vm::app
