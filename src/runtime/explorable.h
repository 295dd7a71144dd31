// A mechanism whose pieces hold many states (dials, switches, an order of presses) describes
// itself to whatever searches a level for the player (the explorer, the hints): the part of its
// state the display list does not show, and the few ways of playing it worth trying from where
// it stands. Each way is played with real taps on its pieces, one after another; a search then
// tries those instead of every piece on its own, so nine dials do not make nine-to-the-ninth
// states.
#pragma once

#include <string>
#include <vector>

namespace bh {

class Explorable {
  public:
    virtual ~Explorable() = default;
    // What the pieces' frames and places do not tell (a count of right presses, say).
    virtual std::string hiddenState() const { return {}; }
    // Ways of playing it from its present state: each a list of its pieces' paths (relative to
    // the mechanism) to tap in that order. Empty when there is nothing left to do.
    virtual std::vector<std::vector<std::string>> moves() const = 0;
};

} // namespace bh
