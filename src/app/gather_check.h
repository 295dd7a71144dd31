// The check of a gathering search (take_in_reach.h): a player who leaves things lying, or takes
// them in another order, must still be one gathering away from a state the search met. Random
// walks through the level (taps, selections and uses as a player makes them, never its menu's
// ways out), each from a state of the search (the first view, and states spread over the whole
// search, so the checks reach as deep as the level goes); at each moment with no panel open, an
// item in hand is put down and the things in reach are taken (and filled, as the search fills)
// on the side, and the state that leads to is looked up among the search's states. One outside
// them must lead into them: by the fills the search makes in a panel once it is open, or within
// a few hundred actions, filling in each view on the way.
#pragma once

#include "app/explorer.h"

#include <unordered_set>

namespace bh {

struct GatherCheck {
    long checked = 0; // moments looked up
    long outside = 0; // of them, those outside the search's states that lead into them
    long missed = 0;  // those whose gathering led to no state met, nor any way from there
    std::vector<ExploreFinding> misses; // the first few of them
};

// `starts`: the script lines from the level's first view to where each walk begins. `gather`,
// `fill`: what the search did after its steps, done on the side at each moment alike.
GatherCheck checkGathering(const SessionFactory& make,
                           const std::unordered_set<StateKey, StateKeyHash>& metFolded,
                           const std::vector<std::string>& starts, int steps, TimeMs quiet,
                           bool gather = true, bool fill = false, bool open = false);

} // namespace bh
