// Figures a run reports for benchmarks (--stats FILE): when the first picture reached the
// screen, how many frames were drawn, the longest one, CPU per frame and peak memory; for a
// scripted run, game time against wall time. Here because it reads wall time and the OS.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace bh {

class RunStats {
  public:
    static constexpr double kLongFrameMs = 40; // frames above this are counted as stalls

    explicit RunStats(std::string file = {}) : file_(std::move(file)) {}
    bool on() const { return !file_.empty(); }

    // Milliseconds on a steady clock since the program started.
    static double sinceStartMs();
    // Process CPU time (every thread) in milliseconds.
    static double cpuMs();

    // The first presented frame; later calls only count. `workMs` is the frame's own work.
    void presented(double workMs);
    // A picture that waited `ms` for its art, the frame before it staying on screen meanwhile.
    void held(double ms) {
        ++holds_;
        if (ms > longestHoldMs_) longestHoldMs_ = ms;
    }
    void set(const std::string& key, double value) { extra_[key] = value; }
    // Writes every figure so far, replacing the file whole (readers never see half of it).
    void write() const;

    std::uint64_t frames() const { return frames_; }

  private:
    std::string file_;
    bool first_ = true;
    double firstEpochMs_ = 0, firstMs_ = 0;
    std::uint64_t frames_ = 0, longFrames_ = 0;
    double longestMs_ = 0;
    std::uint64_t holds_ = 0;
    double longestHoldMs_ = 0;
    std::map<std::string, double> extra_;
};

} // namespace bh
