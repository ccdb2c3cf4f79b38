#pragma once
// Keeps a level's street lamps with the night: they are on while the
// scene's night light is (the level set-up turns it on for night levels)
// and off by day. The lamp heads and lit windows glow by themselves as the
// daylight goes; these are the lights that fall on the street.

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace vm::content {

class NightLights : public Behaviour {
    VM_BEHAVIOUR(NightLights)
public:
    ObjRef night;  // the scene's night light
    ObjRef lamps;  // the level's lamps, under one object

    void start() override { follow(); }
    void late_update() override { follow(); }

private:
    void follow();
};

}  // namespace vm::content
