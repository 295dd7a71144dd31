// Level 3 inside the real game, for its tests: the shared level rig entered on level 3, and
// its walkthrough script that ctest plays, for tests that run parts of it.
#pragma once

#include "support/level_rig.h"

#include <string>

namespace bh::test::level3 {

inline std::string walkthrough() {
    return test::walkthrough(3);
}

// The walkthrough from its first pick-up on (after the way in through the level select).
inline std::string walkthroughInLevel() {
    return test::walkthroughInLevel(3);
}

class Level3 : public LevelRig {
  public:
    explicit Level3(StoreValues store = {}) : LevelRig(3, std::move(store)) {
        fingertip = kFingertip;
        run("expect label level bg1");
    }
};

} // namespace bh::test::level3
