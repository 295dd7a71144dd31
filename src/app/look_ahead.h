// The hints' search ahead (runtime/hint_search.h), played on a copy of the game: a second
// headless game in the same process, entered into the same level, with the running level's
// snapshot put onto it. It searches breadth first over the actions a player has (the explorer's
// own), each played to rest, the taps of the table's way to the exit first, until it reaches a
// state the level's hint table knows or one with more lasting progress (or the completion). The
// player's game is only read: its snapshot and keys are taken, nothing is played on it. The copy
// has the headless services, so nothing it does is heard, counted as an advert, saved or opened.
#pragma once

#include "runtime/hint_search.h"
#include "runtime/state_key.h"

#include <memory>
#include <optional>
#include <string>

namespace bh {

class ShippedGame;

class LookAhead : public HintSearch {
  public:
    // The bound: actions played per ask, whatever they find. 0.2 to 0.7 ms each here (level
    // 2's the dearest), so an ask stays under 50 ms (bench/hint_search.cpp, README "Hints").
    static constexpr int kActions = 80;
    // Of those, the plain breadth-first search's, tried first (see wayOn).
    static constexpr int kNearActions = 10;
    // Game time an action may take to come to rest on the copy before it is given up.
    static constexpr TimeMs kQuietMs = 30000;

    LookAhead();
    ~LookAhead() override;

    std::optional<HintAction> wayOn(Clip& level, const HintTable& table) override;

    // Of the last search: the actions it played (0 when it was answered from the last one).
    int lastActions() const { return lastActions_; }

  private:
    bool copyAt(Clip& level, const std::string& snap, const StateKey* key);
    // Breadth first from the player's moment until lastActions_ reaches `bound`; `byTheWay`, the
    // taps of the table's way first (see look_ahead.cpp).
    std::optional<HintAction> search(Clip& level, const HintTable& table, const std::string& snap,
                                     const StateKey& key, bool byTheWay, int bound);

    std::unique_ptr<ShippedGame> copy_;
    bool usable_ = false;     // the copy's level is running (not completed, not left)
    bool cannotCopy_ = false; // making the copy failed: the hints keep to their table
    // The last moment searched (its snapshot) and what was found: asking again answers at once.
    std::string lastSnap_;
    std::optional<HintAction> lastFound_;
    int lastActions_ = 0;
};

} // namespace bh
