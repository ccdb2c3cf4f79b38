#include "engine/vehicle/drive_figures.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "engine/vehicle/drive_train.h"

namespace vm {

namespace {

constexpr float kStep = 1.0f / 60;   // seconds, the physics' fixed step
constexpr float kFifty = 50 / 3.6f;  // m/s
constexpr int kLongRun = 120 * 60;   // steps: two minutes, past any bus's top speed

// A point mass driven by the drive train: forces along the heading only.
class PointMass {
public:
    PointMass(const VehicleTuning& tuning, float mass) : train_(tuning), mass_(mass) {}

    float speed() const { return speed_; }
    float distance() const { return distance_; }
    void step(const DriveInput& in) {
        const DriveCommand c = train_.step(in, speed_, mass_, kStep);
        const float before = speed_;
        speed_ += c.drive_force / mass_ * kStep;
        // Brakes and losses stop the vehicle; they never push it backwards.
        const float slowing = c.brake_force / mass_ * kStep;
        speed_ = speed_ > 0 ? std::max(0.0f, speed_ - slowing) : std::min(0.0f, speed_ + slowing);
        distance_ += (before + speed_) / 2 * kStep;
    }

private:
    DriveTrain train_;
    float mass_;
    float speed_ = 0;
    float distance_ = 0;
};

}  // namespace

DriveFigures drive_figures(const VehicleTuning& tuning, float mass) {
    DriveFigures f;
    if (!(mass > 0)) return f;
    const DriveInput gas{1, 0, 0};
    const DriveInput brake{0, 1, 0};

    PointMass run(tuning, mass);
    int steps = 0;
    for (; run.speed() < kFifty && steps < kLongRun; ++steps)
        run.step(gas);
    f.seconds_to_50 = static_cast<float>(steps) * kStep;
    for (int i = 0; i < kLongRun; ++i)
        run.step(gas);
    f.top_speed = run.speed();

    PointMass stop(tuning, mass);
    for (int i = 0; i < kLongRun && stop.speed() < kFifty; ++i)
        stop.step(gas);
    const float from = stop.distance();
    for (int i = 0; i < kLongRun && stop.speed() > 0; ++i)
        stop.step(brake);
    f.stop_from_50 = stop.distance() - from;

    // The rear axle turns about a point level with it, wheelbase / tan(lock)
    // to the side; the outer front wheel is the farthest from that point.
    const float lock = glm::radians(tuning.max_steer_degrees);
    if (lock > 0) {
        const float rear = tuning.wheelbase / std::tan(lock) + tuning.track / 2;
        f.turning_circle = 2 * std::hypot(rear, tuning.wheelbase);
    }
    return f;
}

}  // namespace vm
