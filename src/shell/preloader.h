// The loading screen's counter: it rises by at most one a frame towards the loaded share and,
// once it has reached 100, plays the main timeline on to the menu a second later.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"

#include <cstdint>
#include <functional>

namespace bh {

struct LoadBytes {
    std::uint64_t loaded = 0;
    std::uint64_t total = 0; // 0 means there was nothing to load
};

class PreloaderClass : public Clip {
  public:
    static constexpr TimeMs kMenuDelayMs = 1000; // from reaching 100 to playing on

    explicit PreloaderClass(Stage& s) : Clip(s) {}
    void construct() override;

    // Loaded share in percent, rounded; nothing to load counts as everything loaded.
    static int percent(const LoadBytes& b);

    // Where the byte counts come from. Everything is loaded at start-up, so by default the
    // loaded count equals the total: the size of the layout library.
    std::function<LoadBytes()> source;
    int counter = 0; // 0..100, shown by the progress bar

  private:
    void step();
    void show();
    bool done_ = false;
};

} // namespace bh
