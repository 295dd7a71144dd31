// Makes the game's short sound effects from code, as make_music makes the music, so the project
// owns every byte it plays. Each effect is a few enveloped partials and filtered noise, tuned to
// sit under the music: soft, short, and told apart by pitch and shape rather than loudness.
//
//   make_sounds DIR    writes DIR/fx_NAME.wav (22050 Hz mono 16-bit PCM) for every effect and
//                      checks that each starts and ends in silence and neither clips nor drifts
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
constexpr double kTwoPi = 2 * std::numbers::pi;

using Buffer = std::vector<double>;

Buffer silence(double seconds) {
    return Buffer(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

// A fixed noise source (a linear congruential generator), so every build writes the same bytes.
struct Noise {
    std::uint32_t state = 0x2545F491u;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

// A struck partial: `hz` gliding to `hz * glide` over its life, decaying with `decay` per second.
void tone(Buffer& b, double start, double length, double hz, double gain, double decay,
          double glide = 1.0, double attack = 0.004) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    double phase = 0;
    for (long k = 0; k < count && first + k < static_cast<long>(b.size()); ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double f = hz * std::pow(glide, t / length);
        phase += kTwoPi * f / kRate;
        const double env = std::min(1.0, t / attack) * std::exp(-decay * t) *
                           std::min(1.0, (length - t) / 0.01); // no step at the end
        b[static_cast<std::size_t>(first + k)] += gain * env * std::sin(phase);
    }
}

// A plucked note with a few harmonics, each dying faster than the one below.
void pluck(Buffer& b, double start, double length, double hz, double gain) {
    for (int p = 1; p <= 4; ++p)
        tone(b, start, length, hz * p, gain / (p * p), 6.0 * std::pow(p, 0.9));
}

// A burst of noise through a one-pole low-pass at `cutoffHz`, decaying with `decay` per second.
void noiseBurst(Buffer& b, double start, double length, double cutoffHz, double gain, double decay,
                Noise& n) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    const double a = std::exp(-kTwoPi * cutoffHz / kRate);
    double y = 0;
    for (long k = 0; k < count && first + k < static_cast<long>(b.size()); ++k) {
        const double t = static_cast<double>(k) / kRate;
        y = (1 - a) * n.next() + a * y;
        const double env =
            std::min(1.0, t / 0.002) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        b[static_cast<std::size_t>(first + k)] += gain * env * y;
    }
}

// --- the effects ---

Buffer tap(Noise& n) { // a light wooden tick
    Buffer b = silence(0.09);
    tone(b, 0, 0.08, 1250, 0.5, 60, 0.8);
    noiseBurst(b, 0, 0.03, 3000, 0.6, 150, n);
    return b;
}

Buffer pickup(Noise&) { // two rising plucks: into the bag
    Buffer b = silence(0.36);
    pluck(b, 0.0, 0.2, 784, 0.5);
    pluck(b, 0.08, 0.28, 1175, 0.45);
    return b;
}

Buffer fail(Noise& n) { // a dull double thud: no
    Buffer b = silence(0.26);
    for (double at : {0.0, 0.11}) {
        tone(b, at, 0.12, 150, 0.8, 22, 0.75, 0.006);
        tone(b, at, 0.12, 300, 0.25, 30, 0.75, 0.006);
        noiseBurst(b, at, 0.05, 500, 0.5, 60, n);
    }
    return b;
}

Buffer turn(Noise& n) { // stone on stone: a short grinding click
    Buffer b = silence(0.14);
    noiseBurst(b, 0, 0.12, 1400, 0.9, 35, n);
    tone(b, 0, 0.07, 420, 0.35, 50, 0.9);
    tone(b, 0.045, 0.06, 520, 0.25, 60, 0.9);
    return b;
}

Buffer solved(Noise&) { // a rising arpeggio in D
    Buffer b = silence(0.95);
    const double notes[] = {587.33, 739.99, 880.0, 1174.66};
    for (int i = 0; i < 4; ++i)
        pluck(b, i * 0.09, 0.95 - i * 0.09, notes[i], 0.32);
    return b;
}

Buffer open(Noise& n) { // a heavy lid: a creak rising, then a soft thump
    Buffer b = silence(0.6);
    tone(b, 0, 0.32, 180, 0.25, 2, 1.6, 0.05);
    tone(b, 0, 0.32, 361, 0.12, 3, 1.6, 0.05);
    noiseBurst(b, 0, 0.32, 900, 0.3, 4, n);
    tone(b, 0.3, 0.28, 95, 0.8, 16, 0.8, 0.004);
    noiseBurst(b, 0.3, 0.12, 400, 0.5, 40, n);
    return b;
}

Buffer complete(Noise&) { // a short fanfare on a D major chord
    Buffer b = silence(1.6);
    const double first[] = {293.66, 369.99, 440.0};
    for (double hz : first)
        pluck(b, 0, 0.5, hz, 0.25);
    const double chord[] = {293.66, 369.99, 440.0, 587.33};
    for (double hz : chord) {
        pluck(b, 0.22, 1.38, hz, 0.25);
        tone(b, 0.22, 1.38, hz, 0.12, 1.8, 1.0, 0.08); // a held swell under the plucks
    }
    return b;
}

struct Effect {
    const char* name;
    Buffer (*make)(Noise&);
};
const Effect kEffects[] = {{"tap", tap},          {"pickup", pickup}, {"fail", fail},
                           {"turn", turn},        {"solved", solved}, {"open", open},
                           {"complete", complete}};

// Every effect peaks at the same level, below the music's, so none stands out by loudness.
constexpr double kPeak = 0.55;

std::vector<std::int16_t> toPcm(Buffer b) {
    double mean = 0, peak = 0;
    for (double x : b)
        mean += x;
    mean /= static_cast<double>(b.size());
    for (double& x : b) {
        x -= mean;
        peak = std::max(peak, std::abs(x));
    }
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The mean is taken out, then faded back in at both ends so they stay silent.
        const double edge =
            std::min({1.0, i / (0.002 * kRate), (b.size() - 1 - i) / (0.01 * kRate)});
        const double x = b[i] * kPeak / peak * edge;
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
    }
    return out;
}

// What cannot be listened to here is measured: loud enough, not clipping, and silent at both
// ends so an effect cut off by another never clicks.
bool check(const char* name, const std::vector<std::int16_t>& pcm) {
    double peak = 0;
    for (std::int16_t s : pcm)
        peak = std::max(peak, std::abs(s / 32768.0));
    const double ends = std::max(std::abs(pcm.front() / 32768.0), std::abs(pcm.back() / 32768.0));
    std::printf("fx_%s: %.2f s, peak %.3f, ends %.5f\n", name,
                static_cast<double>(pcm.size()) / kRate, peak, ends);
    return peak > 0.3 && peak < 0.9 && ends < 0.002;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (const Effect& e : kEffects) {
        Noise noise;
        const std::vector<std::int16_t> pcm = toPcm(e.make(noise));
        const std::string path = dir + "/fx_" + e.name + ".wav";
        if (!tools::writeWav(path, pcm, kRate)) {
            std::cerr << "make_sounds: cannot write " << path << "\n";
            return 1;
        }
        if (!check(e.name, pcm)) {
            std::cerr << "make_sounds: fx_" << e.name << " fails its checks\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
