// Level 3's puzzles: the dial box's three dials and its copy, the four-dial and the three-dial
// puzzle of the inner area, the key lock and the coin tiles, each a shared mechanism with this
// level's combination, flags and views.
#include "levels/level3/level3.h"
#include "puzzles/dial_puzzle.h"
#include "puzzles/press_order_puzzle.h"
#include "puzzles/register.h"
#include "puzzles/swap_puzzle.h"

namespace bh::level3 {

// The puzzles are chained to the scene clips by flags: a precondition is a flag that a scene or a
// panel raises, and a result flag is what a scene restores its solved frame from. Renaming a flag
// here means renaming it in the scenes, items and rules as well.
void registerPuzzles(Stage& stage) {
    using puzzles::registerPuzzle;
    // The lantern raises open1 once lit. Three dials of three frames give 27 settings, and no
    // target may exceed the frame count. DialBox shows the same {3, 2, 1} on its solved dials, so
    // both must change together.
    registerPuzzle<DialPuzzle>(stage, "puz2",
                               DialPuzzleDef{.frames = 3,
                                             .target = {3, 2, 1},
                                             .precondition = "open1",
                                             .resultFlag = "open2",
                                             .resultView = "zoom16"});
    // Opening the viewer's panel sets open16. DialChest repeats {6, 2, 4, 3} for its solved dials,
    // and open10 is also the flag under which the rules remove item 23, the viewer.
    registerPuzzle<DialPuzzle>(stage, "puz3",
                               DialPuzzleDef{.frames = 10,
                                             .target = {6, 2, 4, 3},
                                             .precondition = "open16",
                                             .resultFlag = "open10",
                                             .freefun = 2,
                                             .resultView = "zoom23"});
    // Opening the medallion's panel sets open11. StarPlaque repeats {1, 3, 2}, and open12 both
    // opens that plaque and lets the rules remove item 19.
    registerPuzzle<DialPuzzle>(stage, "puz4",
                               DialPuzzleDef{.frames = 3,
                                             .target = {1, 3, 2},
                                             .precondition = "open11",
                                             .resultFlag = "open12",
                                             .freefun = 1,
                                             .resultView = "zoom27"});
    // open3 is raised by the dial box on its last frame, so this lock follows puz2. Door opens on
    // open21, the result flag, and not on pan5, the completion flag; the result has a delay of 600
    // ms.
    registerPuzzle<PressOrderPuzzle>(stage, "puz5",
                                     PressOrderDef{.prefix = "k",
                                                   .order = {2, 3, 1, 4},
                                                   .precondition = "open3",
                                                   .completionFlag = "pan5",
                                                   .advert = true,
                                                   .resultDelay = 600,
                                                   .resultFlag = "open21",
                                                   .resultView = "zoom18"});
    // The coin inside coinbox: solved, it opens the box.
    registerPuzzle<SwapPuzzle>(stage, "puz1",
                               SwapPuzzleDef{.startFrames = {1, 5, 2, 6, 4, 8, 7, 3},
                                             .pairs = {{1, 6}, {6, 3}, {5, 2}, {4, 7}},
                                             .pairFlags = {"pan1", "pan2", "pan3", "pan4"},
                                             .precondition = "open25",
                                             .advert = true,
                                             .startDelay = 0,
                                             .resultDelay = 400,
                                             .resultFlag = "open30",
                                             .freefun = 3,
                                             .resultChild = "coinbox",
                                             .resultChildFrame = 3});
}

} // namespace bh::level3
