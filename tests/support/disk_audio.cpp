/*
 * Sends SDL's audio output to a file in a private directory, waits for that file to grow and hands
 * its bytes back as floats. Recording closes the device, so one object gives one recording. The
 * free functions measure such samples.
 */
#include "support/disk_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace vm::test {

namespace {
std::filesystem::path file_in(const TempDir& dir) {
    return dir.path() / "mix.raw";
}
}  // namespace

DiskAudio::DiskAudio() {
    // SDL reads these variables when the device opens, so they have to be set first.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    setenv("SDL_DISKAUDIOFILE", file_in(dir_).c_str(), 1);
    device_ = AudioDevice::open();
    if (!device_) {
        ADD_FAILURE() << "the disk audio device did not open";
        return;
    }
    EXPECT_EQ(device_->driver(), "disk");
    rate_ = device_->rate();
}

DiskAudio::~DiskAudio() = default;

std::vector<float> DiskAudio::record(double seconds) {
    if (!device_) return {};
    std::error_code ec;
    // The target is the present size plus whole stereo frames: 0.5 s at 48000 frames a second adds
    // 24000 * 2 * 4 = 192000 bytes.
    const auto bytes = std::filesystem::file_size(file_in(dir_), ec) +
                       static_cast<std::uintmax_t>(seconds * rate_) * 2 * sizeof(float);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::filesystem::file_size(file_in(dir_), ec) < bytes &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Closing ends the writing before the file is read; a later call returns nothing.
    device_.reset();
    std::ifstream in(file_in(dir_), std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(raw.size() / sizeof(float));
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
    EXPECT_GE(samples.size() * sizeof(float), bytes) << "the disk driver wrote too little";
    return samples;
}

std::size_t count_nonzero(const std::vector<float>& samples) {
    std::size_t n = 0;
    for (float s : samples)
        n += s != 0.0f;
    return n;
}

double left_frequency(const std::vector<float>& stereo, int rate) {
    std::size_t first = stereo.size(), last = 0;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
        if (stereo[i] != 0.0f) {
            first = std::min(first, i);
            last = i;
        }
    if (first >= last) return 0;
    int rising = 0;
    for (std::size_t i = first + 2; i <= last; i += 2)
        rising += stereo[i - 2] < 0 && stereo[i] >= 0;
    // Indices count both channels, so half the span is frames: 0 to 96000 at rate 48000 is one
    // second.
    return rising / (static_cast<double>(last - first) / 2 / rate);
}

}  // namespace vm::test
