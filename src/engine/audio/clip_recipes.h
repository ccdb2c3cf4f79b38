#pragma once
// How each clip of the library is made (one function a clip, the finished
// samples at their place in the mix). Private to the library: callers use
// clip_library.h, which makes each clip once.

#include "engine/audio/synth.h"

namespace vm::clips::recipe {

synth::Buffer engine_loop();
synth::Buffer brake_hiss();
synth::Buffer reverse_beeper();
synth::Buffer hit_thud();

synth::Buffer coin_chime();
synth::Buffer finish_fanfare();
synth::Buffer complete_fanfare();
synth::Buffer fail_sting();
synth::Buffer button_click();

synth::Buffer car_horn();
synth::Buffer small_car_horn();
synth::Buffer truck_horn();
synth::Buffer bus_horn();
synth::Buffer tram_bell();
synth::Buffer train_horn();
synth::Buffer train_pass();
synth::Buffer crossing_bell();
synth::Buffer gate_motor();

synth::Buffer rain();
synth::Buffer city_ambience();
synth::Buffer night_ambience();
synth::Buffer park_ambience();
synth::Buffer harbour_ambience();
synth::Buffer church_bells();
synth::Buffer dog_bark();
synth::Buffer birdsong();

}  // namespace vm::clips::recipe
