// The traffic the bus shares the streets with: horns, the tram's bell, the
// train at the level crossing, the crossing's bell and its barrier.

#include <cmath>

#include "engine/audio/clip_recipes.h"
#include "engine/audio/synth_voices.h"

namespace vm::clips::recipe {

using namespace synth;

namespace {

// A steady buzzing tone of `hz`: harmonics at 1/k, as a reed or a horn's
// diaphragm makes them, up to about 6 kHz.
void add_buzz(Buffer& out, double hz, float gain) {
    const int harmonics = std::max(1, static_cast<int>(6000 / hz));
    const double step = kTau * hz / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = step * static_cast<double>(i);
        const double c2 = 2 * std::cos(x);
        double s_prev = 0, s_k = std::sin(x), sum = 0;
        for (int k = 1; k <= harmonics; ++k) {
            sum += s_k / k;
            const double next = c2 * s_k - s_prev;
            s_prev = s_k;
            s_k = next;
        }
        out[i] += gain * static_cast<float>(sum);
    }
}

struct Blast {
    double at, length;  // seconds
};

// Horn blasts: a chord of buzzing tones shaped by the horn's bell (a broad
// resonance at `resonance_hz`), sounding for each blast.
Buffer horn(std::initializer_list<double> tones_hz, double attack, double resonance_hz,
            std::initializer_list<Blast> blasts) {
    double end = 0;
    for (const Blast& b : blasts)
        end = std::max(end, b.at + b.length);
    Buffer tone(samples_for(end + 0.05), 0.0f);
    for (double hz : tones_hz)
        add_buzz(tone, hz, 1.0f / static_cast<float>(tones_hz.size()));
    Biquad bell = Biquad::bandpass(resonance_hz, 0.9);
    Biquad soften = Biquad::lowpass(resonance_hz * 1.6);
    Buffer out(tone.size(), 0.0f);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = time_of(i);
        float env = 0;
        for (const Blast& b : blasts)
            env = std::max(env, adsr(t - b.at, attack, 0.05, 0.85, 0.04, b.length));
        const float x = env * tone[i];
        out[i] = soften.process(0.6f * x + bell.process(x));
    }
    return out;
}

// A short hard knock of machinery: a low thump and a click.
Buffer clunk(Noise& noise) {
    Buffer out(samples_for(0.12), 0.0f);
    Biquad click = Biquad::bandpass(1800, 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        out[i] = 0.8f * static_cast<float>(std::sin(kTau * 70 * t)) * strike(t, 0.001, 0.02) +
                 0.5f * click.process(noise.white()) * strike(t, 0.0003, 0.006);
    }
    return out;
}

}  // namespace

Buffer car_horn() {
    return finished_in_room(horn({415, 523}, 0.012, 2400, {{0.0, 0.2}, {0.3, 0.45}}), 0.6, 0.2f,
                            0.45f);
}

Buffer small_car_horn() {
    // A little car's single high horn, two quick taps.
    return finished_in_room(horn({520}, 0.008, 3000, {{0.0, 0.11}, {0.19, 0.13}}), 0.5, 0.2f, 0.4f);
}

Buffer truck_horn() {
    // Three deep air-horn trumpets, one long blast.
    return finished_in_room(horn({185, 233, 277}, 0.06, 1100, {{0.0, 1.2}}), 0.8, 0.22f, 0.5f);
}

Buffer bus_horn() {
    return finished_in_room(horn({180, 227}, 0.04, 1400, {{0.0, 1.0}}), 0.7, 0.2f, 0.5f);
}

Buffer tram_bell() {
    // The driver's foot gong: a bright bell struck twice.
    Buffer out;
    const Buffer gong = bell(note(15), 1.2);  // C6
    mix_into(out, gong, 0.0, 1.0f);
    mix_into(out, gong, 0.22, 0.9f);
    return finished_in_room(out, 0.6, 0.18f, 0.45f);
}

