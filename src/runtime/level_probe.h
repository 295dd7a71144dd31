// What a check from outside reads of a running level, whatever runtime it is built on: where
// each item is, what is selected, whether an examination panel is open and whether the level is
// being played (its start has run, its ending has not begun). The random player's invariants
// read a level only through this, so every level kind can be checked the same way.
#pragma once

#include <vector>

namespace bh {

class Clip;

class LevelProbe {
  public:
    virtual ~LevelProbe() = default;
    virtual int probeItemCount() const = 0;     // item ids are 1..count
    virtual std::vector<int> slotItems() = 0;   // [k - 1]: the item slot k holds, 0 when empty
    virtual int probeSelected() const = 0;      // the selected item, 0 when none
    virtual bool probeTaken(int id) = 0;        // the item has been picked up
    virtual bool probeUsedUp(int id) const = 0; // a rule, panel or removal has used it up
    // The things picked up so far: each item taken, and each further thing a level gathers onto
    // an item already held (level 1's teeth, counted on one icon).
    virtual int probePickUps() {
        int n = 0;
        for (int id = 1; id <= probeItemCount(); ++id)
            n += probeTaken(id) ? 1 : 0;
        return n;
    }
    // How many times the level's own rules have asked which item is selected, so far; -1 when
    // the level does not count. A tap during which the count stays does the same with an item
    // in hand as without one (but for the selection itself).
    virtual long probeSelectionAsks() const { return -1; }
    // Start has run and neither the ending nor a way out of the level has begun: the level
    // clock should be counting unless the options panel is open.
    virtual bool probePlaying() const = 0;
    // The close control of the open examination panel, or null when no panel is open.
    virtual Clip* openPanelClose() = 0;
    // The level's own controls that lead towards the level select (its back buttons, a menu of
    // its own), shown or not.
    virtual std::vector<Clip*> waysOn() = 0;
};

} // namespace bh
