#pragma once
// The UI's motions, as animator clips: how panels enter, how the gas button
// pulses to be pressed, how the hint hand taps. All on game time.

#include "engine/anim/anim_clip.h"

namespace vm {
class Animator;
class SceneObject;
}  // namespace vm

namespace vm::content::motion {

// The state an entrance animator plays each time its object is shown.
inline constexpr const char* kEnter = "Enter";

// Grows from a little smaller with a slight overshoot, fading in: dialogs.
AnimClip pop_in();
// Drops in from above and settles: a banner-like panel ("Good job!").
AnimClip drop_in();
// Rises `distance` canvas units from below into place: a sheet coming up
// from the screen's bottom edge.
AnimClip rise_in(float distance);
// Fades in over `seconds`: dimming layers, the end-of-level fade.
AnimClip fade_in(float seconds);
// Fades out over `seconds` and stays out: a hint that has done its work.
AnimClip fade_out(float seconds);
// Out of sight, drawn at no opacity.
AnimClip gone();
// Breathes in and out, over and over: a button waiting to be pressed.
AnimClip pulse();
// Fades a little and back, over and over: a frame that asks for a pick.
AnimClip breathe();
// Comes back to rest with a small dip: a pulse that has done its work.
AnimClip settle();
// Taps down and back, over and over: a hint hand.
AnimClip tap();
// Turns clockwise once a second, over and over: a loading spinner.
AnimClip spin();

// An animator on `object` that plays `clip` each time the object is shown.
Animator& add_entrance(SceneObject& object, AnimClip clip);

}  // namespace vm::content::motion
