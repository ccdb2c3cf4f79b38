#pragma once
// Game time: advances by frame time x time scale. The time scale is global;
// the game only ever sets 1, but the clock honours any value.

#include <cstdint>

namespace vm {

class Clock {
public:
    // Starts a new frame that lasted `real_seconds` of real time.
    void advance(double real_seconds) {
        unscaled_delta_ = real_seconds;
        delta_ = real_seconds * time_scale_;
        time_ += delta_;
        unscaled_time_ += real_seconds;
        ++frame_;
    }

    // Game time that passed since the previous frame, in seconds.
    float delta_time() const { return static_cast<float>(delta_); }
    double unscaled_delta_time() const { return unscaled_delta_; }
    // Game time since the world began, in seconds.
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    std::uint64_t frame() const { return frame_; }

    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

private:
    double time_ = 0;
    double unscaled_time_ = 0;
    double delta_ = 0;
    double unscaled_delta_ = 0;
    float time_scale_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace vm
