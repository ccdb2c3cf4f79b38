#pragma once
// Instruments for the synthesised clips: single notes, built from partials,
// that the clip recipes arrange into jingles and scenery sounds. Frequencies
// in Hz, times in seconds; each note peaks near 1 before the recipe's mix.

#include "engine/audio/synth.h"

namespace vm::synth {

// A struck bell: inharmonic partials (hum, prime, minor-third tierce, quint,
// nominal and above), the high ones dying first, each a slowly beating pair.
Buffer bell(double hz, double seconds);
// A small metal bar (glockenspiel, coin): a bright strike that rings.
Buffer chime(double hz, double seconds);
// A brass note: harmonics whose brightness follows its loudness, a slight
// scoop into pitch at the attack and vibrato once it sounds. `brightness`
// from 0 (mellow, trombone-like) to 1 (bright trumpet).
Buffer brass(double hz, double seconds, double brightness, double vibrato = 0.006);
// A whistled note gliding from `from_hz` to `to_hz` (birds).
Buffer whistle(double from_hz, double to_hz, double seconds);
// Frequency of the equal-tempered note `semitones` away from A4 (440 Hz).
double note(int semitones_from_a4);

}  // namespace vm::synth
