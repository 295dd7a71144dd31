// Each puzzle's numbers: dial counts and combinations, key orders, the level flags they need
// and set, and the views they lead to. The shared classes do the rest.
#include "puzzles/register.h"

#include "puzzles/dial_puzzle.h"
#include "puzzles/maze.h"
#include "puzzles/memory_match.h"
#include "puzzles/press_order_puzzle.h"
#include "puzzles/swap_puzzle.h"
#include "puzzles/switch_box.h"

namespace bh {

namespace {

template <class T, class Def> void registerWith(Stage& stage, const std::string& name, Def def) {
    stage.registerClass(name, [def](Stage& s) { return std::make_shared<T>(s, def); });
}

DialPuzzleDef dial(int frames, std::vector<int> target, std::string pre, std::string result,
                   int freefun, std::string view) {
    DialPuzzleDef d;
    d.frames = frames;
    d.target = std::move(target);
    d.precondition = std::move(pre);
    d.resultFlag = std::move(result);
    d.freefun = freefun;
    d.resultView = std::move(view);
    return d;
}

} // namespace

void registerPuzzles(Stage& stage) {
    // Level 3: the dial box's three dials, the four-dial and the three-dial puzzle of the inner
    // area; level 4: the nine symbols; level 5: the three dials of "zoom4".
    registerWith<DialPuzzle>(stage, "puz2", dial(3, {3, 2, 1}, "open1", "open2", 0, "zoom16"));
    registerWith<DialPuzzle>(stage, "puz3",
                             dial(10, {6, 2, 4, 3}, "open16", "open10", 2, "zoom23"));
    registerWith<DialPuzzle>(stage, "puz4", dial(3, {1, 3, 2}, "open11", "open12", 1, "zoom27"));
    registerWith<DialPuzzle>(stage, "symbol",
                             dial(9, {3, 9, 5, 1, 8, 6, 2, 7, 4}, "open4", "open5", 1, "zoom5"));
    registerWith<DialPuzzle>(stage, "puzzle1", dial(3, {1, 2, 3}, "open6", "open7", 1, "zoom3"));

    PressOrderDef lock;
    lock.prefix = "k";
    lock.order = {2, 3, 1, 4};
    lock.precondition = "open3";
    lock.completionFlag = "pan5";
    lock.advert = true;
    lock.resultFlag = "open21";
    lock.resultView = "zoom18";
    registerWith<PressOrderPuzzle>(stage, "puz5", lock);

    PressOrderDef handle;
    handle.prefix = "g";
    handle.order = {1, 3, 2};
    handle.precondition = "open1";
    handle.completionFlag = "open2";
    handle.advert = false;
    handle.resultFlag = "open3";
    handle.openedFlag = "pan20";
    handle.openedThing = "thing2";
    handle.openedPressedWhen = "open3";
    registerWith<PressOrderPuzzle>(stage, "handpuz", handle);

    stage.registerType<SwitchBox>("box");
    stage.registerType<SwapPuzzle>("puz1");
    stage.registerType<MemoryMatch>("puzzlematch");
    stage.registerType<Maze>("round");
}

} // namespace bh
