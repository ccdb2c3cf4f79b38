#pragma once
// Cost of the UI layer on this machine, for `velomarch --bench`: the median
// CPU time of one frame of the driving HUD's UI (routing a finger on the gas
// pedal, then drawing every widget into Dear ImGui's draw lists, the ads
// included), without GL. One line: "ui_frame_ms: <value> ms".

#include <ostream>
#include <string>

namespace vm::app {

void run_ui_bench(std::ostream& out, const std::string& scratch_dir);

}  // namespace vm::app
