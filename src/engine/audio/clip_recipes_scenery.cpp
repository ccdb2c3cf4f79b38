// Sounds of the city around the road: rain, day and night ambience, and the
// timed sounds that levels place (bells, a dog, birds).

#include <cmath>

#include "engine/audio/clip_recipes.h"
#include "engine/audio/synth_voices.h"

namespace vm::clips::recipe {

using namespace synth;

namespace {

// A slow wandering level between about 0.4 and 1: the sum of a few slow
// sines at unrelated rates.
float swell(double t, double phase) {
    const double s = std::sin(kTau * 0.071 * t + phase) +
                     0.7 * std::sin(kTau * 0.13 * t + 2 * phase) +
                     0.5 * std::sin(kTau * 0.23 * t + 3 * phase);
    return static_cast<float>(0.7 + 0.3 * s / 2.2);
}

// Adds `source` at `at_seconds` into a loop, wrapping past its end to its
// start, so that events near the seam carry over it.
void mix_wrapped(Buffer& loop, const Buffer& source, double at_seconds, float gain) {
    const std::size_t start = samples_for(at_seconds);
    for (std::size_t i = 0; i < source.size(); ++i)
        loop[(start + i) % loop.size()] += gain * source[i];
}

// A short bird call: `count` quick falling chirps.
Buffer twitter(Noise& noise, int count) {
    Buffer out;
    double at = 0;
    for (int c = 0; c < count; ++c) {
        const double from = noise.uniform(3600, 4800);
        mix_into(out, whistle(from, from * noise.uniform(0.7, 0.85), noise.uniform(0.035, 0.07)),
                 at, static_cast<float>(noise.uniform(0.6, 1.0)));
        at += noise.uniform(0.08, 0.13);
    }
    return out;
}

// The traffic of a city heard from a street away: a low rumble that swells
// and fades as cars and buses pass.
Buffer traffic(double seconds, std::uint32_t seed, double cutoff_hz, int passes) {
    Buffer out(samples_for(seconds), 0.0f);
    Noise noise(seed);
    Biquad rumble = Biquad::lowpass(cutoff_hz);
    Biquad whoosh = Biquad::bandpass(700, 0.6);
    Biquad dc = Biquad::highpass(30);
    struct Pass {
        double at, width;
        float level;
    };
    std::vector<Pass> cars;
    for (int p = 0; p < passes; ++p)
        cars.push_back({noise.uniform(0, seconds), noise.uniform(0.7, 1.5),
                        static_cast<float>(noise.uniform(0.3, 0.7))});
    float level = 0, near = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The levels change over seconds: worked out every 32 samples.
        if (i % 32 == 0) {
            const double t = time_of(i);
            level = 3.0f * swell(t, seed);
            near = 0;
            for (const Pass& c : cars)
                near += c.level * static_cast<float>(std::exp(-std::pow((t - c.at) / c.width, 2)));
        }
        out[i] =
            dc.process(level * rumble.process(noise.brown()) + near * whoosh.process(noise.pink()));
    }
    return out;
}

// One dog's bark of about `seconds`, starting near `hz`: a rough voiced
// burst through the formants of a dog's mouth, with breath in it.
Buffer bark(double hz, double seconds, Noise& noise) {
    Buffer out(samples_for(seconds), 0.0f);
    Biquad f1 = Biquad::bandpass(800, 2.5);
    Biquad f2 = Biquad::bandpass(1500, 3);
    Biquad f3 = Biquad::bandpass(2600, 4);
    Biquad soften = Biquad::lowpass(5000);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double x = t / seconds;
        // Up at the onset, then falling as the breath runs out.
        const double f = hz * (1 + 0.25 * std::sin(kTau / 2 * x)) * (1 - 0.25 * x);
        phase += kTau * f / kRate;
        const int harmonics = std::max(1, static_cast<int>(5000 / f));
        double voice = 0;
        for (int k = 1; k <= harmonics; ++k)
            voice += std::sin(k * phase) / std::pow(k, 0.7);
        // Every other period weaker: the rasp of a real bark.
        voice *= 1 + 0.4 * std::sin(phase / 2);
        // A quick bite, then dying; the last third fades out smoothly.
        const float env = strike(t, 0.006, seconds * 0.35) *
                          static_cast<float>(std::sin(kTau / 4 * std::min(1.0, (1 - x) / 0.3)));
        const float source = env * static_cast<float>(0.25 * voice + 0.6 * noise.white());
        out[i] = soften.process(f1.process(source) + 0.7f * f2.process(source) +
                                0.35f * f3.process(source));
    }
    fade_edges(out, 0.003);
    return out;
}

