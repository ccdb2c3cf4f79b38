#pragma once
// Glides its object through a list of positions and orientations. Each frame
// covers a fixed fraction of the remaining way, so the glide is faster at
// higher frame rates and a target counts as reached only within `accuracy`.
// After the last position the object returns to the first and rests there.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/checked_array.h"
#include "engine/math/math.h"

namespace vm::scenery {

class Move : public Behaviour {
    VM_BEHAVIOUR(Move)
public:
    // Fraction of the remaining way covered in one frame (not one second).
    static constexpr float kEasePerFrame = 0.01f;

    CheckedArray<Vec3> points;   // world positions
    CheckedArray<Vec3> orients;  // Euler angles, degrees
    float accuracy = 0;          // squared world units

    void start() override;
    void update() override;

    bool V3Equal(const Vec3& a, const Vec3& b) const;

private:
    Vec3 currentPosiition{0, 0, 0};
    Vec3 targetPos{0, 0, 0};
    Vec3 targetOr{0, 0, 0};
    std::int32_t indexp = 0;
    std::int32_t indexo = 0;
};

}  // namespace vm::scenery
