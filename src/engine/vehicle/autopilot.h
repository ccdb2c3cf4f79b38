#pragma once
// Drives a vehicle along a route through its ordinary drive input, as a
// player would: pure-pursuit steering towards a point a little way ahead on
// the route, and a speed that drops in time for each bend ahead, the more
// the tighter it is. It knows nothing of
// how the vehicle is simulated; it only looks at where the vehicle is.

#include <cstddef>
#include <vector>

#include "engine/math/math.h"
#include "engine/vehicle/drive_input.h"
#include "engine/vehicle/drive_train.h"
#include "engine/vehicle/vehicle_tuning.h"

namespace vm {

class Transform;

class Autopilot {
public:
    struct Settings {
        float cruise_speed = 9;     // m/s on straight road
        float bend_speed = 4;       // m/s at the least, however tight the bend
        float corner_accel = 2.2f;  // m/s^2 sideways that a bend may ask for
        float brake_decel = 2.0f;   // m/s^2 the pace drops by before a bend
        float preview = 45;         // metres ahead that bends are looked for
        float lookahead = 9;        // metres ahead on the route that the steering aims at
        float arrive_radius = 4;    // metres: a way point this near counts as passed
        // The vehicle driven: its wheelbase for the steering geometry, and
        // the front-wheel angle that a steer of 1 gives at each speed.
        VehicleTuning vehicle;
    };

    explicit Autopilot(std::vector<Vec3> route);
    Autopilot(std::vector<Vec3> route, Settings settings);
    // The default pace, for a vehicle of `tuning`.
    static Settings settings_for(const VehicleTuning& tuning);

    // The input for the vehicle at `vehicle` moving at `speed` m/s (negative
    // when reversing). Past the last way point it brakes to a stop.
    DriveInput steer(const Transform& vehicle, float speed);

    // The way point being driven to; points().size() once past the last.
    std::size_t next_point() const { return next_; }
    bool finished() const { return next_ >= route_.size(); }
    const std::vector<Vec3>& points() const { return route_; }

private:
    Vec3 aim_point(const Vec3& from) const;
    float target_speed(const Vec3& from) const;

    std::vector<Vec3> route_;
    Settings settings_;
    DriveTrain steering_;  // the vehicle's steer limits
    std::size_t next_ = 0;
};

}  // namespace vm
