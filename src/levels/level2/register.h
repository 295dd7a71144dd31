// Level 2, the moss hall: one call registers the level class and its scene clips with the stage
// (after the layout files are loaded, since its pictures are found by their class names).
#pragma once

#include "platform/stage.h"

namespace bh {

void registerLevel2(Stage& stage);

} // namespace bh
