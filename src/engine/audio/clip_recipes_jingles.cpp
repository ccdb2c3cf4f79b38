// Jingles and the interface's sounds: coins, the finish and complete
// fanfares, the fail sting and the button click. All in C major, bright and
// short, so that they sit over the engine and the rain.

#include <cmath>

#include "engine/audio/clip_recipes.h"
#include "engine/audio/synth_voices.h"

namespace vm::clips::recipe {

using namespace synth;

namespace {

// Semitones from A4 of the notes used below.
constexpr int kG4 = -2, kC5 = 3, kE5 = 7, kG5 = 10, kB5 = 14, kE6 = 19, kG6 = 22;
constexpr int kC4 = -9, kE4 = -5, kC7 = 27, kE7 = 31, kG7 = 34;

struct Note {
    int pitch;      // semitones from A4
    double at;      // seconds
    double length;  // seconds
    float gain;
};

Buffer brass_line(std::initializer_list<Note> notes, double brightness, double vibrato = 0.006) {
    Buffer out;
    for (const Note& n : notes)
        mix_into(out, brass(note(n.pitch), n.length, brightness, vibrato), n.at, n.gain);
    return out;
}

// A low drum under an arrival: a thump that sags in pitch.
Buffer thump(double hz, double seconds) {
    Buffer out(samples_for(seconds), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        phase += kTau * hz * (1 + 0.5 * std::exp(-t / 0.03)) / kRate;
        out[i] = static_cast<float>(std::sin(phase)) * strike(t, 0.002, seconds * 0.3);
    }
    return out;
}

}  // namespace

Buffer coin_chime() {
    Buffer out;
    mix_into(out, chime(note(kB5), 0.25), 0.0, 0.7f);
    mix_into(out, chime(note(kE6), 0.6), 0.075, 1.0f);
    mix_into(out, chime(note(kE7), 0.3), 0.075, 0.18f);
    return finished_in_room(out, 0.5, 0.15f, 0.45f);
}

Buffer finish_fanfare() {
    // A quick rising call: G, C, E and a held G.
    Buffer out = brass_line({{kG4, 0.0, 0.16, 0.8f},
                             {kC5, 0.1, 0.16, 0.8f},
                             {kE5, 0.2, 0.16, 0.85f},
                             {kG5, 0.3, 0.7, 1.0f}},
                            0.8);
    mix_into(out, chime(note(kG6), 0.8), 0.3, 0.15f);
    return finished_in_room(out, 0.8, 0.2f, 0.5f);
}

Buffer complete_fanfare() {
    // The call of the finish rising once more, landing on a full chord
    // with a drum and a sparkle.
    Buffer out = brass_line({{kG4, 0.0, 0.12, 0.75f},
                             {kC5, 0.14, 0.12, 0.8f},
                             {kE5, 0.28, 0.12, 0.85f},
                             {kG5, 0.42, 0.33, 0.95f},
                             {kE5, 0.8, 0.13, 0.8f},
                             {kG5, 0.96, 1.1, 1.0f}},
                            0.85);
    mix_into(out, brass_line({{kC4, 0, 1.1, 1}, {kE4, 0, 1.1, 0.9f}, {kG4, 0, 1.1, 0.9f}}, 0.4),
             0.96, 0.3f);
    mix_into(out, thump(65, 0.6), 0.96, 0.5f);
    mix_into(out, chime(note(kC7), 0.4), 0.96, 0.12f);
    mix_into(out, chime(note(kE7), 0.4), 1.02, 0.12f);
    mix_into(out, chime(note(kG7), 0.5), 1.08, 0.12f);
    return finished_in_room(out, 1.2, 0.22f, 0.55f);
}

Buffer fail_sting() {
    // The sad trombone: four falling semitones, the last one long and
    // wobbling, each opening like a muted "wah".
    constexpr int kD4 = -7, kCs4 = -8, kB3 = -10;
    struct Wah {
        int pitch;
        double at, length;
        double vibrato;
    };
    static constexpr Wah kWahs[] = {{kD4, 0.0, 0.28, 0.0},
                                    {kCs4, 0.32, 0.28, 0.0},
                                    {kC4, 0.64, 0.28, 0.0},
                                    {kB3, 0.96, 1.0, 0.025}};
    Buffer out;
    for (const Wah& w : kWahs) {
        Buffer n = brass(note(w.pitch), w.length, 0.3, w.vibrato);
        Biquad mute = Biquad::lowpass(500);
        for (std::size_t i = 0; i < n.size(); ++i) {
            const double open = std::min(1.0, time_of(i) / 0.2);
            mute.set_lowpass(500 + 1400 * open, 1.2);
            n[i] = mute.process(n[i]);
        }
        mix_into(out, n, w.at, 1.0f);
    }
    // Held notes carry more energy than the fanfares' quick ones: a lower
    // peak makes it as loud.
    return finished_in_room(out, 0.9, 0.18f, 0.35f);
}

Buffer button_click() {
    // A soft tock: two short damped tones and a tick of noise.
    Buffer out(samples_for(0.06), 0.0f);
    Noise noise(5);
    Biquad tick = Biquad::lowpass(5000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        out[i] = 0.6f * static_cast<float>(std::sin(kTau * 1700 * t)) * strike(t, 0.0004, 0.006) +
                 0.5f * static_cast<float>(std::sin(kTau * 850 * t)) * strike(t, 0.0006, 0.012) +
                 0.3f * tick.process(noise.white()) * strike(t, 0.0002, 0.0015);
    }
    fade_edges(out, 0.002);
    normalise(out, 0.3f);
    return out;
}

}  // namespace vm::clips::recipe
