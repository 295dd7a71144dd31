// The benchmark figures: wall and CPU clocks, peak memory from the OS, one small text file of
// "name value" lines.
#include "run_stats.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace bh {

namespace {

// Set during static initialisation, before main runs, so sinceStartMs() also covers the start-up
// work that follows it.
const auto kProgramStart = std::chrono::steady_clock::now();

// Wall time, because its epoch is shared with other processes; a steady clock's zero means nothing
// outside this machine's current run.
double epochMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

} // namespace

double RunStats::sinceStartMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     kProgramStart)
        .count();
}

double RunStats::cpuMs() {
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void RunStats::presented(double workMs) {
    // The first frame counts in frames_ but its workMs is dropped, so it touches neither
    // longestMs_ nor longFrames_. Both times are taken before write(), which keeps the file work
    // out of them.
    if (first_) {
        first_ = false;
        firstEpochMs_ = epochMs();
        firstMs_ = sinceStartMs();
        ++frames_;
        write(); // a benchmark may be waiting for this one
        return;
    }
    ++frames_;
    if (workMs > longestMs_) longestMs_ = workMs;
    // Strictly above: a frame of exactly 40 ms is not counted.
    if (workMs > kLongFrameMs) ++longFrames_;
}

void RunStats::write() const {
    if (!on()) return;
    // The stream lives in its own block so that it is flushed and closed before the rename puts
    // the new file in place.
    const std::string tmp = file_ + ".tmp";
    {
        std::ofstream o(tmp, std::ios::trunc);
        if (!o) return;
        o.setf(std::ios::fixed);
        o.precision(3);
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        // Read once, so cpu_ms and cpu_per_frame_ms come from the same reading.
        const double cpu = cpuMs();
        if (!first_) {
            o << "first_present_epoch_ms " << firstEpochMs_ << "\n";
            o << "first_present_ms " << firstMs_ << "\n";
        }
        o << "frames " << frames_ << "\n";
        o << "longest_frame_ms " << longestMs_ << "\n"; // the first picture left out
        o << "frames_over_40ms " << longFrames_ << "\n";
        o << "pictures_held " << holds_ << "\n";
        o << "longest_hold_ms " << longestHoldMs_ << "\n";
        o << "cpu_ms " << cpu << "\n";
        o << "cpu_per_frame_ms " << (frames_ ? cpu / frames_ : 0) << "\n";
        o << "wall_ms " << sinceStartMs() << "\n";
        o << "peak_rss_kib " << ru.ru_maxrss << "\n";
        for (auto& [k, v] : extra_)
            o << k << " " << v << "\n";
    }
    std::rename(tmp.c_str(), file_.c_str());
}

} // namespace bh
