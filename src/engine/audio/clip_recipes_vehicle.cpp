// The bus's own sounds: engine, brakes, reversing alarm and bumps.

#include <cmath>

#include "engine/audio/clip_recipes.h"

namespace vm::clips::recipe {

using namespace synth;

Buffer engine_loop() {
    // A six-cylinder diesel at 720 rpm fires 36 times a second. The loop
    // holds 48 firings (eight turns of the whole engine), so that the
    // cylinders' small differences, which give the idle its lope, repeat
    // exactly at the seam.
    constexpr double kFiring = 36;  // Hz
    constexpr int kFirings = 48;
    constexpr double kLoop = kFirings / kFiring;  // seconds
    constexpr double kWarmUp = 0.25;              // lets the filters settle first
    constexpr double kCrossfade = 0.12;
    static constexpr float kCylinder[6] = {1.0f, 0.9f, 1.06f, 0.95f, 1.03f, 0.88f};

    const std::size_t n = samples_for(kWarmUp + kLoop + kCrossfade);
    Buffer pulses(n, 0.0f);
    Buffer knocks(n, 0.0f);
    Noise noise(36);
    const std::size_t width = samples_for(0.005);
    const int firings = static_cast<int>((kWarmUp + kLoop + kCrossfade) * kFiring) + 1;
    for (int k = 0; k < firings; ++k) {
        const double at = k / kFiring + noise.uniform(-0.0004, 0.0004);
        const float level = kCylinder[k % 6] * static_cast<float>(noise.uniform(0.93, 1.07));
        const std::size_t start = samples_for(at);
        // The pressure pulse of one combustion, and the sharp knock of a
        // diesel's ignition riding on it.
        for (std::size_t i = 0; i < width && start + i < n; ++i) {
            const double s = std::sin(kTau / 2 * static_cast<double>(i) / width);
            pulses[start + i] += level * static_cast<float>(s * s);
        }
        for (std::size_t i = 0; i < samples_for(0.015) && start + i < n; ++i)
            knocks[start + i] += level * strike(time_of(i), 0.0003, 0.0025) * noise.white();
    }

    Biquad body = Biquad::lowpass(380);
    Biquad exhaust = Biquad::bandpass(95, 1.8);
    Biquad block = Biquad::bandpass(210, 2.5);
    Biquad intake = Biquad::bandpass(480, 3);
    Biquad clatter = Biquad::bandpass(1500, 1.2);
    Biquad tick = Biquad::bandpass(3200, 2);
    Biquad rumble = Biquad::lowpass(120);
    Biquad dc = Biquad::highpass(30);
    // Raised in pitch up to about 2.3 times, nothing may reach past what
    // the device plays: keep the clip below 6 kHz.
    Biquad top = Biquad::lowpass(6000);
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float p = pulses[i];
        const float k = knocks[i];
        // A faint turbocharger whine; 1800 Hz fits the loop a whole number
        // of times.
        const float whine = 0.005f * static_cast<float>(std::sin(kTau * 1800 * time_of(i)));
        const float s = 0.55f * body.process(p) + 1.0f * exhaust.process(p) +
                        0.55f * block.process(p) + 0.22f * intake.process(p) +
                        0.16f * clatter.process(k) + 0.05f * tick.process(k) +
                        0.12f * rumble.process(noise.brown()) + whine;
        out[i] = top.process(dc.process(s));
    }
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(samples_for(kWarmUp)));
    Buffer loop = make_loop(out, kLoop, kCrossfade);
    normalise(loop, 0.9f);
    return loop;
}

Buffer brake_hiss() {
    // Air let out of the brake valve: a short chuff, then a bright hiss
    // that flutters at first and dies away.
    Buffer out(samples_for(1.3), 0.0f);
    Noise noise(91);
    Biquad hiss_band = Biquad::bandpass(4500, 0.8);
    Biquad hiss_floor = Biquad::highpass(2000);
    Biquad chuff_band = Biquad::lowpass(320);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const float w = noise.white();
        const float flutter =
            1 + 0.18f * static_cast<float>(std::exp(-t / 0.25) * std::sin(kTau * 23 * t));
        const float hiss = hiss_band.process(w) + 0.5f * hiss_floor.process(w);
        const float chuff = chuff_band.process(w) * strike(t, 0.003, 0.035);
        out[i] = flutter * strike(t, 0.012, 0.3) * hiss + 1.5f * chuff;
    }
    return finished_in_room(out, 0.4, 0.1f, 0.32f);
}

Buffer reverse_beeper() {
    // One beep a second. Three periods are rendered and the last kept, so
    // that the echo of the beep before runs into the loop's start as it
    // would on the second time round.
    constexpr double kPeriod = 1.0;  // seconds
    constexpr double kBeep = 0.45;   // seconds
    constexpr double kHz = 1150;
    Buffer beeps(samples_for(3 * kPeriod), 0.0f);
    for (std::size_t i = 0; i < beeps.size(); ++i) {
        const double t = time_of(i);
        const double in_beep = std::fmod(t, kPeriod);
        const double x = kTau * kHz * t;
        const double tone = std::sin(x) + 0.3 * std::sin(2 * x) + 0.12 * std::sin(3 * x);
        beeps[i] = adsr(in_beep, 0.012, 0.05, 0.85, 0.02, kBeep - 0.02) * static_cast<float>(tone);
    }
    Buffer wet = with_room(beeps, 0.5, 0.18f);
    const auto from = static_cast<std::ptrdiff_t>(samples_for(2 * kPeriod));
    Buffer loop(wet.begin() + from,
                wet.begin() + from + static_cast<std::ptrdiff_t>(samples_for(kPeriod)));
    normalise(loop, 0.2f);
    return loop;
}

Buffer hit_thud() {
    Buffer out(samples_for(0.6), 0.0f);
    Noise noise(17);
    Biquad crunch = Biquad::lowpass(1200);
    Biquad clack = Biquad::bandpass(2300, 3);
    Biquad rattle = Biquad::bandpass(3000, 2);
    static constexpr double kRattles[] = {0.07, 0.12, 0.19};  // seconds: bits settling
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        // The body's thump: a low tone that sags as the impact spends itself.
        phase += kTau * (55 + 65 * std::exp(-t / 0.04)) / kRate;
        const float w = noise.white();
        float s = static_cast<float>(std::sin(phase)) * strike(t, 0.002, 0.09) +
                  0.7f * crunch.process(w) * strike(t, 0.001, 0.025) +
                  0.5f * clack.process(w) * strike(t, 0.0005, 0.012);
        float settle = 0;
        for (double at : kRattles)
            settle += strike(t - at, 0.0005, 0.01);
        s += 0.3f * settle * rattle.process(w);
        out[i] = s;
    }
    return finished_in_room(out, 0.35, 0.12f, 0.6f);
}

}  // namespace vm::clips::recipe
