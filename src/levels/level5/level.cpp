// Level 5, the violet hall: its constants for the shared level runtime and its registration.
// It is the last level: its end leads to the escape screen and nothing of it is saved.
#include "levels/level5/level5.h"
#include "levels/level5/register.h"
#include "runtime/level_runtime.h"

namespace bh {

namespace level5 {

LevelConfig makeConfig() {
    LevelConfig c;
    c.number = 5;                   // the shell's tId5, timerFunc5 and scoreFunc5
    c.itemCount = 19;               // stobj1..stobj19, th1..th19
    c.inventory.nextSlotLimit = 19; // the next arrow lays out slots 1..19
    c.savesProgress = false;
    c.exitScreen = "escapepage";
    addViews(c);
    addItems(c);
    addRules(c);
    return c;
}

} // namespace level5

void registerLevel5(Stage& stage) {
    registerLevel(stage, "level5", level5::makeConfig);
    level5::registerScenes(stage);
    level5::registerPuzzles(stage);
}

} // namespace bh
