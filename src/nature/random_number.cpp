// The shuffle of randomNumber: a pool drawn from one element at a time.
#include "nature/random_number.h"

#include <cmath>

namespace bh {

std::vector<int> randomNumber::generateRandom(Random& random, int low, int high) {
    std::vector<int> pool, result;
    if (high < low) return result;
    for (long long n = low; n <= high; ++n)
        pool.push_back(static_cast<int>(n));
    result.reserve(pool.size());
    while (!pool.empty()) {
        double r = random.next();
        auto index = static_cast<std::size_t>(std::floor(r * double(pool.size() - 1) + 0.5));
        if (index >= pool.size()) index = pool.size() - 1; // r is below 1, but stay inside
        result.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

} // namespace bh
