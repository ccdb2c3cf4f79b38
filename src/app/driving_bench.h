#pragma once
// Cost of the driving scene on this machine, for `velomarch --bench`, with
// the fifty levels built and the last (longest) one driven. Prints the mean
// of each, one a line as "<name>: <value> <unit>":
//   gameplay_scene_load_ms    building and waking the scene
//   physics_step_us           one fixed step of the physics world with the
//                             level's props: the bus's drive, the Bullet step
//                             and the trigger overlaps
//   vehicle_system_frame_us   the vehicle package's frame work (input, chase
//                             camera, engine sound)
//   audio_system_frame_us     the audio system's frame work
//   driving_frame_us          one whole frame of the game while driving
// The game's data goes to a fresh sub-folder of scratch_dir, removed afterwards.

#include <ostream>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/vehicle/autopilot.h"

namespace vm {
class SceneObject;
}

namespace vm::app {

class GameApp;

void run_driving_bench(std::ostream& out, const std::string& scratch_dir);

// Loads the driving scene at `level` with the first bus, lets it settle for
// ten frames and starts the engine, as the benchmarks drive it.
void start_level(GameApp& app, int level);

// Puts the bus on the road of `level` with its engine running (start_level),
// and gives it the autopilot's input for where it stands at each steer().
class AutopilotDrive {
public:
    AutopilotDrive(GameApp& app, int level);
    void steer();

private:
    // Loads the level and starts the engine; the autopilot for the level's
    // route and the bus in play.
    static Autopilot enter(GameApp& app, int level);
    Autopilot pilot_;
    SceneObject* bus_;
};

}  // namespace vm::app
