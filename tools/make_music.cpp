// Makes the game's background music, a calm ten-second loop in D dorian, so the game ships no
// recorded sound of unknown origin. Every note and echo is rendered on a circle of samples (a
// tail running past the end continues at the start), so the loop has no seam and needs no fade.
//
//   make_music OUT.wav    writes 22050 Hz mono 16-bit PCM and checks peak, DC and the seam
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kBpm = 96.0;
constexpr double kBeat = 60.0 / kBpm; // s
constexpr double kEighth = kBeat / 2; // s
constexpr double kBar = 4 * kBeat;    // s
constexpr int kBars = 4;
constexpr double kPeak = 0.7; // of full scale, leaving room for the encoder's ripple

using Buffer = std::vector<double>;

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Adds one sample at a position that wraps around the loop.
void addWrapped(Buffer& b, long i, double v) {
    const long n = static_cast<long>(b.size());
    b[static_cast<std::size_t>(((i % n) + n) % n)] += v;
}

// A soft pad note: a few falling partials, two voices a few cents apart for width, slow
// raised-cosine swell and a long release into the next chord.
void padNote(Buffer& b, double start, double hold, int midi, double gain) {
    const double attack = 0.9, release = 1.4;
    const double hz = midiHz(midi);
    const long first = std::lround(start * kRate);
    const long count = std::lround((hold + release) * kRate);
    for (long k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kRate;
        double env = 1.0;
        if (t < attack) env = 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        if (t > hold)
            env *= 0.5 + 0.5 * std::cos(std::numbers::pi * std::min(1.0, (t - hold) / release));
        double s = 0;
        for (int p = 1; p <= 5; ++p) {
            const double amp = 1.0 / std::pow(p, 1.8);
            for (double cents : {-4.0, 4.0}) {
                const double f = hz * p * std::pow(2.0, cents / 1200.0);
                if (f < kRate / 2.0 * 0.9) s += amp * std::sin(2 * std::numbers::pi * f * t);
            }
        }
        addWrapped(b, first + k, gain * env * s * 0.5);
    }
}

// A plucked note: quick attack, each partial dying faster the higher it is, like a soft harp.
void pluckNote(Buffer& b, double start, int midi, double gain) {
    const double hz = midiHz(midi);
    const long first = std::lround(start * kRate);
    const long count = std::lround(2.5 * kRate);
    for (long k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double attack = std::min(1.0, t / 0.006);
        // The last 0.2 s fades to silence so the truncated tail ends without a step.
        const double tail = std::min(1.0, (2.5 - t) / 0.2);
        double s = 0;
        for (int p = 1; p <= 6; ++p) {
            const double f = hz * p;
            if (f > kRate / 2.0 * 0.9) break;
            const double decay = std::exp(-t * 1.6 * std::pow(p, 0.8));
            s += decay / p * std::sin(2 * std::numbers::pi * f * t);
        }
        addWrapped(b, first + k, gain * attack * tail * s);
    }
}

// A round bass under each chord.
void bassNote(Buffer& b, double start, double hold, int midi, double gain) {
    const double hz = midiHz(midi);
    const long first = std::lround(start * kRate);
    const double release = 0.8;
    const long count = std::lround((hold + release) * kRate);
    for (long k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kRate;
        double env = std::min(1.0, t / 0.08) * (0.6 + 0.4 * std::exp(-t * 2.0));
        if (t > hold)
            env *= 0.5 + 0.5 * std::cos(std::numbers::pi * std::min(1.0, (t - hold) / release));
        const double s = std::sin(2 * std::numbers::pi * hz * t) +
                         0.25 * std::sin(2 * std::numbers::pi * 2 * hz * t);
        addWrapped(b, first + k, gain * env * s);
    }
}

// A feedback echo solved on the circle: repeated passes converge to the loop's steady state,
// where the echoes of the last bar sound over the first.
Buffer circularEcho(const Buffer& dry, double delaySeconds, double feedback) {
    const long n = static_cast<long>(dry.size());
    const long d = std::lround(delaySeconds * kRate);
    Buffer wet(dry.size(), 0.0);
    for (int pass = 0; pass < 24; ++pass) {
        Buffer next(dry.size());
        for (long i = 0; i < n; ++i)
            next[static_cast<std::size_t>(i)] =
                dry[static_cast<std::size_t>(i)] +
                feedback * wet[static_cast<std::size_t>(((i - d) % n + n) % n)];
        wet.swap(next);
    }
    return wet;
}

