// A restorable snapshot of a running level: everything the state key reads (state_key.h), kept
// as bytes, and the C++ members levels hand over (restorable.h), so that a search can put the
// running level back to an earlier moment in place of forking or replaying its way there.
//
// Putting back mirrors the key: the level's fields first, then every clip onto its frame and its
// view arrived at again (its arrival script wires the view from the fields, as a player's arrival
// would), then each clip's frame (arrived at only when it differs), place, visibility, glow,
// fields, text and its mechanism's hidden state, then the level's own members, the pointer
// handlers each clip had (which the key does not read), the shell's panels, the pointer, what it
// is over and the random source. A clip tree that cannot be matched (a child the snapshot has
// that is not there now) is refused with a reason; the caller then replays instead. A restore
// may start delays of its own (an arrival's 10 ms start): the caller lets them run out and
// restores again.
#pragma once

#include "platform/stage.h"

#include <string>

namespace bh {

std::string snapshotLevel(Stage& stage, Clip& level);

struct RestoreResult {
    bool ok = false;
    std::string why; // what could not be matched
};
// `arrive`: the level's view is arrived at again even when it is the one shown (the first pass;
// a second pass over what the delays of the first changed leaves it be).
RestoreResult restoreLevel(Stage& stage, Clip& level, const std::string& snapshot,
                           bool arrive = true);

} // namespace bh
