// The shuffle the memory match deals its cards with: every number of a range once, in an order
// drawn from the stage's random source, so a seeded run deals the same cards every time.
#pragma once

#include "platform/random.h"

#include <vector>

namespace bh {

class randomNumber {
  public:
    // All integers from low to high, each once, in random order; empty when high < low.
    // Each draw takes index round(r * (pool size - 1)), halves up, from what is left, so the
    // first and last of the remaining pool are half as likely as the ones between them.
    static std::vector<int> generateRandom(Random& random, int low, int high);
};

} // namespace bh
