/*
 * Eases an object through two lists of targets. start loads the first entry of both; update then
 * checks for arrival, picks the next targets and moves part of the way. Arrival is judged by
 * position alone, so the next orientation is taken even if the turn is unfinished.
 */
#include "scenery/move.h"

#include "engine/core/scene_object.h"

namespace vm::scenery {

const ClassInfo& Move::static_class_info() {
    static const ClassInfo info = ClassInfo::define<Move>("Move")
                                      .field("points", &Move::points)
                                      .field("orients", &Move::orients)
                                      .field("accuracy", &Move::accuracy)
                                      .field("currentPosiition", &Move::currentPosiition)
                                      .field("targetPos", &Move::targetPos)
                                      .field("targetOr", &Move::targetOr)
                                      .field("indexp", &Move::indexp)
                                      .field("indexo", &Move::indexo)
                                      .build();
    return info;
}

bool Move::V3Equal(const Vec3& a, const Vec3& b) const {
    const Vec3 d = a - b;
    // Squared distance against accuracy: 0.01 means within 0.1 units, and 0 never matches because
    // the test is strict.
    return glm::dot(d, d) < accuracy;
}

void Move::start() {
    targetPos = points[0];
    targetOr = orients[0];
    indexp = 0;
    indexo = 0;
}

void Move::update() {
    Transform& t = object().transform();
    currentPosiition = t.position();
    if (V3Equal(currentPosiition, targetPos)) {
        // The index stays on the last entry once reached, so three points give the targets 0, 1,
        // 2, 0 and then 0 for good.
        if (indexp + 1 != points.size()) {
            ++indexp;
            targetPos = points[indexp];
        } else {
            targetPos = points[0];
        }
        // A separate index lets orients differ in length from points.
        if (indexo + 1 != orients.size()) {
            ++indexo;
            targetOr = orients[indexo];
        } else {
            targetOr = orients[0];
        }
    }
    t.set_position(currentPosiition + (targetPos - currentPosiition) * kEasePerFrame);
    t.set_rotation(nlerp(t.rotation(), quat_from_euler(targetOr), kEasePerFrame));
}

}  // namespace vm::scenery
