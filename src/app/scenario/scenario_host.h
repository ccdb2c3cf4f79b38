#pragma once
// What the scenario runner needs of the game around the engine. The engine
// part (objects, fields, buttons, the store, the clock) the runner reaches
// through the world; the rest comes through this host. A capability the game
// does not have yet throws NotAvailable, which the runner reports as a failed
// check ("not available").

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vm {
class PrefStore;
class Volume;
class SceneObject;
class World;
}  // namespace vm

namespace vm::app {

class NotAvailable : public std::runtime_error {
public:
    explicit NotAvailable(const std::string& what) : std::runtime_error(what + ": not available") {}
};

// How a `drive` ended.
enum class DriveOutcome { Completed, Failed, TimedOut };

class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;

    virtual World& world() = 0;
    virtual PrefStore& prefs() = 0;
    // One frame of 1/60 s of the whole game (SDK events, physics, behaviours).
    virtual void frame() = 0;
    // Starts the game at the splash scene, as a player would.
    virtual void boot() { throw NotAvailable("boot"); }

    // The bus in play, or nullptr when there is none.
    virtual SceneObject* bus() { throw NotAvailable("the bus in play"); }
    // Begins a trigger contact between the bus and `other`, as the physics
    // layer would; by default the bus object's behaviours get it.
    virtual void begin_contact(SceneObject& bus, Volume& other);
    // Analytics events recorded since the script began, oldest first.
    virtual std::vector<std::string> analytics_events() { throw NotAvailable("analytics"); }

    virtual void set_network(bool /*reachable*/) { throw NotAvailable("network"); }
    // The last outside page opened since the script began.
    virtual std::optional<std::string> last_opened_page() { throw NotAvailable("outside pages"); }

    virtual void set_ads_fill(bool) { throw NotAvailable("ads"); }
    virtual void set_ads_latency(double) { throw NotAvailable("ads"); }
    // The player closes / leaves through the interstitial on show; false when none shows.
    virtual bool close_interstitial() { throw NotAvailable("ads"); }
    virtual bool leave_through_ad() { throw NotAvailable("ads"); }
    // nullopt for an unknown slot name.
    virtual std::optional<bool> banner_shown(const std::string& /*slot*/) {
        throw NotAvailable("ads");
    }
    virtual bool interstitial_shown() { throw NotAvailable("ads"); }

    // The vehicle package of the bus in play.
    virtual std::pair<float, float> engine_volumes() { throw NotAvailable("engine sound"); }
    virtual int input_scheme() { throw NotAvailable("input scheme"); }
    virtual bool chase_camera_orbit() { throw NotAvailable("chase camera"); }
    // m/s
    virtual float bus_speed() { throw NotAvailable("speed"); }
    // Drives the bus in play along its level's route for at most `seconds`.
    virtual DriveOutcome drive(double /*seconds*/) { throw NotAvailable("drive"); }

    // Saves the current frame; throws with the reason when it cannot.
    virtual void screenshot(const std::string& /*path*/) {
        throw NotAvailable("screenshot (needs the window)");
    }
};

}  // namespace vm::app
