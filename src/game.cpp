// The game's classes, registered with the stage: the shell and the levels (each with its own
// puzzles), plus the layout files that lay them out.
#include "levels/level3/register.h"
#include "levels/level5/register.h"
#include "platform/app.h"
#include "platform/stage.h"
#include "runtime/item_table.h"
#include "shell/register.h"

namespace bh {

void registerGame(Stage& stage, const std::string& assetsDir) {
    readItemTables(stage.library());
    stage.library().loadFolder(assetsDir + "/layout");
    registerShell(stage);
    registerLevel3(stage);
    registerLevel5(stage);
}

} // namespace bh