// A gull's cry, "kee-ow": a harsh falling call with a quick wobble.
Buffer gull(Noise& noise, double seconds) {
    Buffer out(samples_for(seconds), 0.0f);
    Biquad rasp = Biquad::bandpass(2600, 2);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double x = t / seconds;
        const double hz = (1500 + 500 * std::sin(kTau / 2 * std::min(1.0, x * 2.5))) *
                          (1 - 0.3 * x) * (1 + 0.02 * std::sin(kTau * 28 * t));
        phase += kTau * hz / kRate;
        const double voice =
            std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
        const double env = std::sin(kTau / 2 * x);
        out[i] = static_cast<float>(env * (0.6 * voice + 0.8 * rasp.process(noise.white())));
    }
    return out;
}

}  // namespace

Buffer rain() {
    constexpr double kLoop = 6, kCrossfade = 0.4, kWarmUp = 0.2;  // seconds
    const std::size_t n = samples_for(kWarmUp + kLoop + kCrossfade);
    Buffer out(n, 0.0f);
    Noise noise(2);
    // The hiss of rain falling everywhere at once, brightest around 5 kHz,
    // over the softer patter on nearby surfaces.
    Biquad low_cut = Biquad::highpass(800);
    Biquad high_cut = Biquad::lowpass(9000);
    Biquad sheen = Biquad::bandpass(5000, 0.7);
    Biquad patter = Biquad::bandpass(1200, 0.5);
    for (std::size_t i = 0; i < n; ++i) {
        const float p = noise.pink();
        out[i] = 0.8f * high_cut.process(low_cut.process(p)) + 0.2f * patter.process(p) +
                 0.12f * sheen.process(noise.white());
    }
    // Drops on the road, roofs and the bus: tiny damped pings, mostly soft,
    // about 70 a second; now and then a heavier drip from a gutter.
    Buffer ping;
    for (double t = 0; t < kWarmUp + kLoop + kCrossfade;) {
        t += -std::log(noise.uniform(0.001, 1.0)) / 70;
        const double hz = noise.uniform(1800, 5500), tau = noise.uniform(0.0015, 0.004);
        ping.assign(samples_for(tau * 6), 0.0f);
        for (std::size_t i = 0; i < ping.size(); ++i)
            ping[i] = static_cast<float>(std::sin(kTau * hz * time_of(i))) *
                      strike(time_of(i), 0.0002, tau);
        mix_into(out, ping, t, static_cast<float>(0.35 * std::pow(noise.uniform(0, 1), 3)));
    }
    for (double t = 0; t < kWarmUp + kLoop + kCrossfade;) {
        t += -std::log(noise.uniform(0.001, 1.0)) / 1.2;
        mix_into(out, whistle(900, 1300, 0.03), t, static_cast<float>(noise.uniform(0.1, 0.25)));
    }
    out.resize(n);
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(samples_for(kWarmUp)));
    Buffer loop = make_loop(out, kLoop, kCrossfade);
    set_rms(loop, 0.045f, 0.3f);
    return loop;
}

Buffer city_ambience() {
    constexpr double kLoop = 12, kCrossfade = 0.8;  // seconds
    Buffer bed = traffic(kLoop + kCrossfade, 12, 300, 5);
    Buffer loop = make_loop(bed, kLoop, kCrossfade);
    set_rms(loop, 0.04f, 0.25f);
    Noise noise(44);
    for (double at : {1.5, 5.2, 9.4})
        mix_wrapped(loop, twitter(noise, 2 + static_cast<int>(noise.uniform(0, 3))), at, 0.06f);
    return loop;
}

Buffer night_ambience() {
    constexpr double kLoop = 8, kCrossfade = 0.5;  // seconds
    Buffer bed = traffic(kLoop + kCrossfade, 8, 220, 2);
    Buffer loop = make_loop(bed, kLoop, kCrossfade);
    set_rms(loop, 0.025f, 0.2f);
    // Two crickets, each chirping at a rate that fits the loop a whole
    // number of times, so that their rhythm runs on across the seam.
    struct Cricket {
        double hz;
        int chirps;  // in one loop
        int pulses;  // in one chirp
        float level;
    };
    for (const Cricket& c : {Cricket{4400, 14, 3, 0.03f}, Cricket{4950, 11, 4, 0.022f}}) {
        Buffer chirp(samples_for(c.pulses * 0.028), 0.0f);
        for (std::size_t i = 0; i < chirp.size(); ++i) {
            const double t = time_of(i);
            const double in_pulse = std::fmod(t, 0.028);
            const float gate = in_pulse < 0.012 ? std::sin(kTau / 2 * in_pulse / 0.012) : 0.0f;
            chirp[i] = gate * static_cast<float>(std::sin(kTau * c.hz * t));
        }
        for (int k = 0; k < c.chirps; ++k)
            mix_wrapped(loop, chirp, (k + 0.3) * kLoop / c.chirps, c.level);
    }
    return loop;
}

