#pragma once
// Broadphase groups of the Bullet world. A pair is looked at only when each
// side's group is in the other's mask, so fixed things never meet fixed
// things: a level's solid boxes and trigger volumes cost nothing until a
// body comes near.

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace vm::bullet::group {

// Rigid bodies, moved by physics or held still.
inline constexpr int kBody = btBroadphaseProxy::DefaultFilter;
// Solid volumes that belong to no body: the ground, walls, props.
inline constexpr int kFixed = btBroadphaseProxy::StaticFilter;
// Trigger volumes that belong to no body: finish lines, crossings.
inline constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
// Trigger volumes that move with a body.
inline constexpr int kBodyTrigger = 64;

inline constexpr int kBodyMask = btBroadphaseProxy::AllFilter;
inline constexpr int kFixedMask = kBody | kBodyTrigger;
inline constexpr int kTriggerMask = kBody | kBodyTrigger;
inline constexpr int kBodyTriggerMask = kBody | kFixed | kTrigger | kBodyTrigger;

// What a Bullet object's user index says it is.
inline constexpr int kIsBody = 1;
inline constexpr int kIsVolume = 2;

}  // namespace vm::bullet::group
