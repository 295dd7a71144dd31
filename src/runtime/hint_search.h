// What a level's hints fall back to where their table knows nothing of the moment (a player
// who took things in another order than the explorer did): a search that looks a few actions
// ahead from where the level stands. The runtime only says what it asks; the composition
// supplies the searcher (it plays on a copy of the game, which the runtime cannot make).
#pragma once

#include "runtime/hint_table.h"

#include <functional>
#include <memory>
#include <optional>

namespace bh {

class Clip;

class HintSearch {
  public:
    virtual ~HintSearch() = default;
    // From where `level` stands now, the first action of the shortest way found to a state
    // `table` has a hint for (by its folded key) or to one with more lasting progress, as the
    // table would hold it. Nothing when no such way lies within the search's bound (a count of
    // actions, so that the same moment always gets the same answer). `level`'s game is left
    // exactly as it was.
    virtual std::optional<HintAction> wayOn(Clip& level, const HintTable& table) = 0;
};

// Makes the searcher of one running level (asked the first time its table falls short).
using HintSearchMaker = std::function<std::unique_ptr<HintSearch>(Clip& level)>;

// Set once by the composition; unset, the hints keep to their tables.
void setHintSearchMaker(HintSearchMaker make);
const HintSearchMaker& hintSearchMaker();

} // namespace bh
