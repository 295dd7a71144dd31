// The check of a gathering search (take_in_reach.h): a player who leaves things lying, or takes
// them in another order, must still be one gathering away from a state the search met. Random
// walks through the level (taps, selections and uses as a player makes them, never its menu's
// ways out), each from a state of the search (the first view, and states spread over the whole
// search, so the checks reach as deep as the level goes); at each moment with no panel open, an
// item in hand is put down and the things in reach are taken on the side, and the state that
// leads to is looked up among the search's states.
#pragma once

#include "app/explorer.h"

#include <unordered_set>

namespace bh {

struct GatherCheck {
    long checked = 0; // moments looked up
    long outside = 0; // of them, those outside the search's states that lead into them
    // Moments whose gathering led to no state met, nor any way from there, the first few.
    std::vector<ExploreFinding> misses;
};

// `starts`: the script lines from the level's first view to where each walk begins. `gather`,
// `fill`: what the search did after its steps, done on the side at each moment alike.
GatherCheck checkGathering(const SessionFactory& make,
                           const std::unordered_set<StateKey, StateKeyHash>& metFolded,
                           const std::vector<std::string>& starts, int steps, TimeMs quiet,
                           bool gather = true, bool fill = false, bool open = false);

} // namespace bh
