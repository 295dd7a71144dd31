// Level 4, the sand hall: one call registers the level class, its scene clips and its puzzles
// with the stage (after the layout files are loaded, since its pictures are found by class name).
#pragma once

#include "platform/stage.h"

namespace bh {

void registerLevel4(Stage& stage);

} // namespace bh