// A gentle one-pole low-pass, run twice round so its state at the start is the loop's own.
void circularLowPass(Buffer& b, double cutoffHz) {
    const double a = std::exp(-2 * std::numbers::pi * cutoffHz / kRate);
    double y = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (double& x : b) {
            y = (1 - a) * x + a * y;
            if (pass == 1) x = y;
        }
    }
}

Buffer compose() {
    const std::size_t length = static_cast<std::size_t>(std::lround(kBars * kBar * kRate));
    Buffer pad(length, 0.0), bass(length, 0.0), melody(length, 0.0);

    // i - IV - VII - v in D dorian: Dm7, G(add9), Cmaj7, Am7, then round to Dm7 again.
    const int chords[kBars][4] = {
        {50, 57, 60, 65}, {55, 59, 62, 69}, {48, 55, 59, 64}, {45, 52, 55, 60}};
    const int roots[kBars] = {38, 43, 36, 33};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int note : chords[bar])
            padNote(pad, bar * kBar, kBar, note, 0.22);
        bassNote(bass, bar * kBar, kBar * 0.85, roots[bar], 0.30);
    }
    circularLowPass(pad, 1800);

    struct Pluck {
        int eighth; // position in the loop, in eighth notes
        int midi;
    };
    const Pluck tune[] = {{0, 69},  {2, 72},  {4, 74},  {7, 72},  {8, 71},
                          {10, 74}, {12, 69}, {16, 67}, {18, 76}, {20, 74},
                          {22, 71}, {24, 72}, {27, 69}, {28, 67}, {30, 64}};
    for (const Pluck& p : tune)
        pluckNote(melody, p.eighth * kEighth, p.midi, 0.30);
    // A dotted-eighth echo, the usual way to make a sparse line feel like a room.
    const Buffer echoed = circularEcho(melody, 3 * kEighth / 2, 0.35);

    Buffer mix(length);
    for (std::size_t i = 0; i < length; ++i)
        mix[i] = pad[i] + bass[i] + 0.6 * melody[i] + 0.4 * (echoed[i] - melody[i]);

    double mean = 0;
    for (double x : mix)
        mean += x;
    mean /= static_cast<double>(length);
    double peak = 0;
    for (double& x : mix) {
        x -= mean;
        peak = std::max(peak, std::abs(x));
    }
    for (double& x : mix)
        x *= kPeak / peak;
    return mix;
}

std::vector<std::int16_t> toPcm(const Buffer& b) {
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767.0));
    return out;
}

// What cannot be listened to is measured: loud enough but not clipping, centred, and with a
// seam no bigger than an ordinary step between neighbouring samples.
bool check(const std::vector<std::int16_t>& pcm) {
    double peak = 0, sum = 0, stepSq = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const double x = pcm[i] / 32768.0;
        peak = std::max(peak, std::abs(x));
        sum += x;
        if (i > 0) stepSq += std::pow(x - pcm[i - 1] / 32768.0, 2);
    }
    const double dc = sum / static_cast<double>(pcm.size());
    const double stepRms = std::sqrt(stepSq / static_cast<double>(pcm.size() - 1));
    const double seam = std::abs(pcm.front() - pcm.back()) / 32768.0;
    std::printf("%zu samples (%.2f s), peak %.3f, dc %.5f, seam %.5f, typical step %.5f\n",
                pcm.size(), static_cast<double>(pcm.size()) / kRate, peak, dc, seam, stepRms);
    return peak < 0.9 && peak > 0.3 && std::abs(dc) < 0.001 && seam < 4 * stepRms + 1.0 / 32768;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_music OUT.wav\n";
        return 2;
    }
    const std::vector<std::int16_t> pcm = toPcm(compose());
    if (!tools::writeWav(argv[1], pcm, kRate)) {
        std::cerr << "make_music: cannot write " << argv[1] << "\n";
        return 1;
    }
    if (!check(pcm)) {
        std::cerr << "make_music: the loop fails its checks\n";
        return 1;
    }
    return 0;
}
