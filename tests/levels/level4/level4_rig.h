// Level 4 inside the real game, for its tests: the shared level rig entered on level 4.
#pragma once

#include "support/level_rig.h"

namespace bh::test::level4 {

class Level4 : public LevelRig {
  public:
    explicit Level4(StoreValues store = {}) : LevelRig(4, std::move(store)) {
        run("expect label level bg1");
    }
    bool shown(const std::string& path) { return at(path).effectivelyVisible(); }
};

} // namespace bh::test::level4
