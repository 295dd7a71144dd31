// The hints' search ahead (runtime/hint_search.h), played on a copy of the game: a second
// headless game in the same process, entered into the same level, with the running level's
// snapshot put onto it. It searches breadth first over the actions a player has (the explorer's
// own), each played to rest, until it reaches a state the level's hint table knows or one with
// more lasting progress (or the completion). The player's game is only read: its snapshot and
// keys are taken, nothing is played on it. The copy has the headless services, so nothing it
// does is heard, counted as an advert, saved or opened.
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
    // The bound: actions played per search, whatever they find. 0.3 to 0.9 ms each here (level
    // 2's the dearest), so a search stays under 50 ms (bench/hint_search.cpp, README "Hints").
    static constexpr int kActions = 50;
    // Game time an action may take to come to rest on the copy before it is given up.
    static constexpr TimeMs kQuietMs = 30000;

    LookAhead();
    ~LookAhead() override;

    std::optional<HintAction> wayOn(Clip& level, const HintTable& table) override;

    // Of the last search: the actions it played (0 when it was answered from the last one).
    int lastActions() const { return lastActions_; }

  private:
    bool copyAt(Clip& level, const std::string& snap, const StateKey* key);
    std::optional<HintAction> search(Clip& level, const HintTable& table, const std::string& snap,
                                     const StateKey& key);

    std::unique_ptr<ShippedGame> copy_;
    bool usable_ = false;     // the copy's level is running (not completed, not left)
    bool cannotCopy_ = false; // making the copy failed: the hints keep to their table
    // The last moment searched (its snapshot) and what was found: asking again answers at once.
    std::string lastSnap_;
    std::optional<HintAction> lastFound_;
    int lastActions_ = 0;
};

} // namespace bh
