// A script played in the window in real time (--play FILE), for benchmarks and demos: taps and
// keys go through the driver as in a headless run, but `wait` lets the window's own loop run
// for that long, so the game draws, animates and rasterises as it would for a player.
// A failed expectation is only said (real time does not land on exact frames); dumps are
// skipped.
#pragma once

#include "platform/driver.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace bh {

class WindowPlay {
  public:
    // A wait is stretched by this much so animations started before it have surely finished.
    static constexpr std::uint64_t kSlackMs = 60;

    WindowPlay(Stage& stage, std::ostream& log) : driver_(stage), log_(log) {}
    bool load(const std::string& file); // false (said on log) when it cannot be read

    // Runs every command due by `nowMs` (SDL ticks). Returns ms until the next one is due,
    // or -1 when the script has ended.
    int step(std::uint64_t nowMs);
    bool done() const { return next_ >= lines_.size(); }

  private:
    Driver driver_;
    std::ostream& log_;
    std::string file_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::uint64_t dueMs_ = 0;
};

} // namespace bh
