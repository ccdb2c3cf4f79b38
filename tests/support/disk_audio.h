#pragma once
// The real audio device on SDL's disk driver: everything the mixer makes
// lands in a file, far faster than real time (SDL_DISKAUDIODELAY=0), for
// tests that check what would be heard.

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "support/temp_dir.h"

namespace vm::test {

class DiskAudio {
public:
    // Opens the device on the disk driver, writing into a fresh file.
    DiskAudio();
    ~DiskAudio();

    // Open until record() has run.
    AudioDevice& device() { return *device_; }
    // The device's rate, frames a second.
    int rate() const { return rate_; }
    // Lets the device run until at least `seconds` more of sound are in
    // the file, closes it and returns all the samples it wrote since it
    // opened (interleaved stereo).
    std::vector<float> record(double seconds);

private:
    TempDir dir_;
    std::unique_ptr<AudioDevice> device_;
    int rate_ = 0;
};

// Samples that are not exactly zero.
std::size_t count_nonzero(const std::vector<float>& samples);
// Rising zero crossings per second of the left channel, over the samples
// from the first to the last that are not zero.
double left_frequency(const std::vector<float>& stereo, int rate);

}  // namespace vm::test
