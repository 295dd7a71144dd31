// Level 1, the ember hall: one call registers the level class, its scene clips and its tile
// puzzle with the stage.
#pragma once

#include "platform/stage.h"

namespace bh::level1 {

void registerLevel1(Stage& stage);

} // namespace bh::level1
