// Level 5 inside the real game, for its tests: the shared level rig entered on level 5, and
// its walkthrough script that ctest plays, for tests that run parts of it.
#pragma once

#include "support/level_rig.h"

#include <string>

namespace bh::test::level5 {

inline std::string walkthrough() {
    return test::walkthrough(5);
}

class Level5 : public LevelRig {
  public:
    explicit Level5(StoreValues store = {}) : LevelRig(5, std::move(store)) {
        run("expect label level bg1");
    }
};

} // namespace bh::test::level5
