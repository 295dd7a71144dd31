// Level 2, the moss hall: its constants for the shared level runtime and its registration.
// Everything else about the level is in its content files: views, items, rules, scenes and
// puzzles, and its own steps on the runtime (variant.cpp).
#include "levels/level2/level2.h"
#include "levels/level2/register.h"

namespace bh {

namespace level2 {

LevelConfig makeConfig() {
    LevelConfig c;
    c.number = 2; // the shell's tId2, timerFunc2 and scoreFunc2
    c.exitScreen = "levelpage";
    c.panelIn = {600, 350};
    c.inventory.dimsArrows = false;
    addViews(c);
    addItems(c);
    addRules(c);
    return c;
}

} // namespace level2

void registerLevel2(Stage& stage) {
    registerLevel<level2::Level2>(stage, "level2", level2::makeConfig);
    level2::registerScenes(stage); // pictures first: the puzzles' copies replace theirs
    level2::registerPuzzles(stage);
}

} // namespace bh
