// A check of a runtime level's definition against its layout, run on the level as it plays:
// every view the config names is a label, every hotspot, pick-up, picture, use hotspot and
// button path it wires exists in its view, hotspot tables lead to labels, panels and back
// buttons exist, and every flag a rule, panel or removal reads is set by something.
#pragma once

#include "runtime/level_runtime.h"

#include <string>
#include <vector>

namespace bh::test {

// One line per problem, empty when the definition and the layout agree. Visits every view the
// config names (the level ends on the last of them).
std::vector<std::string> lintLevel(LevelRuntime& level);

} // namespace bh::test
