// Level 5, the violet hall and the way out from under the hill: one call registers the level
// class, its scene clips and its puzzles with the stage (after the layout files are loaded).
#pragma once

#include "platform/stage.h"

namespace bh {

void registerLevel5(Stage& stage);

} // namespace bh
