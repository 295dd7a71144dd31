// How far a level has come, for the explorer's progress-first search: what it has done that a
// player cannot undo. Kept apart from the search so that the heuristics can change without
// touching how states are reached.
#pragma once

#include "platform/stage.h"

#include <string>
#include <vector>

namespace bh {

// The level's flags set, and for each of its items whether it has been taken and whether it
// has been used up (read through the level's probe). Numbers the level keeps (the selected
// item, the inventory page in view, a count) are left out: they go up and down as a player
// looks around, and a selected item's id or a page number must not read as progress.
long long progressScore(Clip& level);

// The level's flags set, less those that only record the last step (ArrangedLevel's record
// fields): what a step that did something has changed.
std::vector<std::string> lastingFlags(Clip& level);

} // namespace bh
