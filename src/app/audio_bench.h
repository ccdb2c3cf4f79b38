#pragma once
// Cost of the sound on this machine, for `velomarch --bench`: a rainy night
// level (level 2) with its engine started and every sound it has playing at
// once, mixed as the audio thread would. Prints, one a line:
//   audio_mix_voices   how many voices play
//   audio_mix_us       the median time to mix one 10 ms buffer of them
// The game's data goes to a fresh sub-folder of scratch_dir, removed afterwards.

#include <ostream>
#include <string>

namespace vm::app {

void run_audio_bench(std::ostream& out, const std::string& scratch_dir);

}  // namespace vm::app
