// Writes the game's sound effects (short tones and noise envelopes) as WAV files:
//   sound_gen [folder]      (default: the source tree's content/sounds)
// The output is the same on every run, so regenerating changes nothing unless this file does.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/asset_gen/sound_file.h"

namespace {

using assetgen::Noise;
using assetgen::Samples;

// The makers turn seconds into sample counts with this rate, while main calls normalizeSound and
// writeSound without one, so they use their default, kSoundRate. If the two differed, clips would
// play at the wrong speed and pitch.
constexpr int kRate = assetgen::kSoundRate;
constexpr float kTau = 6.28318530718f;

Samples silence(float seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }
float timeOf(size_t i) { return static_cast<float>(i) / kRate; }

// Attack then exponential fall, so nothing starts or stops with a crack.
float envelope(float t, float attack, float decay) {
    // An attack of 0 never reaches this division, because t starts at 0.
    if (t < attack) return t / attack;
    // decay is the time to fall to about 37%, not the length of the sound: with attack 0.001 and
    // decay 0.006, the level at 0.007 s is exp(-1).
    return std::exp(-(t - attack) / decay);
}

// A tone whose frequency follows `freq(t)`, its phase summed so sweeps stay smooth.
void addTone(Samples& out, float start, float seconds, const std::function<float(float)>& freq, float amplitude, float attack,
             float decay, float overtone = 0) {
    size_t from = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(seconds * kRate);
    // Only ever grows the clip, so a maker may start from an empty one or layer sounds over what
    // is already there.
    if (out.size() < from + n) out.resize(from + n, 0.0f);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        // Time runs from this tone's own start, not the clip's, so freq and the envelope behave
        // the same wherever the tone is placed.
        float t = timeOf(i);
        phase += kTau * freq(t) / kRate;
        // The overtone is the third harmonic; taking it from the same phase keeps it locked to the
        // tone during sweeps.
        float wave = std::sin(phase) + overtone * std::sin(3 * phase);
        out[from + i] += amplitude * envelope(t, attack, decay) * wave;
    }
}

void addNoise(Samples& out, float start, float seconds, float amplitude, float attack, float decay, float brightness) {
    // Each call starts from the default seed, so layers differ only in envelope, level and
    // brightness, not in the underlying sequence.
    Noise noise;
    size_t from = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(seconds * kRate);
    if (out.size() < from + n) out.resize(from + n, 0.0f);
    float low = 0;
    for (size_t i = 0; i < n; ++i) {
        float white = noise.next();
        low += (white - low) * (1 - brightness);  // one-pole smoothing: lower brightness, duller noise
        // At brightness 0.9, low moves a tenth of the way to each new sample and the output is
        // what remains above it, without the slow swings. At 0.5 or below, low itself is the
        // output.
        float v = brightness > 0.5f ? white - low : low;
        out[from + i] += amplitude * envelope(timeOf(i), attack, decay) * v;
    }
}

auto constant(float hz) {
    // Captures hz by value, since the lambda outlives this call.
    return [hz](float) { return hz; };
}

Samples click() {
    Samples s = silence(0.04f);
    addTone(s, 0, 0.04f, constant(2000), 0.8f, 0.001f, 0.006f);
    addNoise(s, 0, 0.01f, 0.4f, 0.0005f, 0.002f, 0.9f);
    return s;
}

Samples collect() {
    Samples s = silence(0.28f);
    // Rises steadily from 600 Hz to 1440 Hz at 0.28 s.
    addTone(
        s, 0, 0.28f, [](float t) { return 600 + 3000 * t; }, 0.7f, 0.005f, 0.09f, 0.2f);
    return s;
}

Samples coin() {
    Samples s;
    addTone(s, 0, 0.09f, constant(987.77f), 0.6f, 0.002f, 0.2f, 0.3f);
    // Starts 0.01 s before the first note ends, so the two overlap, and extends the clip to 0.48
    // s.
    addTone(s, 0.08f, 0.4f, constant(1318.51f), 0.6f, 0.002f, 0.12f, 0.3f);
    return s;
}

Samples win() {
    Samples s;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        float start = 0.12f * static_cast<float>(i);
        // Notes start every 0.12 s but last 0.2 s, so neighbours overlap; the last rings from 0.36
        // s to 1.06 s.
        float length = i == 3 ? 0.7f : 0.2f;
        float hz = notes[i];
        addTone(
            s, start, length, [hz](float t) { return hz * (1 + 0.004f * std::sin(kTau * 6 * t)); }, 0.5f, 0.005f,
            i == 3 ? 0.25f : 0.08f, 0.25f);
    }
    return s;
}

