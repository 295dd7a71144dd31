// How many timers or tweens each owner holds, so that discarding a clip that holds none (most
// clips of a view) is one lookup instead of a pass over everything that runs.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace bh {

using OwnerId = std::uint64_t;

class OwnerTally {
  public:
    void add(OwnerId o) { ++counts_[o]; }
    void remove(OwnerId o) {
        auto it = counts_.find(o);
        if (it != counts_.end() && --it->second == 0) counts_.erase(it);
    }
    bool holds(OwnerId o) const { return counts_.count(o) != 0; }
    void forget(OwnerId o) { counts_.erase(o); }
    void clear() { counts_.clear(); }

  private:
    std::unordered_map<OwnerId, int> counts_;
};

} // namespace bh
