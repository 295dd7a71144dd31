// How a puzzle reaches the running level and the shell: flags, the full-screen advertisement,
// results that must still happen after the puzzle's view is gone, and level children that
// may have left the view by the time such a result fires.
#pragma once

#include "runtime/level_api.h"

#include <functional>
#include <string>

namespace bh::puzzles {

// The level's flag; false when no level runs. An empty name is a precondition that always holds.
bool levelFlag(Stage& stage, const std::string& name);
void setLevelFlag(Stage& stage, const std::string& name);
// Sets the flag on this level; an empty name (a puzzle result without a flag) sets nothing.
void setLevelFlag(LevelApi& level, const std::string& name);

// Asks the shell for a full-screen advertisement (interAdFun), if a shell is there.
void askAdvert(Stage& stage);

// Runs fn `ms` later with the running level. The delay belongs to the level, not to the
// puzzle: flags, special removals and view changes still happen after the player has left
// the puzzle's view, and nothing happens once the level itself is gone.
void afterOnLevel(Stage& stage, TimeMs ms, std::function<void(LevelApi&)> fn);

// A direct child of the level clip that is there and shown, else null (silently: a result
// that fires after a view change finds the child gone and skips it).
Clip* shownLevelChild(LevelApi& level, const std::string& name);

// Offers a pick-up clip ("thing10") inside `holder`: wired to the level's pick-up and hidden
// once its item has been taken.
void offerThing(Clip& holder, const std::string& thingName);

// The pieces named prefix1 .. prefixN of a puzzle clip (misses are recorded on the stage).
std::vector<Clip*> pieces(const Clip& puzzle, const std::string& prefix, int count);
// Whether `c` is one of those pieces (a child of `puzzle` named prefix1 .. prefixN).
bool isPiece(const Clip& puzzle, const Clip& c, const std::string& prefix, int count);

} // namespace bh::puzzles
