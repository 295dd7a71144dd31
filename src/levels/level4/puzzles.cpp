// Level 4's three puzzles: the handles of "zoom3" in the tablet's order, the nine symbol dials
// of "zoom6" in the scroll's order and the switch box of "zoom13" in the slab's groups, each a
// shared mechanism with this level's numbers, flags and views.
#include "levels/level4/level4.h"
#include "puzzles/dial_puzzle.h"
#include "puzzles/press_order_puzzle.h"
#include "puzzles/register.h"
#include "puzzles/switch_box.h"

namespace bh::level4 {

void registerPuzzles(Stage& stage) {
    using puzzles::registerPuzzle;
    // Solved, the handles stay pulled down on the key (the puzzle's own frame 2).
    registerPuzzle<PressOrderPuzzle>(stage, "handpuz",
                                     PressOrderDef{.prefix = "g",
                                                   .order = {1, 3, 2},
                                                   .precondition = "open1",
                                                   .completionFlag = "open2",
                                                   .advert = false,
                                                   .resultDelay = 600,
                                                   .resultFlag = "open3",
                                                   .openedFlag = "pan20",
                                                   .openedThing = "thing2",
                                                   .openedPressedWhen = "open3"});
    registerPuzzle<DialPuzzle>(stage, "symbol",
                               DialPuzzleDef{.frames = 9,
                                             .target = {3, 9, 5, 1, 8, 6, 2, 7, 4},
                                             .precondition = "open4",
                                             .resultFlag = "open5",
                                             .freefun = 1,
                                             .resultView = "zoom5"});
    // The sack lies in the drawer below the box (`boxes`), not in the box itself.
    registerPuzzle<SwitchBox>(stage, "box",
                              SwitchBoxDef{.switches = 10,
                                           .groups = {5, 2, 2},
                                           .completionFlag = "pan10",
                                           .resultFlag = "pan1",
                                           .resultView = "zoom12"});
}

} // namespace bh::level4
