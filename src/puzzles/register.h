// Registers the puzzle classes that levels 3 to 5 place in their views (puz1 .. puz5, symbol,
// handpuz, box, puzzle1, puzzlematch, round); their layout is assets/layout/puzzles.json.
#pragma once

#include "platform/stage.h"

namespace bh {

void registerPuzzles(Stage& stage);

} // namespace bh