Buffer train_horn() {
    // Two long blasts of a three-chime horn, heard from down the line.
    Buffer out = horn({262, 311, 392}, 0.08, 1200, {{0.0, 1.1}, {1.4, 1.6}});
    Biquad distance = Biquad::lowpass(4000);
    for (float& s : out)
        s = distance.process(s);
    return finished_in_room(out, 1.5, 0.3f, 0.5f);
}

Buffer train_pass() {
    // A train going by a crossing in about eight seconds: a rumble that
    // swells and fades, and the clack of each bogie over the rail joint.
    constexpr double kLength = 8, kNearest = 4, kSpread = 1.8;  // seconds
    Buffer out(samples_for(kLength), 0.0f);
    Noise noise(61);
    Biquad rumble = Biquad::lowpass(180);
    Biquad wheels = Biquad::bandpass(550, 0.7);
    Biquad squeal = Biquad::bandpass(3100, 8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const auto near = static_cast<float>(std::exp(-std::pow((t - kNearest) / kSpread, 2)));
        out[i] = near * (3 * rumble.process(noise.brown()) + 0.5f * wheels.process(noise.pink()) +
                         0.05f * squeal.process(noise.white()));
    }
    // A car every 0.9 s, its two bogies 0.16 s apart, over the passing.
    for (double car = 1.2; car < kLength - 1; car += 0.9)
        for (double at : {car, car + 0.16}) {
            const float level =
                static_cast<float>(std::exp(-std::pow((at - kNearest) / kSpread, 2)));
            mix_into(out, clunk(noise), at, 0.6f * level);
        }
    out.resize(samples_for(kLength));
    fade_edges(out, 0.3);
    normalise(out, 0.55f);
    return out;
}

Buffer crossing_bell() {
    // A level crossing's warning bell, two strikes a second. Three seconds
    // are rung and the last kept, so that each strike's ring runs into the
    // next as it does on the second time round.
    constexpr double kPeriod = 1;                    // seconds
    const Buffer strike_once = bell(note(10), 0.7);  // G5
    Buffer rung(samples_for(3 * kPeriod), 0.0f);
    for (double at = 0; at < 3 * kPeriod; at += kPeriod / 2)
        mix_into(rung, strike_once, at, 0.6f);
    Buffer wet = with_room(rung, 0.4, 0.12f);
    const auto from = static_cast<std::ptrdiff_t>(samples_for(2 * kPeriod));
    Buffer loop(wet.begin() + from,
                wet.begin() + from + static_cast<std::ptrdiff_t>(samples_for(kPeriod)));
    normalise(loop, 0.35f);
    return loop;
}

Buffer gate_motor() {
    // A crossing barrier swinging: a clunk, the motor's hum and gear whine
    // for two and a half seconds, and the clunk of the end stop.
    constexpr double kRun = 2.5;  // seconds
    Noise noise(29);
    Buffer out(samples_for(kRun + 0.3), 0.0f);
    Biquad body = Biquad::lowpass(2500);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double hum = std::sin(kTau * 100 * t) + 0.5 * std::sin(kTau * 200 * t) +
                           0.25 * std::sin(kTau * 300 * t);
        const double whine_hz = 620 + 60 * std::min(1.0, t / 0.4);
        const double whine =
            0.3 * std::sin(kTau * whine_hz * t) * (1 + 0.1 * std::sin(kTau * 7 * t));
        const float env = adsr(t - 0.05, 0.12, 0.1, 0.85, 0.15, kRun - 0.1);
        out[i] =
            body.process(env * static_cast<float>(0.6 * hum + whine) + 0.05f * env * noise.white());
    }
    mix_into(out, clunk(noise), 0.0, 1.0f);
    mix_into(out, clunk(noise), kRun, 0.9f);
    // A steady hum is loud for its peak: kept low.
    return finished_in_room(out, 0.4, 0.12f, 0.2f);
}

}  // namespace vm::clips::recipe
