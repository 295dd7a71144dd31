// A mechanism whose pieces hold many states (dials, switches, an order of presses) describes
// itself to whatever searches a level for the player (the explorer, the hints): the part of its
// state the display list does not show, and the few ways of playing it worth trying from where
// it stands. Each way is played with real taps on its pieces, one after another; a search then
// tries those instead of every piece on its own, so nine dials do not make nine-to-the-ninth
// states.
#pragma once

#include "platform/geometry.h"

#include <string>
#include <vector>

namespace bh {

class Clip;

class Explorable {
  public:
    virtual ~Explorable() = default;
    // What the pieces' frames and places do not tell (a count of right presses, say).
    virtual std::string hiddenState() const { return {}; }
    // Puts back what hiddenState() said, onto pieces already put back where they stood (a
    // search goes back to a state this way instead of playing its way there again).
    virtual void restoreHidden(const std::string&) {}
    // Ways of playing it from its present state: each a list of its pieces' paths (relative to
    // the mechanism) to tap in that order. Empty when there is nothing left to do.
    virtual std::vector<std::vector<std::string>> moves() const = 0;
    // Whether `c`, a clip inside the mechanism, is one of the pieces it plays itself through
    // moves() and drags(). Anything else inside it that takes taps (the item an opened box
    // holds, say) is tapped like any other control: a search must offer it.
    virtual bool plays(const Clip& c) const = 0;
    // Drags worth trying (a ball along its channel): each a pointer's way in the mechanism's
    // own coordinates, pressed at the first point, moved through the rest, let go at the last.
    virtual std::vector<std::vector<Point>> drags() const { return {}; }
};

// A level names the parts of itself that only show an arrangement a player cannot change
// meaningfully: the inventory bar and its page arrows, whose places follow the page in view and
// the order in which the items came, and the fields that only record the last page turn or
// press. A search folds states that differ only there (foldedKey in state_key.h).
// The corner marks and twinkle a spot wears while it leads to something new (spot_marks.cpp):
// they follow the views the player has seen and never change what a tap does, so a folded key
// leaves them out.
bool isSpotMark(const Clip& c);

class ArrangedLevel {
  public:
    virtual ~ArrangedLevel() = default;
    // Described by what they hold and show, not by where their parts stand.
    virtual std::vector<const Clip*> arrangementClips() = 0;
    virtual std::vector<std::string> recordFields() const { return {}; }
    // Clips at rest out of sight (a closed panel, slid away below the screen): folded as if
    // hidden, so a panel closed after use and one never opened are alike. What they show when
    // brought back follows the level's flags.
    virtual std::vector<const Clip*> restingClips() { return {}; }
};

} // namespace bh