Samples lose() {
    Samples s;
    addTone(
        s, 0, 0.9f, [](float t) { return 392.0f * std::pow(0.5f, t / 0.9f * 0.6f); }, 0.6f, 0.01f, 0.35f, 0.15f);
    // Uses the same falling exponent as the tone above, so it stays exactly an octave below while
    // that one slides from 392 to about 259 Hz.
    addTone(
        s, 0, 0.9f, [](float t) { return 196.0f * std::pow(0.5f, t / 0.9f * 0.6f); }, 0.3f, 0.01f, 0.35f);
    return s;
}

Samples pop() {
    Samples s = silence(0.1f);
    addTone(
        s, 0, 0.1f, [](float t) { return 900 * std::exp(-t * 18) + 180; }, 0.9f, 0.001f, 0.03f);
    addNoise(s, 0, 0.008f, 0.3f, 0.0005f, 0.002f, 0.9f);
    return s;
}

Samples cut() {
    Samples s = silence(0.16f);
    addNoise(s, 0, 0.16f, 0.8f, 0.004f, 0.04f, 0.9f);
    // Falls from 3000 to 2000 Hz in 0.05 s. The line reaches zero at 0.15 s, so a longer tone
    // needs a gentler slope.
    addTone(
        s, 0, 0.05f, [](float t) { return 3000 - 20000 * t; }, 0.2f, 0.001f, 0.015f);
    return s;
}

Samples squeeze() {
    Samples s = silence(0.45f);
    addTone(
        s, 0, 0.45f, [](float t) { return 170 + 40 * std::sin(kTau * 11 * t) + 120 * t; }, 0.6f, 0.08f, 0.25f, 0.3f);
    // Shares the tone's attack and decay, so both swell and fade together.
    addNoise(s, 0, 0.45f, 0.15f, 0.08f, 0.25f, 0.2f);
    return s;
}

// A soft, round tap for interface buttons: a short wooden knock falling in pitch.
Samples uiClick() {
    Samples s = silence(0.07f);
    addTone(
        s, 0, 0.07f, [](float t) { return 1250 * std::exp(-t * 30) + 520; }, 0.8f, 0.0015f, 0.018f, 0.12f);
    addNoise(s, 0, 0.012f, 0.12f, 0.0005f, 0.003f, 0.3f);
    return s;
}

// The celebration's bell: a rising major arpeggio of bell tones with a sparkle on top.
Samples chime() {
    Samples s;
    const float notes[] = {783.99f, 987.77f, 1174.66f, 1567.98f};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.07f * static_cast<float>(i), hz = notes[i];
        addTone(s, start, 1.0f, constant(hz), 0.45f, 0.002f, 0.28f, 0.18f);
        // An inharmonic partial, as a struck bell has.
        addTone(s, start, 0.5f, constant(hz * 2.76f), 0.12f, 0.001f, 0.08f);
    }
    // Enters one 0.07 s step after the last bell and ends at 0.63 s, well inside the 1.21 s clip,
    // so it adds no length.
    addNoise(s, 0.28f, 0.35f, 0.05f, 0.01f, 0.1f, 0.95f);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : std::string(FB_CONTENT_DIR) + "/sounds";
    struct Clip {
        const char* name;
        Samples (*make)();
    };
    // The name becomes the file name, so renaming an entry writes a new file and leaves the old
    // one in place.
    const Clip clips[] = {{"click", click}, {"collect", collect}, {"coin", coin},       {"win", win},          {"lose", lose},
                          {"pop", pop},     {"cut", cut},         {"squeeze", squeeze}, {"ui_click", uiClick}, {"chime", chime}};
    int failures = 0;
    for (const Clip& c : clips) {
        Samples s = c.make();
        // Amplitudes in the makers therefore only set the balance within a clip; layers may sum
        // past 1, as this brings the peak to 0.8.
        assetgen::normalizeSound(s, 0.8f);
        std::string path = (folder / (std::string(c.name) + ".wav")).string();
        std::string error;
        if (assetgen::writeSound(path, s, error)) {
            std::printf("%s  %.3f s\n", path.c_str(), static_cast<double>(s.size()) / kRate);
        } else {
            std::fprintf(stderr, "sound_gen: %s\n", error.c_str());
            // A failed clip does not stop the others; it only turns the exit status to 1.
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
