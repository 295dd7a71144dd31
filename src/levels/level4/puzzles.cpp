// Level 4's three puzzles: the handles of "zoom3", the nine dials of "zoom6" and the switch box
// of "zoom13". Their classes and numbers are registered with the other puzzles for now.
#include "levels/level4/level4.h"

namespace bh::level4 {

void registerPuzzles(Stage&) {}

} // namespace bh::level4