Buffer park_ambience() {
    // Leaves in a light wind over far-off traffic, and birds all round.
    constexpr double kLoop = 12, kCrossfade = 0.8;  // seconds
    Buffer bed = traffic(kLoop + kCrossfade, 21, 200, 1);
    Noise noise(23);
    Biquad leaves = Biquad::bandpass(3000, 0.5);
    for (std::size_t i = 0; i < bed.size(); ++i)
        bed[i] = 0.3f * bed[i] + 0.5f * swell(time_of(i) * 1.7, 5) * swell(time_of(i), 9) *
                                     leaves.process(noise.pink());
    Buffer loop = make_loop(bed, kLoop, kCrossfade);
    set_rms(loop, 0.03f, 0.2f);
    for (double at : {0.8, 2.9, 4.4, 6.1, 8.3, 10.2})
        mix_wrapped(loop, twitter(noise, 2 + static_cast<int>(noise.uniform(0, 4))), at, 0.07f);
    mix_wrapped(loop, whistle(1900, 2150, 0.14), 3.6, 0.05f);
    mix_wrapped(loop, whistle(2450, 2200, 0.11), 3.8, 0.05f);
    return loop;
}

Buffer harbour_ambience() {
    // Water slapping at the quay in slow waves, gulls now and then.
    constexpr double kLoop = 10, kCrossfade = 0.8;  // seconds
    const std::size_t n = samples_for(kLoop + kCrossfade);
    Buffer bed(n, 0.0f);
    Noise noise(77);
    Biquad swash = Biquad::lowpass(400);
    Biquad splash = Biquad::bandpass(900, 0.7);
    Biquad foam = Biquad::bandpass(2500, 0.6);
    Biquad dc = Biquad::highpass(30);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = time_of(i);
        // Waves every 3.3 and 2.5 seconds, a whole number of times a loop.
        const double wave =
            0.5 + 0.3 * std::sin(kTau * t * 3 / kLoop) + 0.2 * std::sin(kTau * t * 4 / kLoop + 1);
        const auto w = static_cast<float>(wave);
        // The swell rumbles; each crest breaks into a splash and foam.
        bed[i] = dc.process(w * 2.5f * swash.process(noise.brown()) +
                            1.5f * w * w * splash.process(noise.pink()) +
                            0.6f * w * w * w * foam.process(noise.white()));
    }
    Buffer loop = make_loop(bed, kLoop, kCrossfade);
    set_rms(loop, 0.04f, 0.25f);
    mix_wrapped(loop, gull(noise, 0.45), 2.5, 0.05f);
    mix_wrapped(loop, gull(noise, 0.35), 2.95, 0.04f);
    mix_wrapped(loop, gull(noise, 0.5), 7.2, 0.035f);
    return loop;
}

Buffer church_bells() {
    // Four bells rung down the scale twice, heard from a few streets away.
    constexpr int kE4 = -5, kD4 = -7, kC4 = -9, kG3 = -14;
    constexpr double kApart = 0.75;  // seconds between strikes
    Buffer out;
    int strike_index = 0;
    for (int pitch : {kE4, kD4, kC4, kG3}) {
        const Buffer rung = bell(note(pitch), 4.0);
        mix_into(out, rung, kApart * strike_index, 0.5f);
        mix_into(out, rung, kApart * (strike_index + 4), 0.5f);
        ++strike_index;
    }
    Biquad distance = Biquad::lowpass(5000);
    for (float& s : out)
        s = distance.process(s);
    return finished_in_room(out, 1.5, 0.25f, 0.45f);
}

Buffer dog_bark() {
    Noise noise(3);
    Buffer out;
    mix_into(out, bark(480, 0.17, noise), 0.0, 1.0f);
    mix_into(out, bark(440, 0.2, noise), 0.32, 0.9f);
    return finished_in_room(out, 0.5, 0.18f, 0.5f);
}

Buffer birdsong() {
    // A blackbird's phrase: three fluted notes, then a twitter.
    Noise noise(7);
    Buffer out;
    mix_into(out, whistle(1900, 2150, 0.14), 0.0, 0.9f);
    mix_into(out, whistle(2450, 2200, 0.11), 0.19, 1.0f);
    mix_into(out, whistle(1700, 1760, 0.2), 0.36, 0.8f);
    mix_into(out, twitter(noise, 5), 0.66, 0.45f);
    return finished_in_room(out, 0.6, 0.15f, 0.35f);
}

}  // namespace vm::clips::recipe
