// Writes the program's default sound cues as 16-bit mono 44.1 kHz PCM WAV
// files: Start.wav, Pause.wav, Weiter.wav, Stopp.wav and Hupe.wav.
//
// Usage: make-cues OUTDIR
//
// Build: g++ -std=c++17 -O2 -Wall -Wextra -o make-cues tools/make-cues.cpp
//
// Every cue is synthesised from sine partials, so the output is the same on
// every run. Each one gets a short raised-cosine fade at both ends against
// clicks and is scaled to a peak of -3 dBFS.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;
constexpr double PeakDbfs = -3.0;

using Signal = std::vector<double>;

Signal silence(double seconds) {
    return Signal(static_cast<std::size_t>(std::lround(seconds * Rate)), 0.0);
}

// A raised-cosine ramp from 0 to 1 as x goes from 0 to 1.
double ramp(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(Pi * x);
}

// One struck note added into `out`: partials of `freq` with the relative
// levels `partials`, a quick rise over `attack` seconds, an exponential
// decay with time constant `decay`, and a release over the last 20 ms of
// `length`.
void addNote(Signal& out, double start, double length, double freq,
             const std::vector<double>& partials, double attack, double decay) {
    const double release = 0.02;
    const auto first = static_cast<std::size_t>(std::lround(start * Rate));
    const auto count = static_cast<std::size_t>(std::lround(length * Rate));
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double envelope =
            ramp(t / attack) * std::exp(-t / decay) * ramp((length - t) / release);
        double value = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k)
            value += partials[k] * std::sin(2.0 * Pi * freq * static_cast<double>(k + 1) * t);
        out[first + i] += envelope * value;
    }
}

// A horn voice: a band-limited buzzy tone (harmonic n at level 1/n, up to
// 8 kHz) whose pitch rises from 94 % to its full value over the first 70 ms,
// as a blown horn settles.
void addHornVoice(Signal& out, double freq, double phaseSeed) {
    const int harmonics = static_cast<int>(8000.0 / freq);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double glide = 0.94 + 0.06 * ramp(t / 0.07);
        phase += 2.0 * Pi * freq * glide / Rate;
        double value = 0.0;
        for (int n = 1; n <= harmonics; ++n)
            value += std::sin(n * phase + phaseSeed * n * n) / n;
        out[i] += value;
    }
}

// A gentle one-pole low-pass at `cutoff` Hz, to take the edge off a bright
// tone.
void soften(Signal& s, double cutoff) {
    const double a = 1.0 - std::exp(-2.0 * Pi * cutoff / Rate);
    double state = 0.0;
    for (double& v : s) {
        state += a * (v - state);
        v = state;
    }
}

// Fades both ends over `fade` seconds and scales the peak to PeakDbfs.
void finish(Signal& s, double fade) {
    const std::size_t edge = std::min(s.size() / 2, static_cast<std::size_t>(fade * Rate));
    for (std::size_t i = 0; i < edge; ++i) {
        const double gain = ramp(static_cast<double>(i) / static_cast<double>(edge));
        s[i] *= gain;
        s[s.size() - 1 - i] *= gain;
    }
    double peak = 0.0;
    for (const double v : s)
        peak = std::max(peak, std::abs(v));
    if (peak > 0.0) {
        const double scale = std::pow(10.0, PeakDbfs / 20.0) / peak;
        for (double& v : s)
            v *= scale;
    }
}

// Start: a rising three-note chime (A5, C#6, E6).
Signal startCue() {
    Signal s = silence(0.6);
    const std::vector<double> bell = {1.0, 0.35, 0.12};
    addNote(s, 0.00, 0.60, 880.00, bell, 0.005, 0.20);
    addNote(s, 0.15, 0.45, 1108.73, bell, 0.005, 0.20);
    addNote(s, 0.30, 0.30, 1318.51, bell, 0.005, 0.25);
    finish(s, 0.005);
    return s;
}

// A soft two-tone signal of 0.3 s: `first` then `second`, nearly pure sines.
Signal twoTone(double first, double second) {
    Signal s = silence(0.3);
    const std::vector<double> soft = {1.0, 0.08};
    addNote(s, 0.00, 0.15, first, soft, 0.012, 0.5);
    addNote(s, 0.15, 0.15, second, soft, 0.012, 0.5);
    finish(s, 0.005);
    return s;
}

// Pause falls from A5 to E5; Weiter rises from E5 to A5.
Signal pauseCue() {
    return twoTone(880.00, 659.26);
}
Signal resumeCue() {
    return twoTone(659.26, 880.00);
}

// How a horn's voices are blown: the attack, the sag over its length, the
// release, how hard it is overdriven and where its top is softened.
struct Blowing {
    double attack;
    double sag;
    double release;
    double drive;
    double softenAbove;
};

void blow(Signal& s, const Blowing& b) {
    const double length = static_cast<double>(s.size()) / Rate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double envelope =
            ramp(t / b.attack) * (1.0 - b.sag * t / length) * ramp((length - t) / b.release);
        s[i] = std::tanh(b.drive * s[i]) * envelope;
    }
    soften(s, b.softenAbove);
    finish(s, 0.01);
}

// Stopp: an arena horn of 1.2 s, three buzzy voices in a major chord,
// slightly overdriven and softened, with a blown attack, a slow sag and a
// soft release.
Signal stopCue() {
    Signal s = silence(1.2);
    addHornVoice(s, 185.00, 0.3);
    addHornVoice(s, 233.08, 1.1);
    addHornVoice(s, 277.18, 2.3);
    blow(s, {0.04, 0.12, 0.15, 0.6, 4000.0});
    return s;
}

// Hupe: the arena horn the timekeeper sounds, 1.5 s, lower and rougher
// than Stopp (a minor third and a fifth over A2 with a detuned twin), so
// the two are told apart when both play at a period's end.
Signal hornCue() {
    Signal s = silence(1.5);
    addHornVoice(s, 110.00, 0.7);
    addHornVoice(s, 110.90, 1.9);
    addHornVoice(s, 130.81, 0.2);
    addHornVoice(s, 164.81, 2.9);
    blow(s, {0.05, 0.08, 0.2, 0.8, 3000.0});
    return s;
}

void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const Signal& s) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);       // size of the format chunk
    put(out, 1, 2);        // PCM
    put(out, 1, 2);        // mono
    put(out, Rate, 4);     // samples per second
    put(out, Rate * 2, 4); // bytes per second
    put(out, 2, 2);        // bytes per sample frame
    put(out, 16, 2);       // bits per sample
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (const double v : s) {
        const long sample = std::clamp(std::lround(v * 32767.0), -32768L, 32767L);
        put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(sample)) & 0xFFFF, 2);
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "make-cues");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);

    const struct {
        const char* name;
        Signal (*make)();
    } cues[] = {{"Start.wav", startCue},
                {"Pause.wav", pauseCue},
                {"Weiter.wav", resumeCue},
                {"Stopp.wav", stopCue},
                {"Hupe.wav", hornCue}};
    int failures = 0;
    for (const auto& cue : cues) {
        const std::filesystem::path path = dir / cue.name;
        if (writeWav(path, cue.make())) {
            std::printf("%s\n", path.string().c_str());
        } else {
            std::fprintf(stderr, "make-cues: cannot write %s\n", path.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
