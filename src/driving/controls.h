#pragma once
// The control-scheme chooser: touch buttons, tilt or the on-screen steering
// wheel. The choice is stored ("btns", "tilt", "steering": the one holding 1
// wins), handed to the vehicle package, and shown by the scheme's objects; it
// is applied again at every start of the driving scene. The chooser also
// marks the left- or right-hand layout option and closes its panel.

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/scene_object.h"

namespace vm {

class Controls : public Behaviour {
    VM_BEHAVIOUR(Controls)
public:
    ObjRef btn;
    ObjRef tilt;
    ObjRef steering;
    ObjRef btn1;
    ObjRef tilt1;
    ObjRef steering1;
    ObjRef leftHandBtn;    // child 1 is its chosen mark
    ObjRef Right_handBtn;  // child 1 is its chosen mark
    ObjRef settingpanel;

    // Published when the scene starts (not when it wakes).
    static inline Instance<Controls> instance{"Controls"};
    // The scheme in force, for the rest of the process.
    static inline bool btnsbool = false;
    static inline bool tiltbool = false;
    static inline bool steeringbool = false;

    void start() override;

    void selectBtns();
    void selectTilt();
    void selectSteering();
    void lefthandControl();
    void OffBtn();
    void Back();

private:
    // In the order of the table in select().
    enum class Scheme { Buttons = 0, Tilt = 1, Steering = 2 };
    void select(Scheme scheme);
    static void set_flags(Scheme scheme);
};

}  // namespace vm
