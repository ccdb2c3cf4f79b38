#pragma once
// A flat, empty road four kilometres square with one bus on it, built from
// its entry the way the driving scene builds it, in a world of its own with
// the real physics. The bench measures the buses' drive figures on it and
// the tests hold the garage's cards to what it measures.

#include <memory>

#include "content/bus_table.h"
#include "engine/math/math.h"
#include "engine/vehicle/drive_figures.h"
#include "engine/vehicle/drive_input.h"

namespace vm {
class World;
class SceneObject;
}  // namespace vm

namespace vm::app {

class ProvingGround {
public:
    explicit ProvingGround(const content::BusData& bus);
    ~ProvingGround();
    ProvingGround(const ProvingGround&) = delete;
    ProvingGround& operator=(const ProvingGround&) = delete;

    // One fixed step of physics with `in` on the pedals and the wheel.
    void step(const DriveInput& in);
    float speed() const;  // m/s along the heading
    Vec3 position() const;
    // The world position of a point in the bus's own space.
    Vec3 point(const Vec3& local) const;

    // The figures of a fresh bus of `bus`'s entry, as the physics drives it:
    // the same runs as drive_figures() makes on a point mass.
    static DriveFigures measure(const content::BusData& bus);

private:
    std::unique_ptr<World> world_;
    SceneObject* bus_ = nullptr;
};

}  // namespace vm::app
