#include "engine/audio/synth_voices.h"

#include <algorithm>
#include <cmath>

namespace vm::synth {

namespace {

struct Partial {
    double ratio;      // to the note's frequency
    double amplitude;  // relative
    double tau;        // decay time constant, seconds
};

// Partials of `hz`, each a sine with its own decay; pairs beat slowly when
// `beat` is not 0 (a real bell or bar is never perfectly round). Each sine
// runs as a two-term recurrence and each decay as a running product: a
// bell rings for seconds, and a sine and an exp per sample would cost a
// third of a second of start-up for the peal alone.
Buffer ring(double hz, double seconds, const Partial* partials, int count, double beat) {
    constexpr double kAttack = 0.0015;  // seconds
    Buffer out(samples_for(seconds), 0.0f);
    const std::size_t attack = samples_for(kAttack);
    for (int p = 0; p < count; ++p) {
        const double f = hz * partials[p].ratio;
        if (f > kRate * 0.42) continue;  // above what the ear and the device keep
        const double fall = std::exp(-1.0 / (partials[p].tau * kRate));
        const double amplitude = partials[p].amplitude * (beat != 0 ? 0.5 : 1.0);
        for (double w : {kTau * f / kRate, kTau * f * (1 + beat) / kRate}) {
            const double c2 = 2 * std::cos(w);
            double s1 = 0, s2 = -std::sin(w);  // sin(0) and sin(-w)
            double env = 1;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const double level = i < attack ? static_cast<double>(i) / attack : (env *= fall);
                if (level < 1e-5 && i > attack) break;
                out[i] += static_cast<float>(amplitude * level * s1);
                const double next = c2 * s1 - s2;
                s2 = s1;
                s1 = next;
            }
            if (beat == 0) break;
        }
    }
    fade_edges(out, 0.004);
    return out;
}

}  // namespace

double note(int semitones_from_a4) {
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

Buffer bell(double hz, double seconds) {
    const double s = seconds;
    const Partial partials[] = {
        {0.5, 0.35, s * 0.45},    {1.0, 0.55, s * 0.33},   {1.183, 0.45, s * 0.26},
        {1.506, 0.2, s * 0.2},    {2.0, 0.8, s * 0.18},    {2.514, 0.25, s * 0.12},
        {2.662, 0.2, s * 0.1},    {3.011, 0.25, s * 0.08}, {4.166, 0.12, s * 0.05},
        {5.433, 0.08, s * 0.035},
    };
    Buffer out = ring(hz, seconds, partials, static_cast<int>(std::size(partials)), 0.0009);
    // The clapper's knock: a short thud under the ring.
    Noise noise(static_cast<std::uint32_t>(hz * 7));
    Biquad knock = Biquad::bandpass(hz * 2, 1.5);
    for (std::size_t i = 0; i < std::min(out.size(), samples_for(0.03)); ++i)
        out[i] += 0.3f * strike(time_of(i), 0.0005, 0.006) * knock.process(noise.white());
    normalise(out, 1);
    return out;
}

Buffer chime(double hz, double seconds) {
    const Partial partials[] = {
        {1.0, 1.0, seconds * 0.3}, {2.756, 0.3, 0.09}, {5.404, 0.12, 0.04}, {8.933, 0.05, 0.02}};
    Buffer out = ring(hz, seconds, partials, static_cast<int>(std::size(partials)), 0.0004);
    normalise(out, 1);
    return out;
}

Buffer brass(double hz, double seconds, double brightness, double vibrato) {
    constexpr double kRelease = 0.09;
    Buffer out(samples_for(seconds + kRelease), 0.0f);
    // Harmonics up to about 9 kHz: brighter would only alias once pitched.
    const int harmonics = std::clamp(static_cast<int>(9000 / hz), 1, 18);
    Noise breath(static_cast<std::uint32_t>(hz * 13));
    Biquad breath_band = Biquad::bandpass(hz * 3, 1.2);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double env = adsr(t, 0.025, 0.12, 0.78, kRelease, seconds);
        // Vibrato comes in after the attack, as a player's would.
        const double depth = vibrato * std::clamp((t - 0.15) / 0.25, 0.0, 1.0);
        const double scoop = 1 - 0.02 * std::exp(-t / 0.03);
        phase += kTau * hz * scoop * (1 + depth * std::sin(kTau * 5.3 * t)) / kRate;
        const double b = 0.2 + (0.35 + 0.45 * brightness) * env;
        // sin(k x) by the recurrence sin(kx) = 2 cos(x) sin((k-1)x) - sin((k-2)x).
        const double c2 = 2 * std::cos(phase);
        double s_prev = 0, s_k = std::sin(phase), a = 1, sum = 0, norm = 0;
        for (int k = 1; k <= harmonics; ++k) {
            sum += a * s_k;
            norm += a;
            const double next = c2 * s_k - s_prev;
            s_prev = s_k;
            s_k = next;
            a *= b;
        }
        const double puff = 0.06 * std::min(1.0, t / 0.005) * std::exp(-t / 0.03) *
                            breath_band.process(breath.white());
        out[i] = static_cast<float>(env * sum / norm + puff);
    }
    fade_edges(out, 0.003);
    return out;
}

Buffer whistle(double from_hz, double to_hz, double seconds) {
    Buffer out(samples_for(seconds), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = time_of(i) / seconds;
        phase += kTau * from_hz * std::pow(to_hz / from_hz, x) / kRate;
        const double env = std::sin(x * kTau / 2);
        out[i] = static_cast<float>(env * env * (std::sin(phase) + 0.08 * std::sin(2 * phase)));
    }
    return out;
}

}  // namespace vm::synth
