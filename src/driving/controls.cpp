/*
 * Applies and remembers the player's way of steering. start reads the stored choice and passes it
 * to the same select path that the selectBtns, selectTilt and selectSteering operations use.
 * select writes the three keys, sets the vehicle input mode, shows the matching objects and
 * updates the static flags, so these four stay in step. The hand layout marks and the closing of
 * the panel are separate and store nothing.
 */
#include "driving/controls.h"

#include "engine/core/clock.h"
#include "engine/prefs/pref_store.h"
#include "engine/vehicle/vehicle_controller.h"
#include "progress/pref_keys.h"

namespace vm {

const ClassInfo& Controls::static_class_info() {
    using C = Controls;
    static const ClassInfo info = ClassInfo::define<C>("Controls")
                                      .op("selectBtns", &C::selectBtns)
                                      .op("selectTilt", &C::selectTilt)
                                      .op("selectSteering", &C::selectSteering)
                                      .op("lefthandControl", &C::lefthandControl)
                                      .op("OffBtn", &C::OffBtn)
                                      .op("Back", &C::Back)
                                      .field("btn", &C::btn)
                                      .field("tilt", &C::tilt)
                                      .field("steering", &C::steering)
                                      .field("btn1", &C::btn1)
                                      .field("tilt1", &C::tilt1)
                                      .field("steering1", &C::steering1)
                                      .field("leftHandBtn", &C::leftHandBtn)
                                      .field("Right_handBtn", &C::Right_handBtn)
                                      .field("settingpanel", &C::settingpanel)
                                      .static_field("instance", &C::instance)
                                      .static_field("btnsbool", &C::btnsbool)
                                      .static_field("tiltbool", &C::tiltbool)
                                      .static_field("steeringbool", &C::steeringbool)
                                      .build();
    return info;
}

// Comparing all three flags with one scheme leaves exactly one of them true.
void Controls::set_flags(Scheme scheme) {
    btnsbool = scheme == Scheme::Buttons;
    tiltbool = scheme == Scheme::Tilt;
    steeringbool = scheme == Scheme::Steering;
}

void Controls::start() {
    // Has to come first, because the restore below calls the select methods through instance.
    instance.set(*this);
    PrefStore& store = prefs();
    if (store.has_key(pref_key::kTilt) || store.has_key(pref_key::kButtons) ||
        store.has_key(pref_key::kSteering)) {
        // Tilt is tested first, then buttons, then steering, so if several keys held 1 the earlier
        // one would win. If keys exist but none holds 1, nothing is applied and the scene keeps
        // its own setup.
        if (store.get_int(pref_key::kTilt) == 1) {
            set_flags(Scheme::Tilt);
            instance->selectTilt();
        } else if (store.get_int(pref_key::kButtons) == 1) {
            set_flags(Scheme::Buttons);
            instance->selectBtns();
        } else if (store.get_int(pref_key::kSteering) == 1) {
            set_flags(Scheme::Steering);
            instance->selectSteering();
        }
        return;
    }
    // A first run: the choice is written down, but the scene's own controls
    // and the vehicle package's default mode stay until the player chooses.
    store.set_int(pref_key::kButtons, 1);
    set_flags(Scheme::Buttons);
}

// The single place where a scheme is put in force. It may be called again with the scheme already
// chosen, as start does on a restore; it then writes the same values once more.
void Controls::select(Scheme scheme) {
    // The scheme's key first, then the two others in the order the store
    // has always been written in.
    struct Row {
        const char* chosen;
        const char* others[2];
        InputScheme mode;
    };
    static constexpr Row kRows[] = {
        {pref_key::kButtons, {pref_key::kTilt, pref_key::kSteering}, InputScheme::TouchButtons},
        {pref_key::kTilt, {pref_key::kButtons, pref_key::kSteering}, InputScheme::Tilt},
        {pref_key::kSteering, {pref_key::kButtons, pref_key::kTilt}, InputScheme::SteeringWheel},
    };
    // The enum value is the row number, so Steering, which is 2, takes the third row. Reordering
    // the enum or the table alone would store one scheme and switch on another.
    const Row& row = kRows[static_cast<int>(scheme)];
    PrefStore& store = prefs();
    store.set_int(row.chosen, 1);
    for (const char* other : row.others)
        store.set_int(other, 0);
    VehicleController::select_input_scheme(row.mode);
    // Each scheme has two objects, and both follow the choice. All six are set every time, so
    // nothing from the earlier scheme stays visible.
    btn->set_active(scheme == Scheme::Buttons);
    steering->set_active(scheme == Scheme::Steering);
    tilt->set_active(scheme == Scheme::Tilt);
    btn1->set_active(scheme == Scheme::Buttons);
    steering1->set_active(scheme == Scheme::Steering);
    tilt1->set_active(scheme == Scheme::Tilt);
    set_flags(scheme);
}

void Controls::selectBtns() {
    select(Scheme::Buttons);
}
void Controls::selectTilt() {
    select(Scheme::Tilt);
}
void Controls::selectSteering() {
    select(Scheme::Steering);
}

// Moves the chosen mark to the left-hand option by switching child 1 of both buttons. OffBtn is
// its exact reverse.
void Controls::lefthandControl() {
    leftHandBtn->child(1).set_active(true);
    Right_handBtn->child(1).set_active(false);
}

void Controls::OffBtn() {
    leftHandBtn->child(1).set_active(false);
    Right_handBtn->child(1).set_active(true);
}

void Controls::Back() {
    settingpanel->set_active(false);
    // Sets normal speed whatever the scale was while the panel was open.
    time().set_time_scale(1);
}

}  // namespace vm
