// Level 5's puzzles: the three dials of "zoom4", the cards in the stone and the maze.
#include "levels/level5/level5.h"

namespace bh::level5 {

void registerPuzzles(Stage&) {}

} // namespace bh::level5
