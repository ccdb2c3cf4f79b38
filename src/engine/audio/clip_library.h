#pragma once
// The game's sounds, synthesised in code (the game ships no sound files).
// Each clip is made once, on first use or by preload(), and then shared by
// every scene that plays it. The same clip comes out sample for
// sample on every run.
//
// Levels of the mix: one-shot jingles and effects peak around 0.3 to 0.6;
// the beds that play for long (rain, ambience) sit far lower by loudness;
// the engine loop peaks at 0.9, since the game plays it at small volumes.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vm::clips {

// -- the bus (loops are marked; play the others once)
// A diesel bus idling, about 36 firings a second; loop it and raise its
// pitch with the engine's revs.
AudioClipRef engine_loop();
// Air brakes letting off: a bright hiss that dies away in about a second.
AudioClipRef brake_hiss();
// Loop: a reversing alarm, one soft beep a second.
AudioClipRef reverse_beeper();
// A bus bumping into a barrier: a low thud with a plastic clack.
AudioClipRef hit_thud();

// -- jingles and the interface
AudioClipRef coin_chime();        // coins earned: two bright rising chimes
AudioClipRef finish_fanfare();    // the finish line: a short rising brass call
AudioClipRef complete_fanfare();  // the level-complete panel: the full fanfare
AudioClipRef fail_sting();        // a level lost: a falling, sagging brass line
AudioClipRef button_click();      // a soft tock under the finger

// -- the street's traffic
AudioClipRef car_horn();        // a car's two-tone "beep beep"
AudioClipRef small_car_horn();  // a little car's high "meep meep"
AudioClipRef truck_horn();      // a lorry's deep three-trumpet blast
AudioClipRef bus_horn();        // another bus: a deep, long air horn
AudioClipRef tram_bell();       // a tram's foot gong, "ding ding"
AudioClipRef train_horn();      // two long blasts of a train's horn, from down the line
AudioClipRef train_pass();      // a train rumbling past a crossing, about 8 s
AudioClipRef crossing_bell();   // loop: a level crossing's bell, two strikes a second
AudioClipRef gate_motor();      // a crossing barrier swinging, clunk to clunk

// -- scenery
AudioClipRef rain();              // loop: steady rain with drops and drips
AudioClipRef city_ambience();     // loop: distant traffic by day, a few birds
AudioClipRef night_ambience();    // loop: far traffic at night and crickets
AudioClipRef park_ambience();     // loop: leaves in the wind, birds all round
AudioClipRef harbour_ambience();  // loop: water at the quay in slow waves, gulls
AudioClipRef church_bells();      // a peal of four bells, rung twice
AudioClipRef dog_bark();          // a dog barking twice, outdoors
AudioClipRef birdsong();          // a blackbird's short phrase

// The clip of one of the names above, as written ("engine_loop",
// "church_bells"...), for scenes and data files that name their sounds.
// Throws std::invalid_argument naming the unknown name and the known ones.
AudioClipRef by_name(std::string_view name);
// Every name, in the order above.
const std::vector<std::string_view>& names();

// Synthesises the clips of `names` now, spread over a few threads, so that
// no scene build waits for them later (the others are made on first use).
// Safe to call more than once and from any thread. Throws
// std::invalid_argument, as by_name does, for a name it does not know.
void preload(std::span<const std::string_view> names);
// Every clip.
void preload();

}  // namespace vm::clips
